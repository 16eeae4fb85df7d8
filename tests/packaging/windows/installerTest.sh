#!/usr/bin/env bash
# Checks the Windows zip's contents, then installs the Windows installer silently under Wine,
# checks the installed program, its Start-menu entry and uninstaller, starts the installed
# program until its window shows, and uninstalls it silently, checking that nothing is left: no
# file, Start-menu entry or registry key.
# Usage: installerTest.sh WINE_RUNNER INSTALLER ZIP C_DRIVE [LICENSE]
#   WINE_RUNNER runs its arguments under Wine with the display and prefix to use; C_DRIVE is
#   the prefix's drive_c folder; LICENSE is given when the packages must hold the licence.
set -euo pipefail
runner=$1
installer=$2
zip=$3
drive_c=$4
licence=${5:-}

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

expected=(README.md morvane.exe)
[[ -n $licence ]] && expected+=(LICENSE)
listing=$(unzip -Z1 "$zip" | sed 's|^[^/]*/||' | grep -v '^$' | sort)
[[ $listing == "$(printf '%s\n' "${expected[@]}" | sort)" ]] ||
    fail "the zip holds $(echo "$listing" | tr '\n' ' ')instead of ${expected[*]}"

folder="$drive_c/Program Files/Morvane"
menu_entries() {
    find "$drive_c/ProgramData/Microsoft/Windows/Start Menu" "$drive_c/users" \
        -path '*Start Menu*' -name 'Morvane.lnk' 2>/dev/null
}

"$runner" "$installer" /S >/dev/null 2>&1 || fail "the installer failed"
for file in morvane.exe README.md Uninstall.exe; do
    [[ -f $folder/$file ]] || fail "the installer left no $file in $folder"
done
[[ -n $(menu_entries) ]] || fail "the installer made no Start-menu entry Morvane"
# The keys the installer writes, and where its uninstaller could leave them: the list of
# programs, and its own keys under each hive's Software.
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
registry_entries() {
    for key in 'HKLM\Software' 'HKCU\Software' "$uninstall_key"; do
        "$runner" reg query "$key" 2>/dev/null | tr -d '\r' | grep -i morvane || true
    done
}
"$runner" reg query 'HKLM\Software\Morvane developers\Morvane' >/dev/null 2>&1 ||
    fail "the installer wrote no key HKLM\Software\Morvane developers\Morvane"
"$runner" reg query "$uninstall_key\Morvane" >/dev/null 2>&1 ||
    fail "the installer put no entry Morvane in the list of programs"

"$runner" 'C:\Program Files\Morvane\morvane.exe' >/dev/null 2>&1 &
program=$!
window=
for _ in $(seq 100); do
    window=$(xdotool search --name '^Morvane$' 2>/dev/null | head -n 1) && [[ -n $window ]] && break
    sleep 0.1
done
kill "$program" 2>/dev/null || true
wait "$program" 2>/dev/null || true
[[ -n $window ]] || fail "the installed program showed no window"

# The uninstaller copies itself away and runs from there, so its first process ends at once.
"$runner" 'C:\Program Files\Morvane\Uninstall.exe' /S >/dev/null 2>&1 || fail "uninstall failed"
for _ in $(seq 100); do
    [[ ! -e $folder && -z $(menu_entries) ]] && break
    sleep 0.1
done
[[ ! -e $folder ]] || fail "the uninstaller left $folder: $(ls -A "$folder")"
[[ -z $(menu_entries) ]] || fail "the uninstaller left the Start-menu entry $(menu_entries)"
# Its last steps may come a moment after the files have gone.
for _ in $(seq 20); do
    left=$(registry_entries)
    [[ -z $left ]] && break
    sleep 0.2
done
[[ -z $left ]] || fail "the uninstaller left the registry keys $(echo "$left" | tr '\n' ' ')"
echo "PASS: the zip holds ${expected[*]}; installed, started and uninstalled silently, leaving nothing"
