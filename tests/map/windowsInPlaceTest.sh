#!/usr/bin/env bash
# shellcheck disable=SC2016 # the level files hold "$" literally
# Saves a level under Wine in a folder the user may not write, though the level itself may be
# written: no new file can take its place, so the save writes over it in place. The level must
# hold exactly the new line (an old file longer than it is cut), stay the same file, and the
# folder must hold nothing else.
# Usage: windowsInPlaceTest.sh WINE_RUNNER MAP_FILE_WORKER_EXE C_DRIVE
#   WINE_RUNNER runs its arguments under Wine with the prefix to use; C_DRIVE is its drive_c.
set -euo pipefail
runner=$1
worker=$2
drive_c=$3

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

folder=$drive_c/closed
rm -rf "$folder"
mkdir -p "$folder"
trap 'chmod 755 "$folder"; rm -rf "$folder"' EXIT
head -c 5000 /dev/zero | tr '\0' 'x' >"$folder/map0.z80"
# Wine may run as another user than this script: the level is anyone's to write, the folder
# no one's (root, the only one who could, runs Wine as another user).
chmod 666 "$folder/map0.z80"
chmod 555 "$folder"
file=$(stat -c %i "$folder/map0.z80")

output=$(echo go | "$runner" "$worker" save 'C:\closed\map0.z80' 1 9) ||
    fail "the save in a folder that takes no new file failed: $output"
expected=$(for _ in {1..48}; do printf ',$F9'; done; printf ',$FF\r\n')
[[ $(cat "$folder/map0.z80") == "$expected" ]] || fail "the level does not hold the new line"
[[ $(stat -c %s "$folder/map0.z80") == 198 ]] || fail "the old file's longer bytes were not cut"
[[ $(stat -c %i "$folder/map0.z80") == "$file" ]] || fail "the level was replaced, not written"
# shellcheck disable=SC2012 # the folder holds only names the test made
[[ $(ls -A "$folder") == map0.z80 ]] || fail "the save left $(ls -A "$folder" | tr '\n' ' ')"
echo "PASS: a save in a folder that takes no new file writes the level in place"
