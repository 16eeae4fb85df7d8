#!/usr/bin/env bash
# Builds the Debian package (scripts/package.sh) and checks it as a distribution would: lintian
# finds no error or warning, the hardening is there and no run path, the desktop entry and the
# AppStream metadata are valid, the manual page is installed and reads cleanly, and the packaged
# program answers --version and --help without a display.
set -euo pipefail
cd "$(dirname "$0")/.."

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
rm -f build-pkg/morvane_*.deb # so that the one checked is the one built now
bash scripts/package.sh lintian desktop-file-utils appstream man-db >"$work/package.log" 2>&1 ||
    { cat "$work/package.log" >&2; exit 1; }
debs=(build-pkg/morvane_*.deb)
deb=${debs[-1]}
version=$(dpkg-deb -f "$deb" Version)
echo "== checking $deb"
dpkg-deb -x "$deb" "$work/root"
root=$work/root
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# Errors and warnings fail, and so do the informational tags of missing hardening but one:
# hardening-no-fortify-functions is expected, as no call in the program passes a buffer whose
# size the compiler knows, so none has a checked variant to use.
lintian --display-info --pedantic "$deb" >"$work/lintian" 2>&1 || true
sed -i '/^running with root privileges is not recommended!$/d' "$work/lintian"
cat "$work/lintian"
if grep -E '^[EWX]: |^I: .*hardening-' "$work/lintian" |
    grep -v '^I: morvane: hardening-no-fortify-functions ' >/dev/null; then
    fail "lintian reports the errors, warnings or missing hardening above"
fi
if readelf -d "$root/usr/bin/morvane" | grep -E 'RUNPATH|RPATH'; then
    fail "the installed program has a run path"
fi
readelf -d "$root/usr/bin/morvane" | grep -q 'FLAGS_1.*NOW.*PIE' ||
    fail "the installed program is not a PIE bound at start"

desktop-file-validate "$root/usr/share/applications/morvane.desktop" || fail "desktop entry"
metainfo=("$root"/usr/share/metainfo/*.metainfo.xml)
appstreamcli validate --no-net --pedantic "${metainfo[@]}" || fail "AppStream metadata"
grep -q '<launchable type="desktop-id">morvane.desktop</launchable>' "${metainfo[@]}" ||
    fail "the AppStream metadata does not launch morvane.desktop"

manual=$root/usr/share/man/man1/morvane.1.gz
if [[ -f $manual ]]; then
    man_warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$manual" 2>&1 >/dev/null)
    [[ -z $man_warnings ]] || fail "the manual page has warnings: $man_warnings"
    [[ $(lexgrog "$manual") == *'"morvane - edit the tile maps'* ]] ||
        fail "the manual page has no NAME line: $(lexgrog "$manual")"
else
    fail "no manual page $manual"
fi

headless=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)
[[ $("${headless[@]}" "$root/usr/bin/morvane" --version | head -n 1) == "morvane ${version%-*}" ]] ||
    fail "morvane --version does not print 'morvane ${version%-*}'"
"${headless[@]}" "$root/usr/bin/morvane" --help | grep -q '^Usage: morvane ' ||
    fail "morvane --help prints no usage"

if ((failures > 0)); then
    exit 1
fi
echo "== $deb: lintian clean, entries valid, manual page and command line present"
