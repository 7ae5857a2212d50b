#!/bin/sh
# Installs the build into a temporary DESTDIR under prefix /usr, as a packager
# would, and checks the result the way desktops and software centres read it:
# the validators of the launcher entry and the AppStream metadata, the manual
# page through man, the icon files, the installed game run from another
# directory (headless, then in a window whose icon and title are read back
# from the X server), and an uninstall that leaves the tree as it was.
#
# Usage: InstallTest.sh BUILD_DIR UNINSTALL_SCRIPT (needs an X display for the window part)
set -eu

build=$1
uninstall_script=$2
app_id=org.fruttyduel.fruttyduel

tmp=$(mktemp -d)
game_pid=
cleanup() {
    if [ -n "$game_pid" ]; then kill "$game_pid" 2>/dev/null || true; fi
    rm -rf "$tmp"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

root=$tmp/root
prefix=$root/usr
# Folders that exist before the install (one empty, one with a stranger's file)
# must survive the uninstall exactly as they were.
mkdir -p "$prefix/share/man/man6" "$prefix/share/applications"
echo "[Desktop Entry]" > "$prefix/share/applications/other.desktop"
(cd "$root" && find . | sort) > "$tmp/before.txt"

DESTDIR=$root cmake --install "$build" --prefix /usr > "$tmp/install.log" || fail "install: $(cat "$tmp/install.log")"

echo "- installed files"
for file in bin/frutty-duel share/applications/$app_id.desktop share/metainfo/$app_id.metainfo.xml \
    share/man/man6/frutty-duel.6; do
    [ -s "$prefix/$file" ] || fail "$file is missing or empty"
done
[ -x "$prefix/bin/frutty-duel" ] || fail "the game is not executable"
# The interface font is the system's copy, found where the build was told it is.
fonts=$(find "$root" -name '*.ttf' -o -name '*.otf')
[ -z "$fonts" ] || fail "the install ships a font of its own: $fonts"

echo "- icons: PNG files of their nominal size"
# A PNG's width and height are the big-endian 32-bit numbers at bytes 16 and 20.
png_number() { od -An -tu1 -j "$2" -N4 "$1" | awk '{ print (($1 * 256 + $2) * 256 + $3) * 256 + $4 }'; }
for size in 16 24 32 48 64 128 256 512; do
    icon=$prefix/share/icons/hicolor/${size}x${size}/apps/$app_id.png
    [ -f "$icon" ] || fail "no ${size} px icon"
    [ "$(od -An -c -j1 -N3 "$icon" | tr -d ' ')" = PNG ] || fail "$icon is not a PNG"
    [ "$(png_number "$icon" 16)x$(png_number "$icon" 20)" = "${size}x${size}" ] ||
        fail "$icon is $(png_number "$icon" 16)x$(png_number "$icon" 20)"
done

echo "- launcher entry and AppStream metadata validate cleanly"
desktop-file-validate "$prefix/share/applications/$app_id.desktop" > "$tmp/desktop.txt" 2>&1 ||
    fail "desktop-file-validate: $(cat "$tmp/desktop.txt")"
[ ! -s "$tmp/desktop.txt" ] || fail "desktop-file-validate: $(cat "$tmp/desktop.txt")"
appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/$app_id.metainfo.xml" > "$tmp/appstream.txt" 2>&1 ||
    fail "appstreamcli: $(cat "$tmp/appstream.txt")"
! grep -q '^[EWIP]:' "$tmp/appstream.txt" || fail "appstreamcli: $(cat "$tmp/appstream.txt")"

echo "- the manual page renders and documents every option of --help"
MANWIDTH=100 man --warnings -l "$prefix/share/man/man6/frutty-duel.6" > "$tmp/man.txt" 2> "$tmp/man-errors.txt" ||
    fail "man: $(cat "$tmp/man-errors.txt")"
[ ! -s "$tmp/man-errors.txt" ] || fail "man: $(cat "$tmp/man-errors.txt")"
"$prefix/bin/frutty-duel" --help | grep -o -- '--[a-z][a-z-]*' | sort -u > "$tmp/options.txt"
[ -s "$tmp/options.txt" ] || fail "--help lists no options"
while read -r option; do
    grep -q -- "$option" "$tmp/man.txt" || fail "the manual page lacks $option"
done < "$tmp/options.txt"

# The game is started from a directory that has nothing of it, with the
# environment of a desktop session (no font override).
mkdir "$tmp/elsewhere"
cd "$tmp/elsewhere"
unset FRUTTY_FONT

echo "- the installed game plays headless from another directory"
"$prefix/bin/frutty-duel" --headless --autoplay --levels 1 --seconds 30 --seed 5 \
    --data-dir "$tmp/data" --trace "$tmp/trace.jsonl" > "$tmp/headless.log" 2>&1 ||
    fail "headless run: $(cat "$tmp/headless.log")"
grep -q '"event":"scene","name":"MainScene"' "$tmp/trace.jsonl" || fail "the headless run never reached the main scene"
[ -s "$tmp/data/progress.db" ] || fail "the headless run saved no progress"
! grep -q 'font' "$tmp/data/frutty-duel.log" || fail "font trouble: $(grep font "$tmp/data/frutty-duel.log")"
[ -z "$(ls -A "$tmp/elsewhere")" ] || fail "the game wrote into the current directory: $(ls -A "$tmp/elsewhere")"

echo "- the installed game opens a window with its title and icon"
ALSOFT_DRIVERS=null "$prefix/bin/frutty-duel" --window 270x480 --seconds 8 --data-dir "$tmp/data" \
    > "$tmp/window.log" 2>&1 &
game_pid=$!
# Other tests may have game windows open on the same display: the one to read
# is the window of this process.
window_of_game() {
    for id in $(xwininfo -root -tree | awk '/"Frutty Duel"/ { print $1 }'); do
        if xprop -id "$id" _NET_WM_PID 2> /dev/null | grep -q "= $game_pid\$"; then
            echo "$id"
            return
        fi
    done
}
tries=0
window=
until [ -n "$window" ]; do
    tries=$((tries + 1))
    [ $tries -lt 120 ] || fail "no window named Frutty Duel: $(cat "$tmp/window.log")"
    kill -0 "$game_pid" 2> /dev/null || fail "the game quit before its window showed: $(cat "$tmp/window.log")"
    sleep 0.25
    window=$(window_of_game)
done
xprop -id "$window" -notype WM_NAME WM_CLASS > "$tmp/class.txt"
# The icon is set just after the window is made: a slow build (the sanitizers)
# can be read in between.
tries=0
until xprop -id "$window" -notype -f _NET_WM_ICON 32c _NET_WM_ICON > "$tmp/icon.txt" 2> /dev/null &&
    ! grep -q 'not found' "$tmp/icon.txt"; do
    tries=$((tries + 1))
    [ $tries -lt 40 ] && kill -0 "$game_pid" 2> /dev/null || break
    sleep 0.25
done
wait "$game_pid" || fail "windowed run: $(cat "$tmp/window.log")"
game_pid=
# The launcher entry's StartupWMClass must name the window's class for the
# desktop to match them.
grep -q '^WM_CLASS = "frutty-duel"' "$tmp/class.txt" || fail "window class: $(cat "$tmp/class.txt")"
grep -q '^WM_NAME = "Frutty Duel"$' "$tmp/class.txt" || fail "window title: $(cat "$tmp/class.txt")"
# _NET_WM_ICON is width, height, then one ARGB number per pixel, rows from the
# top: the logo has transparent corners and an opaque red body in the middle.
sed 's/^[^=]*= *//' "$tmp/icon.txt" | tr -d ' ' | tr ',' '\n' | awk '
    NR == 1 { w = $1 } NR == 2 { h = $1 }
    NR > 2 { px[NR - 3] = $1 }
    END {
        if (w != 128 || h != 128) { print "icon is " w "x" h; exit 1 }
        if (px[0] != 0) { print "icon corner is not transparent"; exit 1 }
        c = px[70 * w + 64]
        a = int(c / 16777216); r = int(c / 65536) % 256; g = int(c / 256) % 256; b = c % 256
        if (a != 255 || r < 180 || g > 120 || b > 120) { print "icon centre is not the red body: " a "," r "," g "," b; exit 1 }
    }' || fail "window icon: $(head -c 200 "$tmp/icon.txt")"

echo "- uninstall leaves the tree as it was"
cmake -DBUILD_DIR="$build" -P "$uninstall_script" > "$tmp/uninstall.log" || fail "uninstall: $(cat "$tmp/uninstall.log")"
(cd "$root" && find . | sort) > "$tmp/after.txt"
diff "$tmp/before.txt" "$tmp/after.txt" || fail "uninstall left the tree changed (see the diff above)"
echo "PASS"
