#!/usr/bin/env bash
# shellcheck disable=SC2016 # the level files hold "$" literally
# Saves levels under Wine through the symbolic links of the system underneath (Wine shows them
# as the files and folders they lead to, and makes none of its own): a link to a level and a
# link to a folder of levels. Each save must write the file the link leads to, keep the link,
# and leave nothing else.
# Usage: windowsLinkTest.sh WINE_RUNNER MAP_FILE_WORKER_EXE C_DRIVE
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
rm -rf "$links"
mkdir -p "$links/real" "$links/levels"
trap 'rm -rf "$links"' EXIT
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
