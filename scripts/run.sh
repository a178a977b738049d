#!/usr/bin/env bash
# Installs what is missing, builds a release build and starts the program from its own
# folder, where it finds its "Translations".
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
build=${ORVALIS_BUILD_DIR:-build/release}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVALIS_BUILD_TESTS=OFF -DORVALIS_BUILD_BENCH=OFF
cmake --build "$build" --target orvalis
cd "$build/bin"
exec ./orvalis "$@"
