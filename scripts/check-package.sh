#!/usr/bin/env bash
# Builds the .deb from a build folder, checks it with lintian as Debian would, unpacks it into a
# staging folder, checks what it holds and how its program is hardened, and starts the packaged
# program on a virtual X server until its main window is mapped.
# Usage: scripts/check-package.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
id=org.zindlets.Zindlets
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/out/zindlets_*.deb)
echo "built $(basename "$deb")"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for need in libqt6widgets6 libqt6gui6 libqt6core6 qt6-qpa-plugins fonts-liberation2 fonts-dancingscript; do
    grep -q "\b$need\b" <<<"$depends" || { echo "Depends lacks $need"; exit 1; }
done

# Debian's own check of a package: no error and no warning.
lintian --pedantic -I -E --fail-on error,warning "$deb" | tee "$work/lintian.log"
echo "lintian: $(grep -c '' "$work/lintian.log") remark(s), none an error or a warning"

stage=$work/stage
dpkg -x "$deb" "$stage"
program=$stage/usr/games/zindlets
# Hardened as Debian builds packages: bound at start, read-only relocations, position
# independent, a stack protector and fortified library calls; no RUNPATH.
dynamic=$(readelf -d "$program")
grep -q 'BIND_NOW' <<<"$dynamic" || { echo "not linked with -z now"; exit 1; }
! grep -q -E 'RUNPATH|RPATH' <<<"$dynamic" || { echo "the program has a RUNPATH"; exit 1; }
readelf -l "$program" | grep -q GNU_RELRO || { echo "no RELRO segment"; exit 1; }
readelf -h "$program" | grep -q 'DYN (Position-Independent Executable file)' || { echo "not a PIE"; exit 1; }
symbols=$(readelf --dyn-syms -W "$program")
grep -q '__stack_chk_fail' <<<"$symbols" || { echo "no stack protector"; exit 1; }
grep -q -E '__[a-z]+_chk' <<<"$(grep -v __stack_chk_fail <<<"$symbols")" || { echo "no fortified calls"; exit 1; }
echo "hardening: BIND_NOW, GNU_RELRO, PIE, stack protector, fortified calls, no RUNPATH"

for f in usr/games/zindlets usr/share/doc/zindlets/copyright usr/share/doc/zindlets/changelog.gz usr/share/applications/$id.desktop usr/share/metainfo/$id.metainfo.xml \
         usr/share/man/man6/zindlets.6.gz usr/share/icons/hicolor/scalable/apps/$id.svg; do
    [ -f "$stage/$f" ] || { echo "missing from the package: $f"; exit 1; }
done
for size in 16 22 24 32 48 64 128 256; do
    icon=$stage/usr/share/icons/hicolor/${size}x${size}/apps/$id.png
    [ -f "$icon" ] || { echo "missing icon: $icon"; exit 1; }
    # A PNG's width and height stand at bytes 16 to 23 of its header.
    dims=$(od -An -tu1 -j16 -N8 "$icon" | awk '{print $3*256+$4 "x" $7*256+$8}')
    [ "$dims" = "${size}x${size}" ] || { echo "icon $size is $dims"; exit 1; }
done
service=$stage/usr/share/dbus-1/services/$id.service
printf '[D-BUS Service]\nName=%s\nExec=/usr/games/zindlets\n' "$id" | cmp -s - "$service" \
    || { echo "the bus service file is not as expected:"; cat "$service"; exit 1; }
desktop-file-validate "$stage/usr/share/applications/$id.desktop"
appstreamcli validate --no-net "$stage/usr/share/metainfo/$id.metainfo.xml" >/dev/null

# Start the packaged program and wait for its main window (545 x 433) to be mapped.
cat >"$work/start.sh" <<'SH'
"$1" & pid=$!
for _ in $(seq 1 150); do
    for w in $(xdotool search --onlyvisible --name '^Zindlets$' 2>/dev/null); do
        if xwininfo -id "$w" | grep -q 'Width: 545' && xwininfo -id "$w" | grep -q 'Height: 433'; then
            echo "main window mapped"; kill "$pid"; exit 0
        fi
    done
    kill -0 "$pid" 2>/dev/null || { echo "the program ended early"; exit 1; }
    sleep 0.1
done
echo "no main window within 15 s"; kill "$pid"; exit 1
SH
env -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$work" xvfb-run -a bash "$work/start.sh" "$program"
