#!/bin/sh
# Builds Tallyboard twice, normally and with AddressSanitizer and
# UndefinedBehaviorSanitizer, with warnings as errors, and runs every test in
# both builds; then builds the fuzz targets with clang and replays their
# saved inputs.
set -eu
cd "$(dirname "$0")/.."

JOBS=$(nproc 2>/dev/null || echo 2)
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions="$PWD/scripts/lsan.supp"

build_and_test() {
    dir=$1
    shift
    cmake -S . -B "$dir" -G Ninja -DTALLYBOARD_WERROR=ON "$@"
    cmake --build "$dir" -j "$JOBS"
    ctest --test-dir "$dir" --output-on-failure -j "$JOBS"
}

build_and_test build -DCMAKE_BUILD_TYPE=RelWithDebInfo
build_and_test build-asan -DCMAKE_BUILD_TYPE=Debug -DTALLYBOARD_SANITIZE=ON
build_and_test build-fuzz -DCMAKE_BUILD_TYPE=Debug -DTALLYBOARD_FUZZ=ON \
    -DCMAKE_CXX_COMPILER=clang++ -DTALLYBOARD_BUILD_TESTS=OFF -DTALLYBOARD_BUILD_BENCH=OFF
echo "All tests passed in every build."
