#!/usr/bin/env bash
# Installs what is missing, builds the test build with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs the whole suite with CTest.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
build=${ORVALIS_BUILD_DIR:-build/test}
jobs=$(nproc)
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORVALIS_SANITIZE=ON -DORVALIS_SHARED_LIBS=ON
cmake --build "$build" -j "$jobs"
cd "$build"
# Many tests spend most of their time waiting (for another process holding the database, for the
# program's wait on it to run out, for a window manager), so twice as many run as there are cores.
ctest --output-on-failure -j "$((jobs * 2))" --timeout 600
