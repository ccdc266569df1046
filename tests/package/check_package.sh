#!/bin/sh
# Builds the Debian source and binary packages as `tools/bootstrap package`
# does, from the tracked files as they are (its own tests left to the suite
# this runs in), and checks them as a packager and a player meet them:
#  - lintian -EvIL +pedantic reports no error and no warning (tools/lint-package);
#  - built again in a folder of another name, under umask 0002, in another
#    time zone and later, the packages have the same bytes;
#  - the control fields: the game's computed Depends on its libraries and on
#    the data of its own version, the data package's architecture, Multi-Arch,
#    Breaks and Replaces;
#  - unpacked together into a scratch folder, the game runs headless from
#    another working folder and takes its media from beside itself, and the
#    manual page, README, desktop entry, metainfo and icons are there and valid;
#  - where CI is set (a throw-away machine): the one-package chroma-canon of
#    before (the same files in one package, version 1.0.0) is installed with
#    dpkg -i, the two packages over it with apt-get, the installed game plays
#    debian/tests/headless-game from /, man finds the page, and both are purged
#    leaving no file. Elsewhere nothing is installed.
#   check_package.sh SOURCE_DIR WORK_DIR
set -eu
src=$1
work=$2
for tool in git dpkg-buildpackage dpkg-checkbuilddeps dh dpkg-deb lintian man \
    desktop-file-validate appstreamcli; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIP: $tool is not installed (tools/packages.txt lists its package)"
    exit 77
  fi
done
if ! git -C "$src" rev-parse --git-dir >/dev/null 2>&1; then
  echo "SKIP: $src is not a git checkout: the upstream tarball is made with git archive"
  exit 77
fi
if ! missing=$(cd "$src" && dpkg-checkbuilddeps -P nocheck 2>&1); then
  echo "$missing"
  echo "SKIP: Build-Depends missing (tools/bootstrap package installs them)"
  exit 77
fi
status=0
fail() {
  echo "FAIL: $*"
  status=1
}

mkdir -p "$work"
work=$(cd "$work" && pwd)
rm -rf "$work/root" "$work/elsewhere" "$work/old"
DEB_BUILD_OPTIONS="nocheck parallel=${SHOOT_PACKAGE_JOBS:-$(nproc)}" DEB_BUILD_PROFILES=nocheck \
  "$src/tools/make-package" --working-tree "$work/build" >"$work/make-package.log" 2>&1 || {
  tail -40 "$work/make-package.log"
  echo "FAIL: tools/make-package failed (log: $work/make-package.log)"
  exit 1
}
changes=$(tail -1 "$work/make-package.log")
version=$(sed -n 's/^Version: //p' "$changes")
game=$work/build/chroma-canon_${version}_$(dpkg --print-architecture).deb
data=$work/build/chroma-canon-data_${version}_all.deb
echo "packages: $game $data"

echo "== lintian"
"$src/tools/lint-package" "$changes" || fail "lintian reports an error or a warning"

# The same sources built again in a folder of another name, under umask 0002,
# in another time zone and later give the same bytes.
echo "== reproducible"
rm -rf "$work/again-elsewhere"
(umask 0002 && TZ=Pacific/Kiritimati \
  DEB_BUILD_OPTIONS="nocheck parallel=${SHOOT_PACKAGE_JOBS:-$(nproc)}" DEB_BUILD_PROFILES=nocheck \
  "$src/tools/make-package" --working-tree "$work/again-elsewhere") >"$work/again.log" 2>&1 || {
  tail -40 "$work/again.log"
  fail "tools/make-package failed the second time (log: $work/again.log)"
}
for deb in "$game" "$data"; do
  again=$work/again-elsewhere/$(basename "$deb")
  if cmp "$deb" "$again"; then
    echo "same bytes: $(basename "$deb")"
  else
    fail "built twice, $(basename "$deb") differs"
    if command -v diffoscope >/dev/null 2>&1; then diffoscope --text - "$deb" "$again" | head -60; fi
  fi
done

echo "== control fields"
dpkg-deb -f "$game" Package Version Section Maintainer Depends
depends=$(dpkg-deb -f "$game" Depends)
for lib in libc6 libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-mixer-2.0-0 libstdc++6 \
    "chroma-canon-data (= $version)"; do
  case "$depends" in
    *"$lib "* | *"$lib,"* | *"$lib") ;;
    *) fail "Depends lacks $lib: $depends" ;;
  esac
done
for deb in "$game" "$data"; do
  [ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "$deb: the section is not games"
  description_lines=$(dpkg-deb -f "$deb" Description | wc -l)
  [ "$description_lines" -ge 4 ] || fail "$deb: the description has $description_lines lines"
done
[ "$(dpkg-deb -f "$data" Architecture)" = all ] || fail "the data package is not Architecture: all"
[ "$(dpkg-deb -f "$data" Multi-Arch)" = foreign ] || fail "the data package is not Multi-Arch: foreign"
for field in Breaks Replaces; do
  [ "$(dpkg-deb -f "$data" $field)" = "chroma-canon (<< 1.0.0-1~)" ] ||
    fail "the data package's $field: $(dpkg-deb -f "$data" $field)"
done

echo "== unpacked"
root=$work/root
dpkg-deb -x "$game" "$root"
dpkg-deb -x "$data" "$root"
if dpkg-deb -c "$game" | grep -q ' \./usr/share/games/'; then
  fail "the game's package holds media"
fi
if dpkg-deb -c "$data" | grep -q ' \./usr/games/'; then
  fail "the data package holds the game"
fi
id=io.github.chromacanon.ChromaCanon
for file in usr/games/chroma-canon usr/share/games/chroma-canon/media/Images \
    usr/share/games/chroma-canon/media/Sounds usr/share/games/chroma-canon/media/Images/icon.png \
    usr/share/man/man6/chroma-canon.6.gz usr/share/applications/$id.desktop \
    usr/share/metainfo/$id.metainfo.xml usr/share/icons/hicolor/scalable/apps/$id.svg \
    usr/share/doc/chroma-canon/copyright usr/share/doc/chroma-canon/README.md.gz \
    usr/share/doc/chroma-canon/changelog.gz usr/share/doc/chroma-canon-data/copyright; do
  [ -e "$root/$file" ] || fail "the packages lack /$file"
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
grep -q '/usr/share/doc/chroma-canon/README.md' man.txt ||
  fail "the manual page does not name the installed README"
cd /

if [ -n "${CI:-}" ]; then
  echo "== installed over the one-package chroma-canon of before (CI is set)"
  sudo_cmd=""
  if [ "$(id -u)" != 0 ]; then sudo_cmd="sudo -n"; fi
  if dpkg-query -W -f='${Status}\n' chroma-canon chroma-canon-data 2>/dev/null | grep -q ' installed$'; then
    fail "chroma-canon is installed already; this test installs and removes only its own"
  else
    # The package of before: every file of the two in one package of version
    # 1.0.0, as tools/make-package made it until the data had a package of
    # their own.
    mkdir -p "$work/old/DEBIAN"
    cp -a "$root/usr" "$work/old/"
    rm -rf "$work/old/usr/share/doc/chroma-canon-data"
    cat >"$work/old/DEBIAN/control" <<CONTROL
Package: chroma-canon
Version: 1.0.0
Architecture: $(dpkg --print-architecture)
Maintainer: The Chroma Canon developers <chroma-canon@example.org>
Depends: $(dpkg-deb -f "$game" Depends | sed 's/chroma-canon-data ([^)]*), //')
Section: games
Priority: optional
Description: shoot-'em-up that paints a grey world with music
 The one package of before.
CONTROL
    dpkg-deb --root-owner-group -b "$work/old" "$work/chroma-canon_1.0.0_old.deb" >/dev/null
    trap '$sudo_cmd dpkg --purge chroma-canon chroma-canon-data >/dev/null 2>&1 || true' EXIT
    $sudo_cmd dpkg -i "$work/chroma-canon_1.0.0_old.deb" >/dev/null || fail "dpkg -i of the package of before"
    # As a player does it, with apt, which may unpack the data first: their
    # files are still the old package's then, which Replaces lets them take.
    $sudo_cmd env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends \
      "$data" "$game" || fail "apt-get install of the two packages over the one of before"
    [ "$(dpkg-query -W -f='${Version}' chroma-canon)" = "$version" ] || fail "chroma-canon is not at $version"
    (cd / && AUTOPKGTEST_TMP=$(mktemp -d) sh "$src/debian/tests/headless-game") ||
      fail "debian/tests/headless-game with the installed game"
    if grep -qs '^path-exclude=/usr/share/man' /etc/dpkg/dpkg.cfg.d/*; then
      echo "note: dpkg on this machine leaves out manual pages; man is not asked"
    else
      page=$(man -w chroma-canon 2>&1) || true
      [ "$page" = /usr/share/man/man6/chroma-canon.6.gz ] || fail "man -w chroma-canon gives '$page'"
      man chroma-canon >/dev/null 2>&1 || fail "man chroma-canon"
    fi
    $sudo_cmd dpkg --purge chroma-canon chroma-canon-data || fail "dpkg --purge"
    trap - EXIT
    for left in /usr/games/chroma-canon /usr/share/games/chroma-canon /usr/share/doc/chroma-canon \
        /usr/share/doc/chroma-canon-data /usr/share/man/man6/chroma-canon.6.gz; do
      [ ! -e "$left" ] || fail "dpkg --purge left $left"
    done
  fi
fi

[ "$status" = 0 ] && echo "package: lintian clean, unpacked game runs, manual page renders"
exit "$status"
