#!/usr/bin/env bash
# Whole runs of tablescope --query on damaged copies of the fixtures: the exit status, the lines
# on standard error, the wall-clock time and the peak memory of the run (the program or its
# reader, whichever is larger). No run may take longer than the reader's catalog limit plus a
# second (none of the copies needs the table limit).
#   damaged_files_bench.sh <tablescope program> <make_damaged_copies program> <fixture folder>
set -euo pipefail
tablescope=$1
make_copies=$2
fixtures=$(realpath "$3")
here=$(dirname "$(realpath "$0")")
bash "$here/../scripts/install-deps.sh" --bench

limit_seconds=11 # the catalog limit of 10 s and one second
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

printf '%-28s %-14s %6s %8s %9s %10s\n' copy table status stderr seconds "peak MB"
over=0
while IFS=$'\t' read -r file table; do
    /usr/bin/time -q -f '%e %M' -o "$work/time" \
        "$tablescope" --query "SELECT Count(*) FROM [$table]" "$file" >/dev/null 2>"$work/err" && status=0 || status=$?
    read -r seconds kilobytes <"$work/time"
    verdict=""
    if awk -v s="$seconds" -v l="$limit_seconds" 'BEGIN { exit !(s > l) }'; then
        verdict="  over the limit of $limit_seconds s"
        over=1
    fi
    printf '%-28s %-14s %6s %8s %9s %10s%s\n' "$(basename "$file")" "$table" "$status" \
        "$(wc -l <"$work/err")" "$seconds" "$((kilobytes / 1024))" "$verdict"
done < <("$make_copies" "$fixtures" "$work")
exit $over
