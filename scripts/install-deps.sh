#!/bin/sh
# Installs every Debian 12 package that Tallyboard needs to build, test and run.
# Safe to run again: apt-get skips what is already installed.
set -eu

if [ "$(id -u)" -ne 0 ]; then
    SUDO=sudo
else
    SUDO=
fi

PACKAGES="
    g++ cmake ninja-build ccache pkg-config clang-format
    qt6-base-dev libqt6widgets6 libqt6printsupport6 qt6-qpa-plugins
    qt6-multimedia-dev libqt6multimedia6 qt6-svg-dev
    gstreamer1.0-plugins-base gstreamer1.0-plugins-good pulseaudio pulseaudio-utils sox lame
    libespeak-ng-dev espeak-ng-data
    libblkid-dev libzstd-dev zlib1g-dev e2fsprogs
    libboost-stacktrace-dev
    fonts-dejavu-core xdg-utils desktop-file-utils dbus help2man lintian
    xvfb xdotool imagemagick poppler-utils dpkg-dev python3-xlib
    libgtest-dev libgmock-dev libbenchmark-dev
    clang libclang-rt-14-dev
"

missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done

if [ -n "$missing" ]; then
    export DEBIAN_FRONTEND=noninteractive
    $SUDO apt-get update
    # shellcheck disable=SC2086
    $SUDO apt-get install -y --no-install-recommends $missing
fi
