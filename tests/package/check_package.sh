#!/bin/sh
# Builds the Debian package as `tools/bootstrap package` does, on media
# already built, and checks it as a packager and a player meet it:
#  - lintian reports no error and no warning;
#  - the control fields: computed Depends, section, maintainer, description;
#  - unpacked into a scratch folder, the game runs headless from another
#    working folder and takes its media from beside itself, and the shipped
#    manual page, desktop entry, metainfo and icons are there and valid;
#  - where CI is set (a throw-away machine): installed with dpkg -i, run from
#    /, found by man, removed again. Elsewhere nothing is installed.
#   check_package.sh SOURCE_DIR WORK_DIR MEDIA_DIR
set -eu
src=$1
work=$2
media=$3
for tool in cmake cpack dpkg-deb dpkg-shlibdeps dpkg-buildflags lintian man \
    desktop-file-validate appstreamcli; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIP: $tool is not installed (tools/packages.txt lists its package)"
    exit 77
  fi
done
status=0
fail() {
  echo "FAIL: $*"
  status=1
}

mkdir -p "$work"
work=$(cd "$work" && pwd)
rm -rf "$work/root" "$work/elsewhere"
"$src/tools/make-package" "$work/build" "$media" >"$work/make-package.log" 2>&1 || {
  tail -40 "$work/make-package.log"
  echo "FAIL: tools/make-package failed (log: $work/make-package.log)"
  exit 1
}
deb=$(tail -1 "$work/make-package.log")
echo "package: $deb"

echo "== lintian"
if ! lintian --info --display-info --fail-on error,warning "$deb"; then
  fail "lintian reports an error or a warning"
fi

echo "== control fields"
dpkg-deb -f "$deb" Package Version Section Maintainer Depends
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libc6 libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-mixer-2.0-0 libstdc++6; do
  case "$depends" in
    *"$lib "* | *"$lib," | *"$lib") ;;
    *) fail "Depends lacks $lib: $depends" ;;
  esac
done
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the section is not games"
description_lines=$(dpkg-deb -f "$deb" Description | wc -l)
[ "$description_lines" -ge 4 ] || fail "the description has $description_lines lines"

echo "== unpacked"
dpkg-deb -x "$deb" "$work/root"
root=$work/root
id=io.github.chromacanon.ChromaCanon
for file in usr/games/chroma-canon usr/share/games/chroma-canon/media/Images \
    usr/share/games/chroma-canon/media/Sounds usr/share/man/man6/chroma-canon.6.gz \
    usr/share/applications/$id.desktop usr/share/metainfo/$id.metainfo.xml \
    usr/share/icons/hicolor/scalable/apps/$id.svg usr/share/doc/chroma-canon/copyright \
    usr/share/doc/chroma-canon/changelog.gz; do
  [ -e "$root/$file" ] || fail "the package lacks /$file"
done
for size in 16 32 48 64 128 256; do
  icon=$root/usr/share/icons/hicolor/${size}x${size}/apps/$id.png
  if [ ! -f "$icon" ]; then
    fail "the package lacks the ${size} px icon"
  elif [ "$(file -b "$icon" | grep -o '[0-9]* x [0-9]*')" != "$size x $size" ]; then
    fail "the ${size} px icon is $(file -b "$icon")"
  fi
done
desktop-file-validate "$root/usr/share/applications/$id.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$root/usr/share/metainfo/$id.metainfo.xml" >"$work/appstream.txt" 2>&1 ||
  true
if grep -q '^[EW]:' "$work/appstream.txt" || ! grep -q 'Validation was successful' "$work/appstream.txt"; then
  cat "$work/appstream.txt"
  fail "appstreamcli validate --no-net"
fi

# The unpacked game from another working folder: it must take the media
# beside itself, not a folder of this machine.
mkdir -p "$work/elsewhere"
cd "$work/elsewhere"
if ! "$root/usr/games/chroma-canon" --headless --frames 60 --trace run.jsonl >run.out 2>&1; then
  cat run.out
  fail "the unpacked game did not run from another working folder"
elif ! grep -Eq '"present": ?60[,}]' run.jsonl; then
  fail "the unpacked game's trace does not reach the 60th present"
fi
picture=usr/share/games/chroma-canon/media/Images/MAIN/Chara/jiki/jiki_nomal_1.png
mv "$root/$picture" "$work/picture.png" || fail "the package lacks /$picture"
if "$root/usr/games/chroma-canon" --headless --frames 60 >missing.out 2>&1; then
  fail "the unpacked game ran without a picture of its own media"
elif ! grep -qF "$root/$picture" missing.out; then
  cat missing.out
  fail "the unpacked game did not read its media from beside itself"
fi
mv "$work/picture.png" "$root/$picture" || true

MANWIDTH=80 LC_ALL=C.UTF-8 man -l "$root/usr/share/man/man6/chroma-canon.6.gz" >man.txt 2>man.err || true
if [ -s man.err ] || ! grep -q '^SYNOPSIS' man.txt || ! grep -q 'EXIT STATUS' man.txt; then
  cat man.err
  fail "the unpacked manual page does not render"
fi
cd /

if [ -n "${CI:-}" ]; then
  echo "== installed (CI is set)"
  sudo_cmd=""
  if [ "$(id -u)" != 0 ]; then sudo_cmd="sudo -n"; fi
  if dpkg-query -W -f='${Status}' chroma-canon 2>/dev/null | grep -q "ok installed"; then
    fail "chroma-canon is installed already; this test installs and removes only its own"
  else
    trap '$sudo_cmd dpkg -r chroma-canon >/dev/null 2>&1 || true' EXIT
    $sudo_cmd dpkg -i "$deb" || fail "dpkg -i"
    (cd / && /usr/games/chroma-canon --headless --frames 60) || fail "the installed game from /"
    if grep -qs '^path-exclude=/usr/share/man' /etc/dpkg/dpkg.cfg.d/*; then
      echo "note: dpkg on this machine leaves out manual pages; man is not asked"
    else
      page=$(man -w chroma-canon 2>&1) || true
      [ "$page" = /usr/share/man/man6/chroma-canon.6.gz ] || fail "man -w chroma-canon gives '$page'"
      man chroma-canon >/dev/null 2>&1 || fail "man chroma-canon"
    fi
    $sudo_cmd dpkg -r chroma-canon || fail "dpkg -r"
    trap - EXIT
    [ ! -e /usr/games/chroma-canon ] || fail "dpkg -r left /usr/games/chroma-canon"
    [ ! -e /usr/share/games/chroma-canon ] || fail "dpkg -r left /usr/share/games/chroma-canon"
  fi
fi

[ "$status" = 0 ] && echo "package: lintian clean, unpacked game runs, manual page renders"
exit "$status"
