#!/usr/bin/env bash
# Installs what is missing, builds a release build and starts the program on a SQLite database
# in the data folder (created from the shipped schema on the first run).
set -euo pipefail
cd "$(dirname "$0")/.."
top=$(pwd)
bash scripts/install-deps.sh
build=${ORVALIS_BUILD_DIR:-build/release}
# Configured only when the build folder has no cache yet or a build file changed since; the
# build itself is incremental.
changed=""
if [ -f "$build/CMakeCache.txt" ]; then
    changed=$(find . \( -path ./build -o -path ./.git -o -path "./$build" \) -prune -o \
        \( -name CMakeLists.txt -o -name '*.cmake' \) -newer "$build/CMakeCache.txt" -print -quit)
fi
if [ ! -f "$build/CMakeCache.txt" ] || [ -n "$changed" ]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVALIS_BUILD_TESTS=OFF -DORVALIS_BUILD_BENCH=OFF
    touch "$build/CMakeCache.txt"
fi
cmake --build "$build" --target orvalis

# With no database remembered yet, remember one in the data folder.
data="${ORVALIS_DATA_HOME:-${XDG_DATA_HOME:-$HOME/.local/share}}/Halvern/Orvalis V2"
settings="${ORVALIS_CONFIG_HOME:-${XDG_CONFIG_HOME:-$HOME/.config}}/Halvern/Orvalis V2.conf"
database="$data/Databases/orvalis.db"
if ! grep -q '^\[db\]' "$settings" 2>/dev/null; then
    mkdir -p "$data/Databases" "$(dirname "$settings")"
    if [ ! -e "$database" ]; then
        sqlite3 "$database.new" < "$top/Schemas/schema.sqlite.sql"
        mv "$database.new" "$database"
    fi
    printf '\n[db]\ncurrent\\type=0\ncurrent\\fileName=%s\n' "$database" >> "$settings"
fi

cd "$build/bin"
exec ./orvalis "$@"
