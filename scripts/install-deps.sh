#!/usr/bin/env bash
# Installs the Debian packages the suite builds and tests with; with --bench also the programs the
# benchmarks compare with or measure by, with --screenshots those that make the README's pictures. Does nothing when all are present.
set -euo pipefail

packages=(
    cmake ninja-build g++ ccache
    qt6-base-dev qt6-qpa-plugins
    libqscintilla2-qt6-dev
    mdbtools-dev
    libsqlite3-dev libsqlitecpp-dev
    libpq-dev libmariadb-dev postgresql mariadb-server
    libgtest-dev libgmock-dev libbenchmark-dev
    desktop-file-utils dpkg-dev
)
[[ ${1:-} == --bench ]] && packages+=(mdbtools sqlite3 hyperfine python3 time)
[[ ${1:-} == --screenshots ]] && packages+=(xvfb xdotool imagemagick)

missing=()
for p in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
