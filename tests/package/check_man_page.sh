#!/bin/sh
# The manual page lints clean with mandoc and groff, renders with man, and
# describes exactly the options the game's --help lists.
#   check_man_page.sh MAN_PAGE GAME
set -eu
page=$1
game=$2
for tool in mandoc groff man; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIP: $tool is not installed (tools/packages.txt lists its package)"
    exit 77
  fi
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0

if ! mandoc -T lint -W style "$page"; then
  echo "FAIL: mandoc -T lint reports the lines above"
  status=1
fi
if ! groff -ww -z -man "$page" 2>"$work/groff.err" || [ -s "$work/groff.err" ]; then
  cat "$work/groff.err"
  echo "FAIL: groff -ww -z warns"
  status=1
fi
MANWIDTH=80 LC_ALL=C.UTF-8 man -l "$page" >"$work/page.txt" 2>"$work/man.err" || true
if [ -s "$work/man.err" ] || ! grep -q '^SYNOPSIS' "$work/page.txt"; then
  cat "$work/man.err"
  echo "FAIL: man -l does not render the page cleanly"
  status=1
fi

# Options: those --help prints against those the page describes (".B \-\-x"
# or ".BI \-\-x" starting an entry).
"$game" --help | grep -o '^  --[a-z-]*' | sed 's/^ *//' | sort -u >"$work/help"
grep -o '^\.BI\{0,1\} \\-\\-\([a-z-]\|\\-\)*' "$page" | sed 's/^\.BI\{0,1\} //; s/\\-/-/g' |
  sort -u >"$work/man"
if [ ! -s "$work/help" ]; then
  echo "FAIL: $game --help listed no options"
  status=1
fi
if ! diff -u "$work/help" "$work/man"; then
  echo "FAIL: the options of --help (-) and of the manual page (+) differ"
  status=1
fi
[ "$status" = 0 ] && echo "manual page: lint clean, renders, $(wc -l <"$work/help") options as in --help"
exit "$status"
