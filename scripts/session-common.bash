# A user and a one-sentence corpus in the copied tree, and typing that sentence on the
# program's window. The program reads physical keys: the sentence is given as the keys of a
# US layout that lie under the Russian letters.
sentence_utf8="Мама мыла раму и папа читал газету."
sentence_keys=(shift+v f v f space v s k f space h f v e space b space g f g f space x b n f k
               space u f p t n e slash)

# The real-window tests' waits for the screens of an exercise, through their screen probe
# (built by prepare_user): start_exercise (from the ready screen up to the line in place for
# typing), wait_result, wait_ready_again.
tests_dir="${BASH_SOURCE[0]%/*}/../tests/xvfb"
screen_w=${screen%x*}
screen_h=${screen#*x}

# Polls the command every tenth of a second; after $2 seconds says what it waited for ($1)
# and fails.
wait_until() {
  local what=$1 timeout=$2
  shift 2
  local deadline=$((${EPOCHREALTIME/./} + timeout * 1000000))
  until "$@"; do
    if [ "${EPOCHREALTIME/./}" -ge "$deadline" ]; then
      echo "waited $timeout s in vain for $what" >&2
      return 1
    fi
    sleep 0.1
  done
}
source "$tests_dir/exercise.bash"

prepare_user() {
  printf '%s\r\n' "$sentence_utf8" | iconv -f UTF-8 -t CP1251 >"$work/run/data/txt/texts.txt"
  printf '1\r\n1\r\n%s\r\n%s\r\n' "стандартная" "Тест" | iconv -f UTF-8 -t CP1251 \
    >"$work/run/data/config.dat"
  probe="$work/screen_probe"
  c++ -O2 -o "$probe" "$tests_dir/screen_probe.cpp" -lX11
}

# The sentence at a steady rate: 125 ms between keys is 8 keys a second.
type_sentence() { xdotool key --delay "${1:-125}" "${sentence_keys[@]}"; }
