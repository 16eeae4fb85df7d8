#!/usr/bin/env bash
# Installs the Debian package on a fresh, minimal Debian 12 and starts it there, to prove that its
# dependencies are complete: this machine, which built it, already has all of them.
# Usage (as root; needs debootstrap and network access to deb.debian.org):
#   scripts/check-package.sh [--no-recommends] [--xvfb SCREENSHOT.png] [PACKAGE.deb]
# Without PACKAGE.deb it checks build-pkg/morvane_*.deb, building it first if there is none.
# --no-recommends  installs with apt-get --no-install-recommends instead of as a user would.
# --xvfb FILE      also starts it on the xcb platform under Xvfb and the openbox window manager
#                  (installed into the chroot after the checks above) and writes a screenshot of
#                  that screen, the window's frame and icon included, to FILE.
# The chroot is made under MORVANE_CHROOT_PARENT (default /var/tmp) and removed at the end.
# Not run by CI.
set -euo pipefail
cd "$(dirname "$0")/.."

apt_options=()
screenshot=
deb=
while (($# > 0)); do
    case $1 in
        --no-recommends) apt_options+=(--no-install-recommends) ;;
        --xvfb) screenshot=$(realpath -m "$2"); shift ;;
        *) deb=$1 ;;
    esac
    shift
done

if [[ $(id -u) -ne 0 ]]; then
    echo "check-package.sh needs root (debootstrap, chroot, mount)" >&2
    exit 1
fi
command -v debootstrap >/dev/null || { echo "Please install debootstrap" >&2; exit 1; }
if [[ -z $deb ]]; then
    compgen -G 'build-pkg/morvane_*.deb' >/dev/null || bash scripts/package.sh
    debs=(build-pkg/morvane_*.deb)
    deb=${debs[-1]}
fi

root=$(mktemp -d "${MORVANE_CHROOT_PARENT:-/var/tmp}/morvane-chroot.XXXXXX")
chmod 755 "$root"   # as a system's root is, so that apt's _apt user can use its cache
cleanup() {
    for mount in "$root/dev/pts" "$root/proc"; do
        if mountpoint -q "$mount"; then umount "$mount"; fi
    done
    # Removed only once nothing is mounted inside it any more.
    if ! findmnt -rn -o TARGET | grep -q "^$root/"; then
        rm -rf --one-file-system "$root"
    else
        echo "Still mounted under $root; not removed" >&2
    fi
}
trap cleanup EXIT

echo "== debootstrap --variant=minbase bookworm $root"
debootstrap --variant=minbase bookworm "$root" http://deb.debian.org/debian >"$root.debootstrap.log" 2>&1 ||
    { tail -n 20 "$root.debootstrap.log" >&2; exit 1; }
rm -f "$root.debootstrap.log"
cat >"$root/etc/apt/sources.list" <<'EOF'
deb http://deb.debian.org/debian bookworm main
deb http://deb.debian.org/debian bookworm-updates main
deb http://deb.debian.org/debian-security bookworm-security main
EOF
cp /etc/resolv.conf "$root/etc/resolv.conf"
cp "$deb" "$root/root/"
mount -t proc proc "$root/proc"
mount --bind /dev/pts "$root/dev/pts"

cat >"$root/root/check.sh" <<'EOF'
#!/bin/bash
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive
deb=$1; screenshot=$2; shift 2
trap 'kill $(jobs -p) 2>/dev/null || true' EXIT   # what this script started, should it stop early
echo "== apt-get install $* ./$deb"
apt-get update -qq
cd /root && apt-get install -y -q "$@" "./$deb" | grep -E 'newly installed|^E:' || true
dpkg-query -W -f='${Status}\n' morvane | grep -q 'install ok installed'

echo "== installed files"
for file in /usr/bin/morvane /usr/share/applications/morvane.desktop \
            /usr/share/metainfo/invalid.morvane.morvane.metainfo.xml \
            /usr/share/icons/hicolor/{16x16,24x24,32x32,48x48,64x64,128x128,256x256}/apps/morvane.png \
            /usr/share/man/man1/morvane.1.gz \
            /usr/share/doc/morvane/{copyright,changelog.gz,changelog.Debian.gz}; do
    [[ -f $file ]] || { echo "missing: $file"; exit 1; }
done
zcat /usr/share/man/man1/morvane.1.gz | grep -q '^\.TH MORVANE 1 ' || { echo "no manual page"; exit 1; }
env -u DISPLAY morvane --version | head -n 1
env -u DISPLAY morvane --help | grep -q '^Usage: morvane ' || { echo "morvane --help: no usage"; exit 1; }
missing=$(for lib in /usr/bin/morvane /usr/lib/*/qt6/plugins/platforms/*.so; do
              if [[ -e $lib ]]; then
                  { ldd "$lib" || true; } | sed -n "s|.*not found.*|$lib: &|p"
              fi
          done)
[[ -z $missing ]] || { echo "missing libraries:"; echo "$missing"; exit 1; }
fc-list | grep -q . || { echo "no font installed"; exit 1; }

# Starts the program, lets it run for 4 s, checks that it still runs and logged no error.
start() {
    local log=/tmp/morvane-$QT_QPA_PLATFORM.log
    (cd /tmp && exec /usr/bin/morvane) >"$log" 2>&1 &
    local pid=$!
    sleep 4
    if ! kill -0 "$pid" 2>/dev/null; then
        wait "$pid" || true
        echo "morvane ($QT_QPA_PLATFORM) exited within 4 s:"; cat "$log"; exit 1
    fi
    kill "$pid"; wait "$pid" || true
    if grep -Ei 'not found|could not|cannot|error|failed' "$log"; then
        echo "morvane ($QT_QPA_PLATFORM) logged the errors above"; exit 1
    fi
    echo "morvane ($QT_QPA_PLATFORM) ran for 4 s with no error logged"
}
QT_QPA_PLATFORM=offscreen start

if [[ -n $screenshot ]]; then
    apt-get install -y -qq --no-install-recommends xvfb imagemagick openbox >/dev/null
    Xvfb :77 -screen 0 800x600x24 -nolisten tcp >/tmp/xvfb.log 2>&1 &
    xvfb=$!
    sleep 2
    export DISPLAY=:77
    # A window manager, so that the screenshot shows the window's frame with its icon.
    openbox >/tmp/openbox.log 2>&1 &
    wm=$!
    sleep 2
    (cd /tmp && exec /usr/bin/morvane) >/tmp/morvane-xcb.log 2>&1 &
    pid=$!
    sleep 4
    kill -0 "$pid" || { echo "morvane (xcb) exited:"; cat /tmp/morvane-xcb.log; exit 1; }
    import -window root /root/screenshot.png
    kill "$pid"; wait "$pid" || true
    kill "$wm"; wait "$wm" || true
    kill "$xvfb"; wait "$xvfb" || true
    cat /tmp/morvane-xcb.log
    echo "morvane (xcb) ran under Xvfb and openbox; screenshot taken"
fi
EOF
chroot "$root" /bin/bash /root/check.sh "$(basename "$deb")" "$screenshot" "${apt_options[@]}"

if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$root/usr/share/applications/morvane.desktop"
    echo "== desktop entry valid"
fi
if [[ -n $screenshot ]]; then
    cp "$root/root/screenshot.png" "$screenshot"
    echo "== screenshot: $screenshot"
fi
echo "== $deb installs and starts on a fresh Debian 12"
