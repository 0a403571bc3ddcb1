#!/usr/bin/env bash
# The metainfo to install, written by resources/metainfo.cmake: with a sample address it lists
# the three screenshots under that address, captioned in English, German and French, and validates;
# without one it lists none, is the source file unchanged, and validates too.
# Usage: metainfo.sh APPSTREAMCLI CMAKE RESOURCES_DIR WORK_DIR
set -euo pipefail
appstreamcli=$1 cmake=$2 resources=$3 work=$4
id=org.zindlets.Zindlets
base=https://zin.example/screenshots/
rm -rf "$work"
mkdir -p "$work"
write() {
    "$cmake" -DSOURCE="$resources/$id.metainfo.xml" -DFRAGMENT="$resources/screenshots.xml.in" \
        -DOUTPUT="$work/$1/$id.metainfo.xml" -DBASE="$2" -P "$resources/metainfo.cmake"
}
fail() { echo "FAIL: $*"; exit 1; }

write with "$base"
with=$work/with/$id.metainfo.xml
"$appstreamcli" validate --no-net --pedantic "$with"
[ "$(grep -c '<screenshots>' "$with")" = 1 ] || fail "not one <screenshots>"
for picture in hell symbols won; do
    [ -f "$resources/screenshots/$picture.png" ] || fail "no resources/screenshots/$picture.png"
    # The size given is the picture's: a PNG's width and height stand at bytes 16 to 23.
    size=$(od -An -tu1 -j16 -N8 "$resources/screenshots/$picture.png" \
        | awk '{print "width=\"" $3*256+$4 "\" height=\"" $7*256+$8 "\""}')
    grep -q "<image type=\"source\" $size>$base$picture.png</image>" "$with" \
        || fail "no image of $size at $base$picture.png"
done
[ "$(grep -c '<screenshot type="default">' "$with")" = 1 ] || fail "not one default screenshot"
for lang in de fr; do
    [ "$(grep -c "<caption xml:lang=\"$lang\">" "$with")" = 3 ] || fail "not three captions in $lang"
done
[ "$(grep -c '<caption>' "$with")" = 3 ] || fail "not three English captions"
# An address without its last slash gets one.
write slash "${base%/}"
cmp -s "$with" "$work/slash/$id.metainfo.xml" || fail "the address without its slash differs"

write without ""
without=$work/without/$id.metainfo.xml
"$appstreamcli" validate --no-net --pedantic "$without"
cmp -s "$resources/$id.metainfo.xml" "$without" || fail "without an address, not the source file"

# Only web addresses that AppStream takes.
! write plain "http://zin.example/" 2>/dev/null || fail "an http:// address was taken"
echo "metainfo with and without screenshots: valid"
