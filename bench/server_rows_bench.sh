#!/usr/bin/env bash
# A million rows from each private test server through `tablescope --query` (the server-side
# cursor read in blocks): time and peak memory of the whole process. Then copies into each server:
# the sample database by `tablescope --export-server`, and a million generated rows.
#   server_rows_bench.sh <tablescope program> <Access sample> <server_copy_bench program>
set -euo pipefail
tablescope=$(realpath "$1")
northwind=$(realpath "$2")
copybench=$(realpath "$3")
here=$(dirname "$(realpath "$0")")
bash "$here/../scripts/install-deps.sh" --bench

envfile=$(mktemp -u "${TMPDIR:-/tmp}/ts-bench-servers.XXXXXX.env")
trap 'bash "$here/../scripts/test-servers.sh" stop "$envfile"' EXIT
bash "$here/../scripts/test-servers.sh" start "$envfile"
# shellcheck disable=SC1090
source "$envfile"

run() { # name url sql
    local out
    out=$( { /usr/bin/time -f "$1: %e s, peak memory %M KB" "$tablescope" --query "$3" "$2" | wc -l; } 2>&1)
    grep "peak memory" <<<"$out"
    grep -qx 1000001 <<<"$out" || { echo "$1: not a million rows" >&2; exit 1; }
}
export PGPASSWORD=$TS_TEST_PASSWORD MYSQL_PWD=$TS_TEST_PASSWORD
echo "A million rows of two columns as CSV:"
run PostgreSQL "$TS_PG_URL" "SELECT i, md5(i::text) AS h FROM generate_series(1, 1000000) AS g(i)"
run MariaDB "$TS_MARIADB_URL" "SELECT seq AS i, md5(seq) AS h FROM seq_1_to_1000000"

# The sample database copied into each server's empty database, read anew from the file: the
# whole process, and the rows it copied per second.
copy() { # name url count-sql
    local seconds rows
    seconds=$( { /usr/bin/time -f "%e" "$tablescope" --no-cache --export-server "$northwind" "$2" >/dev/null; } 2>&1 | tail -1)
    rows=0
    while IFS= read -r table; do
        table=${table%$'\r'}
        rows=$((rows + $("$tablescope" --query "SELECT count(*) FROM \"$table\"" "$2" | tail -1 | tr -d '\r')))
    done < <("$tablescope" --query "$3" "$2" | tail -n +2)
    echo "$1: $(basename "$northwind") copied in $seconds s, $rows rows, $(awk -v r="$rows" -v s="$seconds" 'BEGIN { printf "%d", r / s }') rows per second"
}
echo "The sample database copied into each server (--export-server):"
copy PostgreSQL "$TS_PG_URL" "SELECT table_name FROM information_schema.tables WHERE table_schema = current_schema()"
copy MariaDB "$TS_MARIADB_URL" "SELECT table_name FROM information_schema.tables WHERE table_schema = DATABASE()"
echo "Generated rows written into each server (COPY; batched INSERTs):"
"$copybench" "$TS_PG_URL" 1000000
"$copybench" "$TS_MARIADB_URL" 1000000
