#!/usr/bin/env bash
# Cross-builds the core, the Win32 editor and their tests for Windows with MinGW-w64 into
# build-mingw/ (GoogleTest from Debian's sources beside them) and runs them under Wine on a
# private X display (Xvfb): the map tests, the window tests, the program driven with real X input,
# and the installer (CPack: zip and NSIS) installed, started and removed. One Wine prefix serves
# the whole run; it is made once (that takes seconds) and removed afterwards.
# MORVANE_XVFB_DISPLAY=:N uses that running X server instead of starting one.
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v x86_64-w64-mingw32-g++-posix >/dev/null || ! command -v wine >/dev/null ||
    [[ ! -f /usr/lib/wine/wine64 || ! -d /usr/src/googletest ]] || ! command -v Xvfb >/dev/null ||
    ! command -v xdotool >/dev/null || ! command -v convert >/dev/null ||
    ! command -v makensis >/dev/null || ! command -v unzip >/dev/null; then
    scripts/setup.sh g++-mingw-w64-x86-64 googletest wine wine64 xvfb xdotool imagemagick nsis unzip
fi

build="build-mingw"
jobs=$(( $(nproc) < 8 ? $(nproc) : 8 ))
toolchain=$PWD/cmake/mingw-w64.cmake

if [[ ! -f $build/googletest-install/lib/cmake/GTest/GTestConfig.cmake ]]; then
    cmake -S /usr/src/googletest -B $build/googletest -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DBUILD_GMOCK=OFF \
        -DCMAKE_INSTALL_PREFIX="$PWD/$build/googletest-install"
    cmake --build $build/googletest -j "$jobs"
    cmake --install $build/googletest >/dev/null
fi
cmake -S . -B $build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DMORVANE_BUILD_EDITOR=ON -DMORVANE_BUILD_TESTS=ON \
    -DMORVANE_BUILD_BENCHMARKS=OFF -DGTest_DIR="$PWD/$build/googletest-install/lib/cmake/GTest" \
    >/dev/null
cmake --build $build -j "$jobs"
# The program must run from its folder alone: it may import only DLLs every Windows has.
imports=$(x86_64-w64-mingw32-objdump -p $build/editor/win32/morvane.exe |
    awk '/DLL Name:/ { print $3 }' | sort | tr '\n' ' ')
if [[ $imports != "ADVAPI32.dll GDI32.dll KERNEL32.dll USER32.dll msvcrt.dll " ]]; then
    echo "FAIL: morvane.exe imports $imports" >&2
    exit 1
fi
# The zip and the installer of the Windows program.
(cd $build && cpack -G "ZIP;NSIS" >/dev/null)

# Wine gets a prefix of its own. Run as root, it would write to read-only files as root may,
# which Windows never allows a user; so root runs it as the user nobody, on copies of the programs.
scratch=$(mktemp -d)
chmod 755 "$scratch"
cp $build/tests/map/map_tests.exe $build/tests/map/map_file_worker.exe \
    $build/tests/editor/win32/editor_win32_tests.exe \
    $build/editor/win32/morvane.exe $build/Morvane-*-win64.exe $build/Morvane-*-win64.zip \
    "$scratch/"
mkdir "$scratch/home"
as_user=()
if [[ $(id -u) -eq 0 ]]; then
    chown nobody:nogroup "$scratch/home"
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi

xvfb=
if [[ -n ${MORVANE_XVFB_DISPLAY:-} ]]; then
    display=$MORVANE_XVFB_DISPLAY
else
    mkfifo "$scratch/display"
    Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>"$scratch/display" \
        >"$scratch/xvfb.log" 2>&1 &
    xvfb=$!
    read -r number <"$scratch/display"
    display=:$number
fi
export DISPLAY=$display

# Wine turns the Windows names of files into the system's in the locale's encoding: a UTF-8
# locale of its own, whatever the caller's, lets every name through and keeps messages English.
wine_env=(env -u LANGUAGE LC_ALL=C.UTF-8 HOME="$scratch/home" WINEPREFIX="$scratch/home/wine"
          WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" DISPLAY="$display")
cleanup() {
    "${as_user[@]}" "${wine_env[@]}" wineserver -k 2>/dev/null || true
    [[ -z $xvfb ]] || { kill "$xvfb"; wait "$xvfb"; } 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT
# The tests' scripts start programs under Wine through this, as that user, in that prefix.
runner=$scratch/wine-run
{
    printf '#!/bin/sh\nexec'
    printf ' %q' "${as_user[@]}" "${wine_env[@]}" wine
    printf ' "$@"\n'
} >"$runner"
chmod 755 "$runner"

"${as_user[@]}" "${wine_env[@]}" wineboot --init >/dev/null 2>&1 || true
# With no window manager on the display, Wine would wait two seconds for one at every window
# shown; its own frames (unmanaged windows) need none.
"$runner" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1

echo "Running the map tests under $(wine --version) as $("${as_user[@]}" id -un)"
"$runner" "$scratch/map_tests.exe" --gtest_color=no
bash tests/map/windowsSaveTest.sh "$runner" "$scratch/map_file_worker.exe" \
    "$scratch/home/wine/drive_c"
echo "Running the Win32 window tests"
"$runner" "$scratch/editor_win32_tests.exe" --gtest_color=no
# Wine tells programs the DPI set here (it stretches no window): the layout, the pictures and the
# mouse are tested again at 125, 150 and 200 %, then the rest runs at 96 DPI.
set_dpi() {
    "$runner" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f \
        >/dev/null 2>&1
}
for dpi in 120 144 192; do
    echo "Running the Win32 DPI tests at $dpi DPI"
    set_dpi $dpi
    MORVANE_TEST_DPI=$dpi "$runner" "$scratch/editor_win32_tests.exe" --gtest_color=no \
        --gtest_brief=1 --gtest_filter='*Win32Dpi*'
done
set_dpi 96
echo "Running morvane.exe with real X input"
bash tests/editor/win32/e2e/realWindowTest.sh "$runner" "$scratch/morvane.exe" \
    "$scratch/home/wine/drive_c"
echo "Running morvane.exe with real X input at 144 DPI"
bash tests/editor/win32/e2e/dpiWindowTest.sh "$runner" "$scratch/morvane.exe" \
    "$scratch/home/wine/drive_c"
echo "Installing, starting and uninstalling the Windows installer"
licence=()
[[ -f LICENSE ]] && licence=(LICENSE)
bash tests/packaging/windows/installerTest.sh "$runner" "$scratch"/Morvane-*-win64.exe \
    "$scratch"/Morvane-*-win64.zip "$scratch/home/wine/drive_c" "${licence[@]}"
