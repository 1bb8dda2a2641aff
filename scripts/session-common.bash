# A user and a one-sentence corpus in the copied tree, and typing that sentence on the
# program's window. The program reads physical keys: the sentence is given as the keys of a
# US layout that lie under the Russian letters.
sentence_utf8="Мама мыла раму и папа читал газету."
sentence_keys=(shift+v f v f space v s k f space h f v e space b space g f g f space x b n f k
               space u f p t n e slash)

prepare_user() {
  printf '%s\r\n' "$sentence_utf8" | iconv -f UTF-8 -t CP1251 >"$work/run/data/txt/texts.txt"
  printf '1\r\n1\r\n%s\r\n%s\r\n' "стандартная" "Тест" | iconv -f UTF-8 -t CP1251 \
    >"$work/run/data/config.dat"
}

# From the ready screen: a sentence exercise, up to the line in place for typing.
start_exercise() {
  xdotool key 3 Return
  sleep 4.5  # the countdown, then the line arrives
}

# The sentence at a steady rate: 125 ms between keys is 8 keys a second.
type_sentence() { xdotool key --delay "${1:-125}" "${sentence_keys[@]}"; }
