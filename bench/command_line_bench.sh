#!/usr/bin/env bash
# Whole processes on Northwind.mdb (the largest Access file at hand; no program here writes Access
# files, so no larger one can be made), side by side with the usual route through mdbtools'
# programs and sqlite3: a query with a three-table join, GROUP BY and ORDER BY, and the export of
# the whole database to a new SQLite file, each with the cache of converted files empty (cold) and
# filled by an earlier run (warm); and the reader alone reading the catalog, beside a query that
# loads one small table.
#   command_line_bench.sh <tablescope program> <Access file> <reader program>
set -euo pipefail
tablescope=$1
mdb=$(realpath "$2")
loader=$3
here=$(dirname "$(realpath "$0")")
bash "$here/../scripts/install-deps.sh" --bench

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
# A private cache, emptied before each cold run.
export XDG_CACHE_HOME=$work/cache XDG_CONFIG_HOME=$work/config

access_sql='SELECT c.CategoryName, Count(*) AS Lines, Sum(d.Quantity * d.UnitPrice) AS Total '\
'FROM ([Order Details] AS d INNER JOIN Products AS p ON d.ProductID = p.ProductID) '\
'INNER JOIN Categories AS c ON p.CategoryID = c.CategoryID '\
'GROUP BY c.CategoryName ORDER BY Sum(d.Quantity * d.UnitPrice) DESC'
sqlite_sql='SELECT c.CategoryName, count(*) AS Lines, sum(d.Quantity * d.UnitPrice) AS Total
FROM "Order Details" AS d JOIN Products AS p ON d.ProductID = p.ProductID
JOIN Categories AS c ON p.CategoryID = c.CategoryID
GROUP BY c.CategoryName ORDER BY Total DESC;'
printf '%s' "$sqlite_sql" >query.sqlite.sql
[[ $("$tablescope" --query "$access_sql" "$mdb" | wc -l) -eq 9 ]] || { echo "the query failed" >&2; exit 1; }

# The usual route: the schema and INSERT statements of the tables into sqlite3, in one transaction.
cat >usual-export.sh <<'SH'
#!/usr/bin/env bash
# usual-export.sh <Access file> <SQLite file> [tables...]; all tables when none are named.
mdb=$1 out=$2
shift 2
tables=("$@")
[[ ${#tables[@]} -gt 0 ]] || mapfile -t tables < <(mdb-tables -1 "$mdb")
{
    mdb-schema "$mdb" sqlite
    echo 'BEGIN;'
    for t in "${tables[@]}"; do
        mdb-export -I sqlite -q "'" -X "'" -b hex -D '%Y-%m-%d %H:%M:%S' "$mdb" "$t"
    done
    echo 'COMMIT;'
} | sqlite3 "$out"
SH
cat >usual-query.sh <<'SH'
#!/usr/bin/env bash
# usual-query.sh <Access file>: the three tables into a new SQLite file, then the query.
rm -f usual-query.db
bash usual-export.sh "$1" usual-query.db "Order Details" Products Categories
sqlite3 -csv -header usual-query.db <query.sqlite.sql
SH

# Both sides run without a shell in between; the usual route's bash is part of that route.
runs=(--shell=none --warmup 3 --min-runs 20 --style basic)
hyperfine "${runs[@]}" --export-json query.json \
    --prepare "rm -rf $XDG_CACHE_HOME" --prepare true --prepare true \
    -n "tablescope --query, cold" -n "tablescope --query, warm" -n "mdb-schema + mdb-export + sqlite3, then the query" \
    "'$tablescope' --query '$access_sql' '$mdb'" "'$tablescope' --query '$access_sql' '$mdb'" \
    "bash usual-query.sh '$mdb'"
hyperfine "${runs[@]}" --export-json export.json \
    --prepare "rm -rf $XDG_CACHE_HOME out.sqlite" --prepare "rm -f out.sqlite" --prepare "rm -f usual.db" \
    -n "tablescope --export-sqlite, cold" -n "tablescope --export-sqlite, warm" -n "mdb-schema + mdb-export | sqlite3" \
    "'$tablescope' --export-sqlite '$mdb' out.sqlite" "'$tablescope' --export-sqlite '$mdb' out.sqlite" \
    "bash usual-export.sh '$mdb' usual.db"

hyperfine "${runs[@]}" -n "reader: catalog only" -n "tablescope --no-cache --query on one small table" \
    "'$loader' serve '$mdb' /dev/null" "'$tablescope' --no-cache --query 'SELECT Count(*) FROM Shippers' '$mdb'"

python3 - <<'PY'
import json
for name, goals in (("query", (4, 10)), ("export", (None, None))):
    cold, warm, usual = (r["mean"] * 1000 for r in json.load(open(name + ".json"))["results"])
    for kind, ours, goal in (("cold", cold, goals[0]), ("warm", warm, goals[1])):
        aim = f" (aim {goal}x)" if goal else ""
        print(f"{name} {kind}: tablescope {ours:.1f} ms, usual route {usual:.1f} ms, {usual / ours:.1f}x faster{aim}")
PY
