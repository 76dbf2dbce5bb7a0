#!/usr/bin/env bash
# A private MariaDB server for tests and the demo: its own data folder, loopback only.
#
#   db-server.sh start|stop|status DATADIR PORT [SERVER_OPTION...]
#
# start   creates the data folder on first use, starts the server on 127.0.0.1:PORT with its
#         socket, pid file and log inside DATADIR, waits until it answers (a cluster node: until
#         it has joined its cluster and is ready for statements) and makes sure the account
#         horalis@127.0.0.1 and horalis@localhost exists with the password of
#         HORALIS_DB_PASSWORD (default "horalis-local"). Starting a running server is fine.
#         SERVER_OPTIONs go to mariadbd as they stand (tools/cluster.sh gives the cluster's).
# stop    shuts the server down cleanly.
# status  says whether it runs; exit status 0 when it does, 3 when it does not.
set -euo pipefail

usage() {
  echo "usage: $(basename "$0") start|stop|status DATADIR PORT" >&2
  exit 2
}

[[ $# -ge 3 ]] || usage
action=$1
port=$3
server_options=("${@:4}")
[[ $port =~ ^[0-9]+$ ]] && ((port > 0 && port < 65536)) || { echo "invalid port: $port" >&2; exit 2; }
mkdir -p "$2"
datadir=$(cd "$2" && pwd)

socket=$datadir/mysqld.sock
pidfile=$datadir/mysqld.pid
logfile=$datadir/mysqld.log
data=$datadir/data

# A Unix socket path is limited to 107 bytes; say so instead of failing obscurely.
if ((${#socket} > 107)); then
  echo "data folder path too long for a socket: $socket" >&2
  exit 2
fi

server_pid() {
  [[ -s $pidfile ]] || return 1
  local pid
  pid=$(<"$pidfile")
  [[ $pid =~ ^[0-9]+$ ]] && kill -0 "$pid" 2>/dev/null && echo "$pid"
}

answers() {
  mariadb-admin --no-defaults --protocol=socket --socket="$socket" -uroot ping >/dev/null 2>&1
}

# A cluster node answers before it has joined and caught up, and refuses statements until then;
# a server outside any cluster is ready once it answers.
ready() {
  answers || return 1
  local state
  state=$(mariadb --no-defaults --protocol=socket --socket="$socket" -uroot --batch --skip-column-names \
    -e "select if(@@wsrep_on, (select variable_value from information_schema.global_status
                               where variable_name = 'wsrep_ready'), 'ON')" 2>/dev/null) || return 1
  [[ $state == ON ]]
}

root_sql() {
  mariadb --no-defaults --protocol=socket --socket="$socket" -uroot --batch
}

# Doubles backslashes and escapes quotes so that the password is one SQL text literal.
sql_literal() {
  local s=$1
  s=${s//\\/\\\\}
  s=${s//\'/\\\'}
  printf "'%s'" "$s"
}

# Whether the account logs in already: then nothing is written, which matters on a cluster node,
# whose every write goes to the whole cluster.
account_works() {
  MYSQL_PWD=${HORALIS_DB_PASSWORD:-horalis-local} mariadb --no-defaults --protocol=tcp -h 127.0.0.1 \
    -P "$port" -u horalis --batch -e "select 1" >/dev/null 2>&1
}

ensure_account() {
  account_works && return 0
  local password
  password=$(sql_literal "${HORALIS_DB_PASSWORD:-horalis-local}")
  # Sent on standard input so that the password never shows in a process list.
  root_sql <<SQL
CREATE USER IF NOT EXISTS 'horalis'@'127.0.0.1' IDENTIFIED BY $password;
CREATE USER IF NOT EXISTS 'horalis'@'localhost' IDENTIFIED BY $password;
ALTER USER 'horalis'@'127.0.0.1' IDENTIFIED BY $password;
ALTER USER 'horalis'@'localhost' IDENTIFIED BY $password;
GRANT ALL PRIVILEGES ON *.* TO 'horalis'@'127.0.0.1';
GRANT ALL PRIVILEGES ON *.* TO 'horalis'@'localhost';
SQL
}

install_once() {
  [[ -d $data/mysql ]] && return 0
  echo "creating data folder $data"
  mariadb-install-db --no-defaults --datadir="$data" --user=root \
    --auth-root-authentication-method=socket --skip-test-db >"$datadir/install.log" 2>&1 || {
    echo "mariadb-install-db failed; see $datadir/install.log" >&2
    tail -n 20 "$datadir/install.log" >&2
    exit 1
  }
}

start() {
  if server_pid >/dev/null && ready; then
    echo "server already running on 127.0.0.1:$port ($datadir)"
    ensure_account
    return 0
  fi
  install_once
  rm -f "$pidfile"
  setsid mariadbd --no-defaults --user=root --datadir="$data" --socket="$socket" \
    --pid-file="$pidfile" --port="$port" --bind-address=127.0.0.1 --skip-name-resolve \
    --log-error="$logfile" "${server_options[@]}" </dev/null >/dev/null 2>&1 &
  local launched=$!
  for _ in $(seq 1 120); do
    if ready; then
      ensure_account
      echo "server running on 127.0.0.1:$port ($datadir)"
      return 0
    fi
    if ! kill -0 "$launched" 2>/dev/null; then
      break
    fi
    sleep 0.5
  done
  echo "server did not start; last lines of $logfile:" >&2
  tail -n 20 "$logfile" >&2 || true
  exit 1
}

stop() {
  local pid
  if ! pid=$(server_pid); then
    echo "server not running ($datadir)"
    return 0
  fi
  # A cluster node that is stuck joining may never answer the request: then the signal asks.
  timeout 30 mariadb-admin --no-defaults --protocol=socket --socket="$socket" -uroot shutdown 2>/dev/null ||
    kill "$pid" 2>/dev/null || true
  for _ in $(seq 1 120); do
    kill -0 "$pid" 2>/dev/null || { echo "server stopped ($datadir)"; return 0; }
    sleep 0.5
  done
  # Whoever stops it (a test's clean-up) must not find it still running.
  kill -KILL "$pid" 2>/dev/null || true
  echo "server (pid $pid) did not stop within a minute and was killed; see $logfile" >&2
  exit 1
}

status() {
  if server_pid >/dev/null && ready; then
    echo "server running on 127.0.0.1:$port ($datadir)"
  else
    echo "server not running ($datadir)"
    exit 3
  fi
}

case $action in
  start) start ;;
  stop) stop ;;
  status) status ;;
  *) usage ;;
esac
