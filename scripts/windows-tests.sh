#!/usr/bin/env bash
# Cross-builds the core and its tests for Windows with MinGW-w64 into build-mingw/ (GoogleTest
# from Debian's sources beside them) and runs the tests under Wine, in a Wine prefix of its own
# that is removed afterwards. Needs no display.
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v x86_64-w64-mingw32-g++-posix >/dev/null || ! command -v wine >/dev/null ||
    [[ ! -f /usr/lib/wine/wine64 || ! -d /usr/src/googletest ]]; then
    scripts/setup.sh g++-mingw-w64-x86-64 googletest wine wine64
fi

build=build-mingw
jobs=$(( $(nproc) < 8 ? $(nproc) : 8 ))
toolchain=$PWD/cmake/mingw-w64.cmake

if [[ ! -f $build/googletest-install/lib/cmake/GTest/GTestConfig.cmake ]]; then
    cmake -S /usr/src/googletest -B $build/googletest -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DBUILD_GMOCK=OFF \
        -DCMAKE_INSTALL_PREFIX="$PWD/$build/googletest-install"
    cmake --build $build/googletest -j "$jobs"
    cmake --install $build/googletest >/dev/null
fi
if [[ ! -f $build/build.ninja ]]; then
    cmake -S . -B $build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DMORVANE_BUILD_EDITOR=OFF \
        -DMORVANE_BUILD_BENCHMARKS=OFF -DGTest_DIR="$PWD/$build/googletest-install/lib/cmake/GTest"
fi
cmake --build $build -j "$jobs"

# Wine gets a prefix of its own. Run as root, it would write to read-only files as root may,
# which Windows never allows a user; so root runs it as the user nobody, on a copy of the tests.
scratch=$(mktemp -d)
chmod 755 "$scratch"
cp $build/tests/map/map_tests.exe "$scratch/"
mkdir "$scratch/home"
as_user=()
if [[ $(id -u) -eq 0 ]]; then
    chown nobody:nogroup "$scratch/home"
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
wine_env=(env HOME="$scratch/home" WINEPREFIX="$scratch/home/wine" WINEDEBUG=-all
          WINEDLLOVERRIDES="mscoree,mshtml=" DISPLAY=)
trap '"${as_user[@]}" "${wine_env[@]}" wineserver -k 2>/dev/null || true; rm -rf "$scratch"' EXIT
"${as_user[@]}" "${wine_env[@]}" wineboot --init >/dev/null 2>&1 || true
echo "Running the map tests under $(wine --version) as $("${as_user[@]}" id -un)"
"${as_user[@]}" "${wine_env[@]}" wine "$scratch/map_tests.exe" --gtest_color=no
