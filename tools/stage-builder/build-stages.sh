#!/bin/sh
# Builds every stage file that has a text source in assets/stages/ into a
# data folder: stages.txt -> dsmap.bin, NAME.pxm.txt / NAME.pxa.txt /
# NAME.pxe.txt -> Stage/NAME.pxm / .pxa / .pxe.
#
#   build-stages.sh STAGE_BUILDER [SOURCE_DIR [DATA_DIR]]
# defaults: assets/stages and game/data of this checkout.
set -e
root="$(cd "$(dirname "$0")/../.." && pwd)"
builder="$1"
sources="${2:-$root/assets/stages}"
data="${3:-$root/game/data}"
[ -x "$builder" ] || { echo "usage: build-stages.sh STAGE_BUILDER [SOURCE_DIR [DATA_DIR]]" >&2; exit 2; }
mkdir -p "$data/Stage"
"$builder" table "$sources/stages.txt" -o "$data/dsmap.bin"
for source in "$sources"/*.pxm.txt "$sources"/*.pxa.txt "$sources"/*.pxe.txt; do
    [ -e "$source" ] || continue
    name=$(basename "$source" .txt)
    "$builder" map "$source" -o "$data/Stage/$name"
done
