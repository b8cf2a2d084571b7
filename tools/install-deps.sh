#!/bin/sh
# Installs the Debian packages Quillhaven needs to build, run and test,
# skipping the ones that are already present.
set -e

PACKAGES="cmake g++ make pkg-config clang libclang-rt-14-dev
liballegro4-dev libloadpng4-dev libpng-dev libfreetype-dev libxmp-dev libx11-dev
fonts-dejavu-core libgtest-dev libbenchmark-dev libpugixml-dev tiled
xvfb xauth xfonts-base xdotool imagemagick x11-utils procps"

missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done
[ -z "$missing" ] && exit 0

echo "Installing:$missing"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
# shellcheck disable=SC2086
$SUDO apt-get install -y -qq --no-install-recommends $missing
