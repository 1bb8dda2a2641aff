#!/usr/bin/env bash
# A letter pair typed slowly on the real window leads the result's slowest pairs and the
# statistics' pairs view.
# Usage: slow_pair.sh <run tree dir> <build dir>
set -u
run_tree=${1:?run tree dir}
build_dir=${2:?build dir}
source "${BASH_SOURCE[0]%/*}/common.bash"
source "${BASH_SOURCE[0]%/*}/slow_pair.bash"

require_tools
screenshot_prefix=xvfb
run_slow_pair
echo "PASS"
