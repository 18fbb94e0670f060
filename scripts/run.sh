#!/bin/sh
# Builds Tallyboard and starts it on the demo home folder, which is created
# the first time (delete the folder "demo" to start it afresh).
set -eu
cd "$(dirname "$0")/.."

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc 2>/dev/null || echo 2)"
if [ ! -f demo/MembersData.dat ]; then
    QT_QPA_PLATFORM=offscreen ./build/tallyboard-make-demo demo
fi
exec ./build/tallyboard --home demo "$@"
