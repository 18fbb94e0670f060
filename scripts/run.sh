#!/bin/sh
# Builds Tallyboard and starts it on the demo home folder.
set -eu
cd "$(dirname "$0")/.."

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc 2>/dev/null || echo 2)"
mkdir -p demo
exec ./build/tallyboard --home demo "$@"
