#!/usr/bin/env bash
# Runs the real horalisctl against the demo company: the command line, the log-in checks, the
# punch import with its counts and rename, and the attendance listing for one employee and for
# the user's sections, in file form and printer form.
#   horalisctl.sh HORALISCTL_BINARY REPO_ROOT
set -euo pipefail
ctl=$1
root=$2
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
load_demo_database "$root"
write_settings "$work"
cd "$work"

suite=horalisctl
# expect STATUS COMMAND...: runs the command with its output in out/err and checks the status.
expect() {
  local want=$1; shift
  set +e
  "$@" >out 2>err </dev/null
  local got=$?
  set -e
  check "'$*' ended with $got, expected $want. stderr: $(cat err)" [ "$got" = "$want" ]
}
has() { check "$1 lacks \"$2\": $(cat "$1")" grep -qF -- "$2" "$1"; }
lacks() { check "$1 holds \"$2\"" not grep -qF -- "$2" "$1"; }

# The command line is checked before anything connects.
expect 0 "$ctl" --help
for option in --usuario --servidor --rut --seccion --desde --hasta --salida --impresora --codificacion HORALIS_CLAVE; do
  has out "$option"
done
expect 2 "$ctl"
expect 2 "$ctl" borrar --usuario admin
expect 2 "$ctl" listado --usuario admin --desde 01/12/2026
expect 2 "$ctl" listado --usuario admin --desde 31/02/2026 --hasta 01/03/2026
expect 2 "$ctl" listado --usuario admin --desde 02/12/2026 --hasta 01/12/2026
expect 2 "$ctl" importar --usuario admin --clave admin1
has err "desconocida"

# The log-in checks and their messages; the password never comes from an argument.
HORALIS_CLAVE=wrong expect 1 "$ctl" importar --usuario admin
has err "Usuario y/o password incorrecto"
HORALIS_CLAVE="x' or '1'='1" expect 1 "$ctl" importar --usuario "admin' -- "
has err "Usuario y/o password incorrecto"
HORALIS_CLAVE=mrojas1 expect 1 "$ctl" listado --usuario mrojas --desde 01/12/2026 --hasta 01/12/2026
has err "no activo"
HORALIS_CLAVE=contab1 expect 1 "$ctl" listado --usuario contab --desde 01/12/2026 --hasta 01/12/2026
has err "no autorizado"
HORALIS_CLAVE=super1 expect 1 "$ctl" importar --usuario supervisor
has err "Acceso no permitido"
HORALIS_CLAVE=admin1 expect 1 "$ctl" importar --usuario admin --servidor remoto1
has err "No se puede conectar"
# Without HORALIS_CLAVE the password is read from standard input (a pipe here).
# With nothing to import the status is 3 of its own, so that a scheduled job tells it from a failure.
set +e; echo admin1 | "$ctl" importar --usuario admin >out 2>err; status=$?; set -e
[ "$status" = 3 ] || fail "piped password, nothing to import: status $status: $(cat err)"
has err "No se encuentra archivo de marcas"

# --servidor auto passes over a server that does not answer, and stops at one that refuses the
# database account with the server's reason: every other would refuse it too.
cp horalis.ini good.ini
server=$HORALIS_TEST_DB_HOST:$HORALIS_TEST_DB_PORT
sed -e "s/^local = .*/local = 127.0.0.1:1\nremoto1 = $server/" good.ini > horalis.ini
HORALIS_CLAVE=admin1 expect 3 "$ctl" importar --usuario admin --servidor auto
has err "No se puede conectar con servidor local (127.0.0.1:1): Can't connect"
has err "horalisctl: servidor remoto1 ($server)"
has err "No se encuentra archivo de marcas"
sed -e "s/^local = .*/local = $server\nremoto1 = $server/" -e "s/^clave = .*/clave = not-the-password/" good.ini > horalis.ini
HORALIS_CLAVE=admin1 expect 1 "$ctl" importar --usuario admin --servidor auto
has err "No se puede conectar con servidor local ($server): Access denied"
lacks err "remoto1"
lacks err "not-the-password"
cp good.ini horalis.ini

# The import: the folder from paramet (relative "marcas"), counts, the rename, the audit row.
mkdir marcas
printf '0001%s 01/12/2026 07:58 IN\r\n0001%s 01/12/2026 13:01 30\r\n0001%s 31/02/2026 18:02 OU\r\n' \
  98000999 98000999 98000999 > marcas/adam.dat
HORALIS_CLAVE=admin1 expect 1 "$ctl" importar --usuario admin
has out "Se han registrado 3 marcas de reloj"
has out "Se han encontrado 1 errores en marcas de reloj"
[ ! -e marcas/adam.dat ] || fail "the punch file kept its name"
ls marcas | grep -qE '^procesar_marcas_[0-9]{8}_[0-9]{6}\.dat$' || fail "no archive name: $(ls marcas)"
rows=$(sql -N brelvo -e "select group_concat(concat(fecha,' ',hora,' ',tipo,' ',l_almuerzo) order by hora)
                          from marcas_reloj where rut = '98000999'")
[ "$rows" = "2026-12-01 07:58 E 0,2026-12-01 13:01 S 1" ] || fail "stored punches: $rows"
# A second import at once: when its second is that of the archive before, its file takes the
# next sequence number.
printf '0001%s 02/12/2026 08:00 IN\n' 98000999 > marcas/adam.dat
HORALIS_CLAVE=admin1 expect 0 "$ctl" importar --usuario admin
has out "Se han registrado 1 marcas de reloj"
audit=$(sql -N brelvo -e "select count(*) from accesos where usuario = 'admin' and accion = 'Ingreso horalisctl importar'")
[ "$audit" -ge 2 ] || fail "audit rows of the import: $audit"

# A claimed file that an import left unfinished is finished by the next one, before a new
# adam.dat, and each of its punches is stored once.
sleep 1
printf '0001%s 03/12/2026 08:00 IN\r\n0001%s 03/12/2026 13:00 30\r\n' 98000999 98000999 > marcas/marcas_en_proceso.dat
printf '0001%s 03/12/2026 18:00 OU\r\n' 98000999 > marcas/adam.dat
HORALIS_CLAVE=admin1 expect 0 "$ctl" importar --usuario admin
has out "Se han registrado 2 marcas de reloj"
[ ! -e marcas/marcas_en_proceso.dat ] && [ -e marcas/adam.dat ] || fail "the leftover was not finished first: $(ls marcas)"
sleep 1
HORALIS_CLAVE=admin1 expect 0 "$ctl" importar --usuario admin
has out "Se han registrado 1 marcas de reloj"
rows=$(sql -N brelvo -e "select group_concat(concat(hora,' ',tipo) order by hora) from marcas_reloj
                          where rut = '98000999' and fecha = '2026-12-03'")
[ "$rows" = "08:00 E,13:00 S,18:00 S" ] || fail "punches of the leftover and the new file: $rows"

# A last line the clock is still writing waits in adam.dat for its line end; the next import
# stores it and none of the lines before it again.
printf '0001%s 05/12/2026 08:00 IN\r\n0001%s 05/12/2026 12:0' 98000999 98000999 > marcas/adam.dat
HORALIS_CLAVE=admin1 expect 0 "$ctl" importar --usuario admin
has out "Se han registrado 1 marcas de reloj"
has err "no está terminada"
[ -e marcas/adam.dat ] && [ ! -e marcas/marcas_en_proceso.dat ] || fail "the unfinished file was not given back: $(ls marcas)"
printf '0 OU\r\n' >> marcas/adam.dat
HORALIS_CLAVE=admin1 expect 0 "$ctl" importar --usuario admin
has out "Se han registrado 1 marcas de reloj"
rows=$(sql -N brelvo -e "select group_concat(concat(hora,' ',tipo) order by hora) from marcas_reloj
                          where rut = '98000999' and fecha = '2026-12-05'")
[ "$rows" = "08:00 E,12:00 S" ] || fail "punches of the file written in two goes: $rows"
HORALIS_CLAVE=admin1 expect 3 "$ctl" importar --usuario admin
has err "No se encuentra archivo de marcas"

# The connection is cut one statement later in each run, so that some runs lose it in the middle
# of the import: those fail with the server's text and keep the file; the run that gets
# through stores what is left, and every punch ends stored once.
sleep 1
printf '0001%s 04/12/2026 %s IN\r\n' 98000999 08:00 98000999 12:00 98000999 16:00 98000999 20:00 > marcas/adam.dat
cp horalis.ini horalis.ini.saved
cut_in_import=0
for allowed in $(seq 0 60); do
  reply=$([ $((allowed % 2)) = 1 ] && echo respuesta || true)
  "${HORALIS_CUTTING_RELAY:?}" "$HORALIS_TEST_DB_HOST:$HORALIS_TEST_DB_PORT" "$allowed" $reply > relay.address &
  relay_pid=$!
  for _ in $(seq 1 50); do [ -s relay.address ] && break; sleep 0.1; done
  (umask 077; sed "/^\[servidores\]/a remoto2 = $(cat relay.address)" horalis.ini.saved > horalis.ini)
  set +e
  HORALIS_CLAVE=admin1 "$ctl" importar --usuario admin --servidor remoto2 >out 2>err </dev/null
  status=$?
  set -e
  kill "$relay_pid"; wait "$relay_pid" 2>/dev/null || true
  [ "$status" = 0 ] && break
  [ "$status" = 1 ] || fail "cut after $allowed statements: status $status: $(cat err)"
  if grep -qF "Archivo: " err; then
    has err "horalisctl: Error: "
    # Kept claimed, or as it was when the cut came before the claim.
    [ -e marcas/marcas_en_proceso.dat ] || [ -e marcas/adam.dat ] ||
      fail "cut after $allowed statements: the file was not kept: $(ls marcas)"
    cut_in_import=$((cut_in_import + 1))
  fi
done
cp horalis.ini.saved horalis.ini
[ "$status" = 0 ] || fail "no run got through: $(cat err)"
has out "Se han registrado 4 marcas de reloj"
[ "$cut_in_import" -ge 3 ] || fail "only $cut_in_import runs were cut in the middle of the import"
[ ! -e marcas/marcas_en_proceso.dat ] && [ ! -e marcas/adam.dat ] || fail "left in the folder: $(ls marcas)"
rows=$(sql -N brelvo -e "select group_concat(hora order by hora) from marcas_reloj
                          where rut = '98000999' and fecha = '2026-12-04'")
[ "$rows" = "08:00,12:00,16:00,20:00" ] || fail "punches after the cut runs: $rows"
pass

# One employee's listing: file form, printer form and standard output. A file keeps the page of
# "Enviar a archivo" (850), whether named or standard output sent to it; a pipe gets UTF-8.
HORALIS_CLAVE=admin1 expect 0 "$ctl" listado --usuario admin --rut 17604178 --desde 23/11/2026 --hasta 29/11/2026 --salida plain.txt
HORALIS_CLAVE=admin1 expect 0 "$ctl" listado --usuario admin --rut 17604178 --desde 23/11/2026 --hasta 29/11/2026 --impresora --salida printer.txt
HORALIS_CLAVE=admin1 expect 0 "$ctl" listado --usuario admin --rut 17604178 --desde 23/11/2026 --hasta 29/11/2026
check "standard output differs from the --salida file" cmp -s out plain.txt
has plain.txt "LISTADO DIARIO DE ASISTENCIA"
has plain.txt "Empleado: 17604178"
has plain.txt "Horario ==> "
has plain.txt $'D\xa1a  Fecha'
lacks plain.txt $'\x1b'
lacks plain.txt $'\xc4'
check "the printer form does not start with the PCL sequence" cmp -s <(head -c 7 printer.txt) <(printf '\033E\033&k4S')
has printer.txt $'\xc4'
check "no line for Monday 23/11/2026" grep -q 'Lun 23/11/2026' plain.txt
HORALIS_CLAVE=admin1 "$ctl" listado --usuario admin --rut 17604178 --desde 23/11/2026 --hasta 29/11/2026 </dev/null | cat > piped.txt
check "the piped listing is not the file's text in UTF-8" cmp -s piped.txt <(iconv -f CP850 -t UTF-8 plain.txt)
HORALIS_CLAVE=admin1 "$ctl" listado --usuario admin --rut 17604178 --desde 23/11/2026 --hasta 29/11/2026 \
  --codificacion 850 </dev/null | cat > piped850.txt
check "--codificacion 850 does not give the file's text through a pipe" cmp -s piped850.txt plain.txt
HORALIS_CLAVE=admin1 expect 0 "$ctl" listado --usuario admin --rut 17604178 --desde 23/11/2026 --hasta 29/11/2026 \
  --codificacion utf8 --salida utf8.txt
check "--codificacion utf8 does not give UTF-8 in the file" cmp -s utf8.txt piped.txt
# On a terminal the listing reads as it should.
session="horalisctl-$$"
trap 'tmux kill-session -t "$session" 2>/dev/null || true; rm -rf "$work"' EXIT
tmux new-session -d -s "$session" -x 120 -y 50 -c "$work" \
  "HORALIS_CLAVE=admin1 '$ctl' listado --usuario admin --rut 17604178 --desde 23/11/2026 --hasta 23/11/2026; sleep 30"
wait_for "Día  Fecha       Marcaje  Presencia"
tmux kill-session -t "$session"

# A supervisor sees only the sections 2 and 3, for the group and for one employee.
HORALIS_CLAVE=super1 expect 1 "$ctl" listado --usuario supervisor --rut 11755502 --desde 01/12/2026 --hasta 01/12/2026
has err "secciones del usuario"
HORALIS_CLAVE=super1 expect 0 "$ctl" listado --usuario supervisor --desde 01/12/2026 --hasta 02/12/2026 --salida group.txt
want=$(sql -N brelvo -e "select count(*) from operario where ope_activo and l_ctrl_presencial and codi_seccion in (2, 3)")
got=$(grep -c '^Empleado: ' group.txt)
check "the group listing has $got employees, expected $want" [ "$got" = "$want" ]
check "the group listing shows an employee of another section" not grep -q '^Empleado: 11755502' group.txt
HORALIS_CLAVE=super1 expect 0 "$ctl" listado --usuario supervisor --seccion 3 --desde 01/12/2026 --hasta 01/12/2026 --salida section.txt
want=$(sql -N brelvo -e "select count(*) from operario where ope_activo and l_ctrl_presencial and codi_seccion = 3")
check "the section listing has the wrong employees" [ "$(grep -c '^Empleado: ' section.txt)" = "$want" ]
check "one form feed per employee after the first expected" [ "$(tr -cd '\f' < section.txt | wc -c)" = "$((want - 1))" ]
# What the supervisor's own screens would not show is refused, and nothing is written.
HORALIS_CLAVE=super1 expect 2 "$ctl" listado --usuario supervisor --seccion 2abc --desde 01/12/2026 --hasta 01/12/2026
has err "--seccion"
HORALIS_CLAVE=super1 expect 1 "$ctl" listado --usuario supervisor --seccion 4 --desde 01/12/2026 --hasta 01/12/2026 --salida refused.txt
has err "La sección 4 no es una de las del usuario"
HORALIS_CLAVE=super1 expect 1 "$ctl" listado --usuario supervisor --seccion 99 --desde 01/12/2026 --hasta 01/12/2026 --salida refused.txt
has err "No existe la sección 99"
hidden=$(sql -N brelvo -e "select rut from operario where codi_seccion in (2, 3) and not (ope_activo and l_ctrl_presencial)")
check "the demo has no inactive employee in the supervisor's sections" [ -n "$hidden" ]
for rut in $hidden; do
  HORALIS_CLAVE=super1 expect 1 "$ctl" listado --usuario supervisor --rut "$rut" --desde 01/12/2026 --hasta 01/12/2026 --salida refused.txt
  has err "activo y con control de asistencia"
done
check "a refused listing wrote a file" [ ! -e refused.txt ]

# A listing that cannot be written is a failure.
HORALIS_CLAVE=admin1 expect 1 "$ctl" listado --usuario admin --rut 17604178 --desde 23/11/2026 --hasta 23/11/2026 --salida missing/folder/x.txt

# Named outputs: a device or a FIFO is written into and stays what it is, a link is followed and
# stays a link, a link to nothing is refused, a new file gets what the umask leaves, and a name
# with accents reaches the disk as it was typed.
day=(listado --usuario admin --rut 17604178 --desde 23/11/2026 --hasta 23/11/2026)
HORALIS_CLAVE=admin1 expect 0 "$ctl" "${day[@]}" --salida day.txt
HORALIS_CLAVE=admin1 expect 1 "$ctl" "${day[@]}" --salida /dev/full
[ -c /dev/full ] || fail "/dev/full is no longer a character device"
has err "No se puede escribir el archivo \"/dev/full\""
grep -q "Se ha creado" err && fail "a failed write was reported as created"
HORALIS_CLAVE=admin1 expect 0 "$ctl" "${day[@]}" --salida /dev/null
[ -c /dev/null ] || fail "/dev/null is no longer a character device"
mkfifo pipe
timeout 120 cat pipe > from_pipe &
reader=$!
HORALIS_CLAVE=admin1 expect 0 "$ctl" "${day[@]}" --salida pipe
wait "$reader" || fail "the FIFO's reader got no end of file"
[ -p pipe ] || fail "the FIFO was replaced"
cmp -s from_pipe day.txt || fail "the FIFO's reader did not get the listing"
echo previous > target.txt
chmod 640 target.txt
ln -s target.txt link.txt
HORALIS_CLAVE=admin1 expect 0 "$ctl" "${day[@]}" --salida link.txt
[ -L link.txt ] && [ "$(readlink link.txt)" = target.txt ] || fail "the link was replaced"
cmp -s target.txt day.txt || fail "the link's target did not get the listing"
[ "$(stat -c %a target.txt)" = 640 ] || fail "the replaced file lost its permissions"
ln -s nowhere.txt dangling.txt
HORALIS_CLAVE=admin1 expect 1 "$ctl" "${day[@]}" --salida dangling.txt
[ -L dangling.txt ] && [ ! -e nowhere.txt ] || fail "a link to nothing was followed"
previous_umask=$(umask)
umask 077
HORALIS_CLAVE=admin1 expect 0 "$ctl" "${day[@]}" --salida "año señal.txt"
umask "$previous_umask"
[ "$(stat -c %a "año señal.txt")" = 600 ] || fail "a new file ignored the umask"
cmp -s "año señal.txt" day.txt || fail "the accented name did not get the listing"
[ -z "$(ls -A | grep -E '\.[A-Za-z0-9]{6}$')" ] || fail "temporary files were left: $(ls -A)"

finish
