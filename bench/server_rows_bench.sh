#!/usr/bin/env bash
# A million rows from each private test server through `tablescope --query` (the server-side
# cursor read in blocks): time and peak memory of the whole process.
#   server_rows_bench.sh <tablescope program>
set -euo pipefail
tablescope=$(realpath "$1")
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
