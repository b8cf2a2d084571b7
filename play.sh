#!/bin/sh
# Builds Quillhaven (installing the Debian packages it needs when they are
# missing) and runs the game in game/.
set -e
cd "$(dirname "$0")"
./tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target quillhaven -j"$(nproc)"
cd game
exec ../build/quillhaven
