#!/usr/bin/env bash
# Installs the Debian 12 packages the program and its tests need; does nothing when all are present.
set -euo pipefail
packages=(
    build-essential cmake ninja-build ccache pkg-config lld
    qtbase5-dev qttools5-dev qttools5-dev-tools libqt5serialport5-dev libqt5sql5-sqlite libqt5sql5-odbc
    libqwt-qt5-dev qt5keychain-dev libssl-dev sqlite3 libsqlite3-dev poppler-utils unixodbc
    xvfb openbox libxcb1-dev fonts-liberation2 fonts-dejavu-core dbus-daemon
)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
