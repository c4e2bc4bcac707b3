#!/usr/bin/env bash
# The manual pages and the bash completion say what `--help` says: for the
# command and each subcommand, the same options and the same exit statuses;
# the pages render without a warning; completion offers the subcommands, the
# options, the --ui choices and the files of each place.
# Usage: check-manual.sh PPDRIVER MAN_DIR COMPLETION_SCRIPT
set -euo pipefail
ppdriver=$(realpath "$1") mandir=$2 completion=$(realpath "$3")
failures=0
fail() { echo "check-manual: $*" >&2; failures=$((failures + 1)); }

# The options of a --help text: every -x and --xx at the start of an option line.
help_options() {
  "$ppdriver" "$@" --help | sed -n '/^Options:/,/^$/p' | grep -oE '^ +(-[a-zA-Z],)?--[a-z-]+' |
    tr ',' '\n' | tr -d ' ' | sort -u
}
# The exit statuses its "Exit status:" sentence lists.
help_statuses() {
  "$ppdriver" "$@" --help | grep -oE 'Exit status: .*' | grep -oE '(: |, )[0-9]+ ' | grep -oE '[0-9]+' | sort -u
}
# The options a page's OPTIONS section names, and the statuses of its EXIT STATUS section.
page_options() {
  sed -n '/^\.SH OPTIONS/,/^\.SH /p' "$1" | sed 's/\\-/-/g' | grep -oE '(^|[ "(])--?[a-zA-Z][a-z-]*' |
    grep -oE -- '--?[a-zA-Z][a-z-]*' | sort -u
}
page_statuses() {
  sed -n '/^\.SH EXIT STATUS/,/^\.SH /p' "$1" | grep -oE '^\.B [0-9]+$' | grep -oE '[0-9]+' | sort -u
}
same() {  # what, expected (help), found (page or completion)
  [ "$2" = "$3" ] || fail "$1: --help has [$(echo $2)], it has [$(echo $3)]"
}

for command in "" run dump sheet; do
  name=ppdriver${command:+-$command}.1
  page=$mandir/$name
  [ -f "$page" ] || { fail "no manual page $page"; continue; }
  # shellcheck disable=SC2086
  same "$name options" "$(help_options $command)" "$(page_options "$page")"
  # shellcheck disable=SC2086
  same "$name exit statuses" "$(help_statuses $command)" "$(page_statuses "$page")"
done
tables=$mandir/ppdriver-tables.1
same "ppdriver-tables.1 options" "$( (help_options tables build; help_options tables dump) | sort -u)" \
  "$(page_options "$tables")"
same "ppdriver-tables.1 exit statuses" "$( (help_statuses tables build; help_statuses tables dump) | sort -u)" \
  "$(page_statuses "$tables")"
for page in "$mandir"/*.1; do
  warnings=$(groff -man -Tutf8 -ww "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "$(basename "$page") does not render cleanly: $warnings"
done

# Completion, in a bash with bash-completion loaded, as a user's shell has it.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/folder" && touch "$work/job.json" "$work/P1.PRG" "$work/notes.txt"
# What completing `line` offers. With `colon`, the words are also broken at
# ":" as bash breaks them (COMP_WORDBREAKS), which then replaces only what
# follows the last ":".
complete_line() {  # line [colon]
  (cd "$work" && bash --norc --noprofile -c '
    source /usr/share/bash-completion/bash_completion 2>/dev/null || true
    source "$1"
    COMP_LINE=$2
    words=$2
    [ -n "$3" ] && words=${2//:/ : }
    read -ra COMP_WORDS <<<"$words"
    [[ $words == *" " ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); COMP_POINT=${#COMP_LINE}
    _ppdriver ppdriver "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}" 2>/dev/null
    printf "%s\n" "${COMPREPLY[@]}" | sort' _ "$completion" "$1" "${2:-}")
}
expect() {  # line, expected words [colon]
  local got
  got=$(complete_line "$1" "${3:-}" | tr '\n' ' ' | sed 's/ $//')
  [ "$got" = "$2" ] || fail "completing '$1'${3:+ (broken at :)} gives [$got], not [$2]"
}
expect "ppdriver run --ui script:no" "notes.txt" colon
expect "ppdriver run --ui script:jo" "job.json" colon
expect "ppdriver " "dump help run sheet tables"
expect "ppdriver help " "dump run sheet tables"
expect "ppdriver ta" "tables"
expect "ppdriver tables " "build dump"
expect "ppdriver run --ui " "auto gui headless script: tty"
expect "ppdriver run --ui he" "headless"
expect "ppdriver run " "folder job.json"
expect "ppdriver dump " "P1.PRG folder"
expect "ppdriver sheet P1.PRG --job " "folder job.json"
expect "ppdriver run --output-folder " "folder"
for command in "" run dump sheet "tables build" "tables dump"; do
  # shellcheck disable=SC2086
  same "completion of '$command' options" "$(help_options $command)" "$(complete_line "ppdriver $command -" | sort -u)"
done
[ "$failures" -eq 0 ] || exit 1
echo "manual pages and completion agree with --help"
