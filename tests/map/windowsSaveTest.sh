#!/usr/bin/env bash
# shellcheck disable=SC2016 # the level files hold "$" literally
# Saves levels under Wine where the system underneath sets the scene, which Windows programs
# cannot: through its symbolic links (Wine shows them as the files and folders they lead to, and
# makes none of its own), and in a folder the user may not write. Each save must write the file
# the name leads to and leave nothing else.
# Usage: windowsSaveTest.sh WINE_RUNNER MAP_FILE_WORKER_EXE C_DRIVE
#   WINE_RUNNER runs its arguments under Wine with the prefix to use; C_DRIVE is its drive_c.
set -euo pipefail
runner=$1
worker=$2
drive_c=$3

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

links=$drive_c/links
closed=$drive_c/closed
rm -rf "$links" "$closed"
mkdir -p "$links/real" "$links/levels" "$closed"
trap 'chmod 755 "$closed"; rm -rf "$links" "$closed"' EXIT
printf ',$2A,$FF\r\n' >"$links/real/map0.z80"
ln -s ../real/map0.z80 "$links/levels/map0.z80"
ln -s real "$links/folder"
# Wine may run as another user than this script.
chmod -R a+rwX "$links"

line() { # the file of a level of tile $1 everywhere
    for _ in {1..48}; do printf ',$F%s' "$1"; done
    printf ',$FF\r\n'
}

echo go | "$runner" "$worker" save 'C:\links\levels\map0.z80' 1 5 >/dev/null ||
    fail "the save through a link to the level failed"
[[ -L $links/levels/map0.z80 && $(readlink "$links/levels/map0.z80") == ../real/map0.z80 ]] ||
    fail "the link to the level was replaced"
[[ $(cat "$links/real/map0.z80") == "$(line 5)" ]] || fail "the linked level was not written"

echo go | "$runner" "$worker" save 'C:\links\folder\map0.z80' 1 7 >/dev/null ||
    fail "the save through a link to the folder failed"
[[ -L $links/folder && -L $links/levels/map0.z80 ]] || fail "a link was replaced"
[[ $(cat "$links/real/map0.z80") == "$(line 7)" ]] || fail "the level in the linked folder was not written"

# shellcheck disable=SC2012 # the folders hold only names the test made
[[ $(ls -A "$links/real") == map0.z80 && $(ls -A "$links/levels") == map0.z80 ]] ||
    fail "the saves left $(ls -A "$links/real" "$links/levels" | tr '\n' ' ')"
echo "PASS: saves through a link to a level and to a folder write the file and keep the links"

# A level anyone may write in a folder no one may (root, the only one who could, runs Wine as
# another user): no new file can take its place, so the save writes over it in place. An old
# file longer than the new line is cut, and the level stays the same file.
head -c 5000 /dev/zero | tr '\0' 'x' >"$closed/map0.z80"
chmod 666 "$closed/map0.z80"
chmod 555 "$closed"
file=$(stat -c %i "$closed/map0.z80")
output=$(echo go | "$runner" "$worker" save 'C:\closed\map0.z80' 1 9) ||
    fail "the save in a folder that takes no new file failed: $output"
[[ $(cat "$closed/map0.z80") == "$(line 9)" ]] || fail "the level does not hold the new line"
[[ $(stat -c %s "$closed/map0.z80") == 198 ]] || fail "the old file's longer bytes were not cut"
[[ $(stat -c %i "$closed/map0.z80") == "$file" ]] || fail "the level was replaced, not written"
# shellcheck disable=SC2012 # the folder holds only names the test made
[[ $(ls -A "$closed") == map0.z80 ]] || fail "the save left $(ls -A "$closed" | tr '\n' ' ')"
echo "PASS: a save in a folder that takes no new file writes the level in place"
