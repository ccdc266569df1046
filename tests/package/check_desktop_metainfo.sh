#!/bin/sh
# The desktop entry passes desktop-file-validate and the AppStream metainfo
# appstreamcli validate --no-net, both without an error or a warning.
#   check_desktop_metainfo.sh DESKTOP_FILE METAINFO_FILE
set -eu
for tool in desktop-file-validate appstreamcli; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIP: $tool is not installed (tools/packages.txt lists its package)"
    exit 77
  fi
done
status=0
out=$(desktop-file-validate "$1" 2>&1) || status=1
if [ -n "$out" ]; then
  echo "$out"
  status=1
fi
out=$(appstreamcli validate --no-net "$2" 2>&1) || status=1
echo "$out"
case "$out" in
  *"Validation was successful"*) ;;
  *) status=1 ;;
esac
if printf '%s\n' "$out" | grep -q '^[EW]:'; then status=1; fi
exit "$status"
