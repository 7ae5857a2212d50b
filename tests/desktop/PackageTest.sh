#!/bin/sh
# Builds the Debian package with `make deb`, as a packager would, and checks it
# the way Debian's tools and a player's machine see it: lintian reports no
# error and no warning, the package installs, the game plays from /usr/games
# in a folder that has nothing of it, and removing the package leaves nothing
# of it behind. Needs root (dpkg -i). It cleans up after itself: the package
# is removed, the tree cleaned, and the files the build put beside the tree
# (the .deb, its debug symbols, .buildinfo, .changes) are deleted, a copy that
# an earlier `make deb` left there included.
#
# Usage: PackageTest.sh SOURCE_DIR
set -eu

src=$(cd "$1" && pwd)
out=$(dirname "$src")
tmp=$(mktemp -d)
installed=
cleanup() {
    if [ -n "$installed" ]; then dpkg --purge frutty-duel > /dev/null 2>&1 || true; fi
    (cd "$src" && debian/rules clean > /dev/null 2>&1) || true
    rm -f "$out"/frutty-duel_"$version"_* "$out"/frutty-duel-dbgsym_"$version"_*
    rm -rf "$tmp"
}
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

[ "$(id -u)" -eq 0 ] || fail "installing a package needs root"
if dpkg-query -W -f='${Status}' frutty-duel 2> /dev/null | grep -q ' installed$'; then
    fail "frutty-duel is installed already; this test would remove it"
fi

echo "- the changelog's version is the game's"
version=$(dpkg-parsechangelog -l "$src/debian/changelog" -S Version)
project=$(sed -n 's/^project(FruttyDuel VERSION \([0-9.]*\) .*/\1/p' "$src/CMakeLists.txt")
[ "$version" = "$project" ] || fail "debian/changelog is at $version, CMakeLists.txt at $project"
trap cleanup EXIT
arch=$(dpkg --print-architecture)
deb=$out/frutty-duel_${version}_$arch.deb

echo "- make deb builds $deb"
make -C "$src" deb > "$tmp/build.log" 2>&1 || fail "make deb: $(tail -40 "$tmp/build.log")"
[ -s "$deb" ] || fail "no $deb after make deb"

echo "- lintian: no error, no warning"
lintian --fail-on error,warning "$out/frutty-duel_${version}_$arch.changes" > "$tmp/lintian.txt" 2>&1 ||
    fail "lintian: $(cat "$tmp/lintian.txt")"
! grep -q '^[EW]: ' "$tmp/lintian.txt" || fail "lintian: $(cat "$tmp/lintian.txt")"

echo "- the package holds the game in /usr/games and no font of its own"
dpkg-deb -c "$deb" | awk '{ print $6 }' | sed 's|^\./|/|' > "$tmp/contents.txt"
for file in /usr/games/frutty-duel /usr/share/man/man6/frutty-duel.6.gz /usr/share/doc/frutty-duel/copyright \
    /usr/share/applications/org.fruttyduel.fruttyduel.desktop \
    /usr/share/metainfo/org.fruttyduel.fruttyduel.metainfo.xml; do
    grep -qx "$file" "$tmp/contents.txt" || fail "the package lacks $file"
done
for size in 16 24 32 48 64 128 256 512; do
    grep -qx "/usr/share/icons/hicolor/${size}x$size/apps/org.fruttyduel.fruttyduel.png" "$tmp/contents.txt" ||
        fail "the package lacks the $size px icon"
done
! grep -q '\.[ot]tf$' "$tmp/contents.txt" || fail "the package ships a font: $(grep '\.[ot]tf$' "$tmp/contents.txt")"
dpkg-deb -f "$deb" Depends | grep -q 'fonts-dejavu-core' || fail "the package does not depend on fonts-dejavu-core"

echo "- it installs"
installed=yes
dpkg -i "$deb" > "$tmp/install.log" 2>&1 || fail "dpkg -i: $(cat "$tmp/install.log")"
dpkg -L frutty-duel | grep -vx '/\.' > "$tmp/files.txt"

echo "- the installed game plays two levels from another folder"
mkdir "$tmp/home" "$tmp/elsewhere"
cd "$tmp/elsewhere"
/usr/games/frutty-duel --version | grep -q "^frutty-duel $version" || fail "--version: $(/usr/games/frutty-duel --version)"
env -u XDG_DATA_HOME -u XDG_STATE_HOME -u XDG_CACHE_HOME -u FRUTTY_FONT HOME="$tmp/home" \
    /usr/games/frutty-duel --headless --autoplay --levels 2 > "$tmp/play.log" 2>&1 ||
    fail "the installed game: $(cat "$tmp/play.log")"
[ -z "$(ls -A "$tmp/elsewhere")" ] || fail "the game wrote into the current folder: $(ls -A "$tmp/elsewhere")"
! grep -rqs 'interface font' "$tmp/home" || fail "the game found no font: $(grep -rs 'interface font' "$tmp/home")"
cd "$tmp"

echo "- removing it leaves nothing of it behind"
dpkg -r frutty-duel > "$tmp/remove.log" 2>&1 || fail "dpkg -r: $(cat "$tmp/remove.log")"
installed=
# Folders that other packages own as well (/usr/share/man/man6, the icon
# theme's) rightly stay; anything else of the package must be gone.
while read -r path; do
    if [ -d "$path" ]; then
        dpkg -S "$path" > /dev/null 2>&1 || fail "dpkg -r left the folder $path"
    elif [ -e "$path" ] || [ -L "$path" ]; then
        fail "dpkg -r left $path"
    fi
done < "$tmp/files.txt"
! dpkg-query -W -f='${Status}' frutty-duel 2> /dev/null | grep -q 'config-files' ||
    fail "dpkg -r left configuration files"
echo "PASS"
