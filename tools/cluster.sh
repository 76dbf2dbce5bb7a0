#!/usr/bin/env bash
# A three-node MariaDB Galera cluster on this machine, for trying Horalis on several servers:
# each node has its own data folder and ports, and nothing listens beyond 127.0.0.1.
#
#   cluster.sh start             starts the three nodes; the first time, creates them with the
#                                schema and the demo company and writes a working folder
#   cluster.sh stop              stops the three nodes cleanly (the first one last)
#   cluster.sh stop-node N       stops node N (1, 2 or 3) cleanly; the others go on
#   cluster.sh start-node N      starts node N again; it catches up with the others and joins
#   cluster.sh isolate N         cuts node N off from the others (it refuses statements)
#   cluster.sh rejoin N          lets node N reach the others again
#   cluster.sh status            what each node is doing
#
# Environment (defaults in brackets): HORALIS_CLUSTER_DIR [var/cluster], the client port of
# node 1 HORALIS_CLUSTER_PORT [3311], its replication port HORALIS_CLUSTER_GALERA_PORT [4567]
# and its incremental state transfer port HORALIS_CLUSTER_IST_PORT [4577]; nodes 2 and 3 take
# the next ports. HORALIS_DB_PASSWORD [horalis-local] is the password of the account horalis.
#
# The working folder DIR/trabajo holds a horalis.ini whose three servers are the three nodes.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

dir=${HORALIS_CLUSTER_DIR:-$root/var/cluster}
client_port=${HORALIS_CLUSTER_PORT:-3311}
galera_port=${HORALIS_CLUSTER_GALERA_PORT:-4567}
ist_port=${HORALIS_CLUSTER_IST_PORT:-4577}
export HORALIS_DB_PASSWORD=${HORALIS_DB_PASSWORD:-horalis-local}
provider=/usr/lib/galera/libgalera_smm.so
nodes=(1 2 3)

usage() {
  echo "usage: $(basename "$0") start|stop|status | stop-node|start-node|isolate|rejoin N" >&2
  exit 2
}

for port in "$client_port" "$galera_port" "$ist_port"; do
  [[ $port =~ ^[0-9]+$ ]] && ((port > 0 && port < 65534)) || { echo "invalid port: $port" >&2; exit 2; }
done
[[ -f $provider ]] || { echo "the Galera library is missing ($provider): install galera-4" >&2; exit 1; }
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)

node_dir() { echo "$dir/node$1"; }
node_port() { echo $((client_port + $1 - 1)); }
node_galera_port() { echo $((galera_port + $1 - 1)); }

# The settings that make a server a node of this cluster. Row-based replication and interleaved
# auto-increment locks are what Galera needs; wsrep_sync_wait=1 makes every read wait until the
# node has applied what the cluster committed before it, so that a punch stored through one node
# is seen at once through any other.
node_options() {
  local n=$1 members="" m
  for m in "${nodes[@]}"; do members+="${members:+,}127.0.0.1:$(node_galera_port "$m")"; done
  echo --wsrep-on=ON
  echo --wsrep-provider="$provider"
  echo --wsrep-cluster-name=horalis
  echo --wsrep-cluster-address="gcomm://$members"
  echo --wsrep-node-name="node$n"
  echo --wsrep-node-address="127.0.0.1:$(node_galera_port "$n")"
  echo --wsrep-node-incoming-address="127.0.0.1:$(node_port "$n")"
  echo --wsrep-provider-options="gmcast.listen_addr=tcp://127.0.0.1:$(node_galera_port "$n");ist.recv_addr=127.0.0.1:$((ist_port + n - 1));gcache.size=64M"
  # A node that joins gets what it missed from another node's cache (an incremental transfer,
  # announced through the state transfer program); a whole copy is never needed here (see
  # create). Both listen on the loopback only.
  echo --wsrep-sst-method=mariabackup
  echo --wsrep-sst-receive-address="127.0.0.1:$((ist_port + n + 9))"
  echo --wsrep-sync-wait=1
  echo --binlog-format=ROW
  echo --default-storage-engine=InnoDB
  echo --innodb-autoinc-lock-mode=2
}

server() {  # ACTION N [extra server options...]
  local action=$1 n=$2
  shift 2
  local options=()
  [[ $action == start ]] && mapfile -t options < <(node_options "$n")
  bash "$root/tools/db-server.sh" "$action" "$(node_dir "$n")" "$(node_port "$n")" "${options[@]}" "$@"
}

root_sql() {  # N, statements on standard input
  mariadb --no-defaults --protocol=socket --socket="$(node_dir "$1")/mysqld.sock" -uroot --batch --skip-column-names
}

running() { root_sql "$1" <<<"select 1" >/dev/null 2>&1; }

# Waits until node N takes statements again (in the primary component, caught up), or says why not.
wait_ready() {
  local state=""
  for _ in $(seq 1 120); do
    state=$(root_sql "$1" 2>/dev/null <<<"show status like 'wsrep_ready'") || state=""
    [[ $state == *ON ]] && return 0
    sleep 0.5
  done
  echo "node $1 did not rejoin the cluster within 60 seconds; see $(node_dir "$1")/mysqld.log" >&2
  exit 1
}

created() { [[ -d "$(node_dir 1)/data/mysql" ]]; }

# The node whose last stop leaves it holding every committed transaction: Galera marks it in
# grastate.dat when the cluster is stopped cleanly.
safe_to_bootstrap() {
  local n
  for n in "${nodes[@]}"; do
    if grep -qs '^safe_to_bootstrap: 1' "$(node_dir "$n")/data/grastate.dat"; then echo "$n"; return 0; fi
  done
  return 1
}

# The first start: node 1 makes a new cluster and gets the schema and the demo company, and its
# data folder, stopped cleanly, is the starting copy of the other two, which then join with
# nothing to transfer.
create() {
  echo "creating the cluster in $dir"
  server start 1 --wsrep-new-cluster
  local port
  port=$(node_port 1)
  sql() { MYSQL_PWD=$HORALIS_DB_PASSWORD mariadb --protocol=tcp -h 127.0.0.1 -P "$port" -u horalis --default-character-set=utf8mb4 "$@"; }
  sql -e "create database brelvo character set latin1"
  sql brelvo < "$root/src/db/schema.sql"
  sql brelvo < "$root/src/db/demo.sql"
  server stop 1
  local n
  for n in 2 3; do
    rm -rf "$(node_dir "$n")"
    mkdir -p "$(node_dir "$n")"
    cp -a "$(node_dir 1)/data" "$(node_dir "$n")/data"
    rm -f "$(node_dir "$n")/data/galera.cache"
  done
}

write_working_folder() {
  local work=$dir/trabajo
  mkdir -p "$work/temp" "$work/marcas"
  [[ -f $work/horalis.ini ]] && return 0
  (umask 077; cat > "$work/horalis.ini" <<INI
; Horalis sobre los tres nodos del cluster de prueba. Guarda claves: debe tener permisos 600.
[servidores]
local   = 127.0.0.1:$(node_port 1)
remoto1 = 127.0.0.1:$(node_port 2)
remoto2 = 127.0.0.1:$(node_port 3)

[base_de_datos]
usuario = horalis
clave = $HORALIS_DB_PASSWORD

[sistema]
usuario_desarrollador = admin
supervisor_permisos = admin
INI
  )
  cp -f "$root/build/demo/fonts.dat" "$work/fonts.dat" 2>/dev/null || true
}

start_all() {
  created || create
  local first n
  first=""
  for n in "${nodes[@]}"; do running "$n" && { first=$n; break; }; done
  if [[ -z $first ]]; then
    first=$(safe_to_bootstrap) || {
      echo "no node is marked safe to start the cluster from (a node stopped without shutting down):" >&2
      echo "see the section \"Several servers\" of README.md" >&2
      exit 1
    }
    server start "$first" --wsrep-new-cluster
  fi
  # The others join at the same time; each waits until it has caught up.
  local joining=() failed=0 pid
  for n in "${nodes[@]}"; do
    [[ $n == "$first" ]] && continue
    server start "$n" &
    joining+=("$!")
  done
  for pid in "${joining[@]}"; do wait "$pid" || failed=1; done
  ((failed == 0)) || { echo "a node did not join the cluster" >&2; exit 1; }
  write_working_folder
  echo "cluster running: nodes on 127.0.0.1 ports $(node_port 1), $(node_port 2), $(node_port 3); working folder $dir/trabajo"
}

stop_all() {
  local n
  for n in 3 2 1; do server stop "$n"; done
}

status_all() {
  local n state
  for n in "${nodes[@]}"; do
    if state=$(root_sql "$n" 2>/dev/null <<<"select concat(variable_value) from information_schema.global_status
               where variable_name in ('wsrep_cluster_status', 'wsrep_local_state_comment', 'wsrep_cluster_size')
               order by variable_name"); then
      echo "node $n (127.0.0.1:$(node_port "$n")): running;" $state
    else
      echo "node $n (127.0.0.1:$(node_port "$n")): stopped"
    fi
  done
}

# gmcast.isolate=1 makes Galera drop every link of the node to the others, as a broken network
# would; the node stays up, out of the cluster's primary component, which it knows a few
# seconds later.
isolate() {
  root_sql "$1" <<<"set global wsrep_provider_options = 'gmcast.isolate=1'"
  local state=""
  for _ in $(seq 1 120); do
    state=$(root_sql "$1" 2>/dev/null <<<"show status like 'wsrep_cluster_status'") || state=""
    [[ $state == *non-Primary ]] && return 0
    sleep 0.5
  done
  echo "node $1 still counts itself in the cluster after 60 seconds ($state)" >&2
  exit 1
}

rejoin() {
  root_sql "$1" <<<"set global wsrep_provider_options = 'gmcast.isolate=0'"
  wait_ready "$1"
}

[[ $# -ge 1 ]] || usage
case $1 in
  start | stop | status) [[ $# -eq 1 ]] || usage ;;
  stop-node | start-node | isolate | rejoin) [[ $# -eq 2 && $2 =~ ^[123]$ ]] || usage ;;
  *) usage ;;
esac
case $1 in
  start) start_all ;;
  stop) stop_all ;;
  status) status_all ;;
  stop-node) server stop "$2" ;;
  start-node) server start "$2" ;;
  isolate) isolate "$2" ;;
  rejoin) rejoin "$2" ;;
esac
