#!/usr/bin/env bash
# The program's command line: --help and --version print and end without a display; any other
# argument is ignored, and Qt's own options still work.
# Usage: commandLineTest.sh path/to/morvane VERSION
set -euo pipefail

program=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime" "$work/home"
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# No display of any kind, so that opening a window could only fail.
headless=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$work/home"
          XDG_RUNTIME_DIR="$work/runtime")

# arguments | status | first line of the output
cases=(
    "--version|0|morvane $version"
    "--help|0|Usage: morvane [--help | --version] [Qt options]"
    "--unknown --help|0|Usage: morvane [--help | --version] [Qt options]"
    "-platform offscreen --version|0|morvane $version"
    "--version --help|0|morvane $version"
)
for entry in "${cases[@]}"; do
    IFS='|' read -r arguments status first <<<"$entry"
    read -r -a argv <<<"$arguments"
    set +e
    "${headless[@]}" "$program" "${argv[@]}" >"$work/out" 2>"$work/err"
    got=$?
    set -e
    [[ $got == "$status" ]] || fail "morvane $arguments: exit status $got, not $status"
    [[ $(head -n 1 "$work/out") == "$first" ]] ||
        fail "morvane $arguments: first line '$(head -n 1 "$work/out")', not '$first'"
    [[ ! -s $work/err ]] || fail "morvane $arguments wrote to stderr: $(cat "$work/err")"
done

# A full output device is a failure, not a silent success.
if [[ -w /dev/full ]]; then
    set +e
    "${headless[@]}" "$program" --version >/dev/full 2>/dev/null
    got=$?
    set -e
    [[ $got == 1 ]] || fail "morvane --version >/dev/full: exit status $got, not 1"
fi

# Other arguments start the editor as usual: here on Qt's offscreen platform, named by Qt's own
# option, where it runs until it is stopped.
set +e
"${headless[@]}" timeout 3 "$program" -platform offscreen --unknown level3 >"$work/out" 2>&1
got=$?
set -e
[[ $got == 124 ]] || fail "morvane -platform offscreen --unknown level3 ended by itself ($got): $(cat "$work/out")"
[[ -z $(ls -A "$work/home") ]] || fail "the editor wrote into its home: $(ls -A "$work/home")"

if ((failures > 0)); then
    exit 1
fi
echo "PASS: --help, --version, Qt's options and other arguments"
