#!/usr/bin/env bash
# Starts or stops the private PostgreSQL and MariaDB servers of the tests.
#   test-servers.sh start ENVFILE   data folders in a new temporary folder, Unix sockets there,
#                                   no TCP; writes the addresses and the test user's password to
#                                   ENVFILE (KEY=VALUE lines)
#   test-servers.sh stop ENVFILE    stops both and removes the folder
# PostgreSQL refuses to run as root: as root it runs as the user "nobody".
set -euo pipefail
action=$1 envfile=$2

stop() {
    [[ -f $envfile ]] || return 0
    # shellcheck disable=SC1090
    source "$envfile"
    [[ -n ${TS_SERVERS_DIR:-} && -d $TS_SERVERS_DIR ]] || { rm -f "$envfile"; return 0; }
    as_owner "$TS_PG_BIN/pg_ctl" -D "$TS_SERVERS_DIR/pg" -m immediate -w stop >/dev/null 2>&1 || true
    if [[ -f $TS_SERVERS_DIR/mariadb.pid ]]; then
        pid=$(cat "$TS_SERVERS_DIR/mariadb.pid")
        kill "$pid" 2>/dev/null || true
        for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
        kill -9 "$pid" 2>/dev/null || true
    fi
    rm -rf "$TS_SERVERS_DIR" "$envfile"
}

as_owner() {
    if [[ $(id -u) -eq 0 ]]; then runuser -u nobody -- "$@"; else "$@"; fi
}

if [[ $action == stop ]]; then
    TS_PG_BIN=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -1)
    stop
    exit 0
fi

stop # what a killed run left
dir=$(mktemp -d "${TMPDIR:-/tmp}/ts-servers.XXXXXX")
chmod 755 "$dir"
password=$(head -c 18 /dev/urandom | base64 | tr -dc 'A-Za-z0-9')
pgbin=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -1)
{
    echo "TS_SERVERS_DIR='$dir'"
    echo "TS_PG_BIN='$pgbin'"
    echo "TS_TEST_PASSWORD='$password'"
    echo "TS_PG_URL='postgresql://tsuser@/tsdb?host=$dir/pgsocket&port=55432'"
    echo "TS_PG_ADMIN_URL='postgresql://tsadmin@/tsdb?host=$dir/pgsocket&port=55432'"
    echo "TS_MARIADB_URL='mariadb://tsuser@localhost/tsdb?socket=$dir/mariadb.sock'"
    echo "TS_MARIADB_ADMIN_URL='mariadb://root@localhost/tsdb?socket=$dir/mariadb.sock'"
} >"$envfile"

# PostgreSQL: the administrator by the socket without a password, everybody else with one.
mkdir "$dir/pg" "$dir/pgsocket"
[[ $(id -u) -eq 0 ]] && chown nobody "$dir/pg" "$dir/pgsocket"
as_owner "$pgbin/initdb" -D "$dir/pg" -U tsadmin --auth=trust -E UTF8 --locale=C.UTF-8 >"$dir/initdb.log" 2>&1
printf 'local all tsadmin trust\nlocal all all scram-sha-256\n' >"$dir/pg/pg_hba.conf"
as_owner "$pgbin/pg_ctl" -D "$dir/pg" -l "$dir/pg/server.log" -w \
    -o "-c listen_addresses= -c unix_socket_directories=$dir/pgsocket -p 55432 -c fsync=off -c full_page_writes=off -c synchronous_commit=off" \
    start >/dev/null
"$pgbin/psql" -q -h "$dir/pgsocket" -p 55432 -U tsadmin -d postgres -v ON_ERROR_STOP=1 <<SQL
CREATE ROLE tsuser LOGIN PASSWORD '$password';
CREATE DATABASE tsdb OWNER tsuser;
SQL

# MariaDB: root by the socket's peer, the test user with a password.
me=$(id -un)
mariadb-install-db --no-defaults --datadir="$dir/mariadb" --user="$me" --auth-root-authentication-method=socket \
    --auth-root-socket-user="$me" --skip-test-db >"$dir/mariadb-install.log" 2>&1
mariadbd --no-defaults --datadir="$dir/mariadb" --socket="$dir/mariadb.sock" --skip-networking \
    --pid-file="$dir/mariadb.pid" --user="$me" --log-error="$dir/mariadb.err" \
    --innodb-buffer-pool-size=64M --innodb-flush-log-at-trx-commit=0 --skip-log-bin >/dev/null 2>&1 &
for _ in $(seq 300); do
    [[ -S $dir/mariadb.sock && -f $dir/mariadb.pid ]] && break
    sleep 0.1
done
mariadb --no-defaults -S "$dir/mariadb.sock" -u root <<SQL
CREATE DATABASE tsdb;
CREATE USER tsuser@localhost IDENTIFIED BY '$password';
GRANT ALL ON tsdb.* TO tsuser@localhost;
SQL
