#!/bin/sh
# Builds the Debian package of the kiosk: build-package/tallyboard_<version>_<arch>.deb.
# Install it with: apt-get install ./build-package/tallyboard_*.deb
set -eu
cd "$(dirname "$0")/.."
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DTALLYBOARD_BUILD_TESTS=OFF -DTALLYBOARD_BUILD_BENCH=OFF
cmake --build build-package -j "$(nproc 2>/dev/null || echo 2)"
cd build-package
cpack -G DEB
ls -l tallyboard_*.deb
