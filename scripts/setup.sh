#!/usr/bin/env bash
# Installs the Debian packages the program, its Debian package, its tests and its benchmarks
# need, only those that are missing, plus any named on the command line. Safe to run again;
# works as root or through sudo.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libgtk-3-dev libcairo2-dev libpango1.0-dev libgdk-pixbuf-2.0-dev libpng-dev
  libwebkit2gtk-4.1-dev
  libcanberra0 sound-theme-freedesktop
  fonts-dejavu-core fonts-liberation2
  googletest libgtest-dev libbenchmark-dev zlib1g-dev
  xvfb xdotool imagemagick x11-utils dbus-daemon dbus-bin
  librsvg2-bin dpkg-dev desktop-file-utils appstream man-db lintian
  "$@"
)
# The Wayland real-window tests' compositor and the tools around it, without the desktop that
# sway recommends (a terminal, wallpapers, a menu).
bare_packages=(sway grim jq libwayland-dev libwayland-bin libxkbcommon-dev)

# The packages among those named that are not installed yet.
missing_of() {
  local p
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      echo "$p"
    fi
  done
}
mapfile -t missing < <(missing_of "${packages[@]}")
mapfile -t missing_bare < <(missing_of "${bare_packages[@]}")

if [ ${#missing[@]} -eq 0 ] && [ ${#missing_bare[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null 2>&1; then
  sudo=(sudo)
else
  echo "setup: these packages are missing and neither root nor sudo is available:" \
    "${missing[*]} ${missing_bare[*]}" >&2
  exit 1
fi

echo "setup: installing ${missing[*]} ${missing_bare[*]}"
"${sudo[@]}" apt-get update -qq
if [ ${#missing[@]} -gt 0 ]; then
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}"
fi
if [ ${#missing_bare[@]} -gt 0 ]; then
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
    "${missing_bare[@]}"
fi
