#!/bin/bash
# The bash completion of tablescope: options, the formats after --format, files and server
# addresses where a database goes, and the window's two options only.
set -euo pipefail
completion=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
touch orders.mdb other.accdb
source "$completion"

# complete <command line>: what completing its last word offers, sorted, one line.
complete_line() {
    read -ra COMP_WORDS <<<"$1"
    [[ $1 == *" " ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _tablescope
    printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' '
}

expect() {
    local got
    got=$(complete_line "$1")
    [[ $got == "$2" ]] || { echo "completing '$1': got '$got', expected '$2'"; exit 1; }
}

expect "tablescope --fo" "--force --format "
expect "tablescope --format " "csv json tsv "
expect "tablescope --query " " "
expect "tablescope --query x o" "orders.mdb other.accdb "
expect "tablescope --query x post" "postgresql:// "
expect "tablescope m" "mariadb:// mysql:// "
expect "tablescope-window --" "--help --version "
expect "tablescope-window post" " "
echo "completion: ok"
