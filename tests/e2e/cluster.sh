#!/usr/bin/env bash
# Horalis on a three-node Galera cluster started with tools/cluster.sh (its own data folders
# under var/cluster-test, its own ports): the program logged in on node 1, the clock's file
# imported on node 2, punches entered by hand on node 3, and the listing on node 1 byte for byte
# the one a single server with the same data gives; node 2 stopped in the middle of an import
# that then finishes on another node with every punch stored once, while the log-in on node 2
# fails and another node serves; node 3 cut off from the others; two workstations storing the
# same shift assignment on two nodes at once. The cluster is stopped at the end, also on failure.
#   cluster.sh HORALIS HORALISCTL CLUSTER_CHECKS REPO_ROOT
set -euo pipefail
horalis=$1
ctl=$2
checks=$3
root=$4
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
suite=cluster

# Ports of their own, so that a cluster started by hand (tools/cluster.sh's defaults) and the
# private test server can run beside this one.
export HORALIS_CLUSTER_DIR=$root/var/cluster-test
export HORALIS_CLUSTER_PORT=${HORALIS_TEST_CLUSTER_PORT:-3321}
export HORALIS_CLUSTER_GALERA_PORT=${HORALIS_TEST_CLUSTER_GALERA_PORT:-4667}
export HORALIS_CLUSTER_IST_PORT=${HORALIS_TEST_CLUSTER_IST_PORT:-4677}
export HORALIS_DB_PASSWORD=$HORALIS_TEST_DB_PASSWORD
cluster() { bash "$root/tools/cluster.sh" "$@"; }
port_of() { echo $((HORALIS_CLUSTER_PORT + $1 - 1)); }
node_sql() {  # N, client arguments
  local n=$1; shift
  MYSQL_PWD=$HORALIS_DB_PASSWORD mariadb --protocol=tcp -h 127.0.0.1 -P "$(port_of "$n")" -u horalis -N brelvo "$@"
}

scratch=$(mktemp -d)
sessions=()
cleanup() {
  local s
  for s in "${sessions[@]}"; do tmux kill-session -t "$s" 2>/dev/null || true; done
  cluster stop >/dev/null 2>&1 || echo "the test cluster could not be stopped; see $HORALIS_CLUSTER_DIR" >&2
  rm -rf "$scratch"
}
trap cleanup EXIT
# What an interrupted earlier run may have left.
cluster stop >/dev/null 2>&1 || true
rm -rf "$HORALIS_CLUSTER_DIR"
cluster start >"$scratch/start.log" 2>&1 || { tail -n 30 "$scratch/start.log" >&2; fail "the cluster did not start"; }
pass
work=$HORALIS_CLUSTER_DIR/trabajo

# run_ctl STATUS FOLDER ARGUMENTS...: horalisctl in FOLDER, its output in $scratch/out and err.
run_ctl() {
  local want=$1 folder=$2; shift 2
  set +e
  (cd "$folder" && HORALIS_CLAVE=admin1 "$ctl" "$@" >"$scratch/out" 2>"$scratch/err" </dev/null)
  local got=$?
  set -e
  check "horalisctl $* ended with $got, expected $want: $(cat "$scratch/out" "$scratch/err")" [ "$got" = "$want" ]
}
has() { check "$1 lacks \"$2\": $(cat "$scratch/$1")" grep -qF -- "$2" "$scratch/$1"; }
punch_count() {  # NODE CLOCK_CODE: stored punches, and distinct ones
  node_sql "$1" -e "select concat(count(*), ' ', count(distinct fecha, hora)) from marcas_reloj where rut = '$2'"
}

# run_checks FILTER: the checks of cluster_checks that the nodes' present state calls for.
export HORALIS_CLUSTER_NODES="127.0.0.1:$(port_of 1),127.0.0.1:$(port_of 2),127.0.0.1:$(port_of 3)"
export HORALIS_CLUSTER_USER=horalis HORALIS_CLUSTER_PASSWORD=$HORALIS_DB_PASSWORD
run_checks() {
  if "$checks" --gtest_filter="$1" >"$scratch/checks.log" 2>&1; then pass; return 0; fi
  cat "$scratch/checks.log" >&2
  fail "the checks $1 failed"
}

# Waits until the program of this session has ended (its shell sleeps); another session's
# program may still run.
program_ended() {
  for _ in $(seq 1 300); do
    if [ "$(tmux display-message -p -t "$session" '#{pane_current_command}')" = sleep ]; then pass; return 0; fi
    sleep 0.1
  done
  fail "the program of $session did not end"
}
# open_horalis NAME DOWNS USER PASSWORD: horalis in the cluster's working folder, logging in on the
# connection DOWNS entries below "Conección Local".
open_horalis() {
  session="cluster-$1-$$"
  sessions+=("$session")
  tmux new-session -d -s "$session" -x 100 -y 36 -c "$work" "'$horalis'; sleep 30"
  wait_for "Conección Local"
  for _ in $(seq 1 "$2"); do keys Down; done
  keys Enter
  wait_for "Usuario :"
  type_text "$3"; keys Enter; type_text "$4"; keys Enter
}

# Logged in on node 1, where it stays while the others are stopped and cut off.
open_horalis node1 0 admin admin1
wait_for "Seleccione opción   -   [Escape] Salir"
node1_session=$session

# The clock's file imported on node 2: a night for Rojas Vergara (17734011).
code=$(node_sql 1 -e "select concat(right(rut, 2), lpad(codi_oper, 6, '0')) from operario where rut = '17734011'")
check "no clock code for 17734011: \"$code\"" [ ${#code} = 8 ]
printf '0001%s 15/12/2026 21:57 IN\r\n0001%s 16/12/2026 06:03 OU\r\n' "$code" "$code" > "$scratch/night.dat"
cp "$scratch/night.dat" "$work/marcas/adam.dat"
run_ctl 0 "$work" importar --usuario admin --servidor remoto1
has out "Se han registrado 2 marcas de reloj"

# Punches entered by hand on node 3, by the supervisor in the punch list.
open_horalis node3 2 supervisor super1
wait_for "[Enter]Buscar/Opciones  [F5]Listado presencial"
enter_night_by_hand
leave_to_exit
program_ended

# The listing on node 1 is the one a single server with the same data writes.
run_ctl 0 "$work" listado --usuario admin --rut 17734011 --desde 14/12/2026 --hasta 16/12/2026 --salida "$scratch/cluster.txt"
check "the cluster's listing lacks the imported punch" grep -qF "21:57" "$scratch/cluster.txt"
check "the cluster's listing lacks the punch entered by hand" grep -qF "21:58" "$scratch/cluster.txt"
load_demo_database "$root"
mkdir "$scratch/single" "$scratch/single/marcas"
write_settings "$scratch/single"
cp "$scratch/night.dat" "$scratch/single/marcas/adam.dat"
run_ctl 0 "$scratch/single" importar --usuario admin
node_sql 1 -e "select concat_ws(',', quote(rut), quote(fecha), quote(hora), quote(tipo), l_original, l_almuerzo)
               from marcas_reloj where rut = '$code' and not l_original" > "$scratch/by_hand"
check "the punches entered by hand on node 3 are not all on node 1: $(cat "$scratch/by_hand")" \
  [ "$(wc -l < "$scratch/by_hand")" = 4 ]
while read -r row; do
  sql brelvo -e "insert into marcas_reloj (rut, fecha, hora, tipo, l_original, l_almuerzo) values ($row)"
done < "$scratch/by_hand"
run_ctl 0 "$scratch/single" listado --usuario admin --rut 17734011 --desde 14/12/2026 --hasta 16/12/2026 --salida "$scratch/single.txt"
check "the cluster's listing differs from the single server's" cmp -s "$scratch/cluster.txt" "$scratch/single.txt"

# Node 2 stops in the middle of an import: the importer is held once its first batch is stored,
# the node shut down under it, and it goes on to find the server gone. Three batches' worth of
# lines, so that the stop falls between two of them.
lines=30000
awk -v lines=$lines 'BEGIN { for (i = 0; i < lines; i++) { d = 1 + int(i / 1440); m = i % 1440;
             printf "0001%s %02d/01/2027 %02d:%02d IN\r\n", "97000001", d, int(m / 60), m % 60 } }' > "$work/marcas/adam.dat"
(cd "$work" && HORALIS_CLAVE=admin1 exec "$ctl" importar --usuario admin --servidor remoto1 >"$scratch/out" 2>"$scratch/err" </dev/null) &
importer=$!
stored=0
for _ in $(seq 1 600); do
  stored=$(node_sql 1 -e "select count(*) from marcas_reloj where rut = '97000001'")
  [ "$stored" -ge 100 ] && break
  sleep 0.1
done
kill -STOP "$importer" 2>/dev/null || true
stored=$(node_sql 1 -e "select count(*) from marcas_reloj where rut = '97000001'")
check "the import had stored $stored of $lines punches when node 2 was to stop" [ "$stored" -ge 100 -a "$stored" -lt $lines ]
cluster stop-node 2 >/dev/null
kill -CONT "$importer"
set +e; wait "$importer"; status=$?; set -e
check "the import on the stopped node ended with $status: $(cat "$scratch/err")" [ "$status" = 1 ]
has err "horalisctl: Error: "
check "the stopped import did not keep its file: $(ls "$work/marcas")" [ -e "$work/marcas/marcas_en_proceso.dat" ]

# The next import goes to whichever server answers: settings whose first server is the stopped
# node send it on to node 3, where it finishes the file.
cp "$work/horalis.ini" "$scratch/horalis.ini"
sed -e "s/^local .*/local = 127.0.0.1:$(port_of 2)/" -e "s/^remoto1 .*/remoto1 = 127.0.0.1:$(port_of 3)/" \
  -e "s/^remoto2 .*/remoto2 = 127.0.0.1:$(port_of 1)/" "$scratch/horalis.ini" > "$work/horalis.ini"
run_ctl 0 "$work" importar --usuario admin --servidor auto
cp "$scratch/horalis.ini" "$work/horalis.ini"
has err "No se puede conectar con servidor local (127.0.0.1:$(port_of 2))"
has err "horalisctl: servidor remoto1 (127.0.0.1:$(port_of 3))"
has out "Se han registrado $lines marcas de reloj"
for n in 1 3; do
  check "node $n holds $(punch_count $n 97000001) of the $lines punches (stored, distinct)" [ "$(punch_count $n 97000001)" = "$lines $lines" ]
done

# Logging in on the stopped node shows the connection's error; the next log-in on another node works.
open_horalis node2 1 admin admin1
wait_for "No se puede conectar con servidor"
wait_for "ERROR==>Can't connect to server"
keys Escape
wait_for "Conección Local"
keys Up Enter
wait_for "Usuario :"
type_text admin; keys Enter; type_text admin1; keys Enter
wait_for "Seleccione opción   -   [Escape] Salir"
keys Escape
wait_for "Desea salir del sistema"
keys s
program_ended

# Node 2 back: it catches up, and the three punch tables are the same.
cluster start-node 2 >"$scratch/start.log" 2>&1 || { tail -n 30 "$scratch/start.log" >&2; fail "node 2 did not rejoin"; }
sums=$(for n in 1 2 3; do node_sql "$n" -e "checksum table marcas_reloj" | cut -f2; done | sort -u)
check "the punch tables of the three nodes differ: $sums" [ "$(echo "$sums" | wc -l)" = 1 ]

# Node 3 cut off from the others refuses every statement: the import there says the server's
# text and keeps its file; once the node is back the same import stores the punch once.
cluster isolate 3 >/dev/null
printf '0001%s 02/02/2027 08:00 IN\r\n' 96000001 > "$work/marcas/adam.dat"
run_ctl 1 "$work" importar --usuario admin --servidor remoto2
has err "WSREP has not yet prepared node for application use"
check "the refused import moved its file: $(ls "$work/marcas")" [ -e "$work/marcas/adam.dat" ]
run_checks 'IsolatedNode.*'
cluster rejoin 3 >/dev/null
run_ctl 0 "$work" importar --usuario admin --servidor remoto2
has out "Se han registrado 1 marcas de reloj"
check "node 1 holds $(punch_count 1 96000001) of the punch of node 3 (stored, distinct)" [ "$(punch_count 1 96000001)" = "1 1" ]

# Two workstations on two nodes store the same shift assignment at once.
run_checks 'ShiftAssignment.*'
# ... and punches of one employee at once: one chain of seals holds them all.
run_checks 'SealedPunches.*'

# The import's reads wait for the node to catch up with the cluster.
run_checks 'CausalReads.*'

# The program on node 1 went on working through all of it.
session=$node1_session
keys Down Down Down Down Down Down Enter
wait_for "Ubicación: marcas"
keys Escape
sleep 0.3
keys Escape
wait_for "Desea salir del sistema"
keys s
program_ended
finish
