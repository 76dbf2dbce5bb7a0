#!/usr/bin/env bash
# The package as an administrator meets it: builds it, checks it with lintian, installs it on
# this machine, runs the installed programs against the test server in a new database (the
# creation and check, the first user logging in, an import through the service's own command
# line), then purges it and checks that no file of it is left.
#
# Needs the test server: run after `source tools/db-test-env.sh` (tools/test.sh does).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
: "${HORALIS_TEST_DB_HOST:?source tools/db-test-env.sh first}"

fail() { echo "package-test: $*" >&2; exit 1; }
has() { grep -qF -- "$2" "$1" || fail "$1 lacks \"$2\": $(cat "$1")"; }

deb=$(bash tools/package.sh | tail -1)
echo "package: $deb"
lintian --fail-on error,warning "$deb" || fail "lintian found errors or warnings"

# One installation on the machine at a time.
exec 9>/tmp/horalis-package-test.lock
flock 9
work=$(mktemp -d)
database=horalis_paquete_$$
sql() { MYSQL_PWD=$HORALIS_TEST_DB_PASSWORD mariadb --protocol=tcp -h "$HORALIS_TEST_DB_HOST" -P "$HORALIS_TEST_DB_PORT" -u "$HORALIS_TEST_DB_USER" -N "$@"; }
cleanup() {
  dpkg --purge horalis >/dev/null 2>&1 || true
  sql -e "drop database if exists $database" || true
  rm -rf "$work"
}
trap cleanup EXIT

dpkg -i "$deb" >/dev/null
dpkg -L horalis >"$work/files"

# The programs answer --version and --help; the manuals show no warning and list every option
# that --help lists.
horalis --version | grep -qx "horalis [0-9.]*" || fail "horalis --version"
horalisctl --version | grep -qx "horalisctl [0-9.]*" || fail "horalisctl --version"
horalis --help >"$work/help-horalis"
horalisctl --help >"$work/help-ctl"
for page in horalis horalisctl horalis.ini; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 "$page" 2>&1 >"$work/man-$page") || fail "man $page"
  [ -z "$warnings" ] || fail "man $page warns: $warnings"
done
for help in horalis horalisctl; do
  file=$work/help-ctl; [ "$help" = horalis ] && file=$work/help-horalis
  for option in $(grep -oE '^  --[a-z-]+' "$file"); do
    grep -qF -- "$option" "$work/man-$help" || fail "man $help lacks $option"
  done
done

# The units as the package installed them, for one working folder.
units=$work/units
mkdir "$units"
for kind in service timer; do
  cp "/lib/systemd/system/horalis-importar@.$kind" "$units/horalis-importar@srv-horalis.$kind"
done
systemd-analyze verify "$units/horalis-importar@srv-horalis.timer" "$units/horalis-importar@srv-horalis.service" ||
  fail "systemd-analyze verify"

# An empty server to a working company.
folder=$work/empresa
mkdir -p "$folder/marcas"
cp /usr/share/horalis/fonts.dat "$folder/"
cat >"$folder/horalis.ini" <<INI
[servidores]
local = $HORALIS_TEST_DB_HOST:$HORALIS_TEST_DB_PORT
[base_de_datos]
usuario = $HORALIS_TEST_DB_USER
clave = $HORALIS_TEST_DB_PASSWORD
INI
chmod 600 "$folder/horalis.ini"
cd "$folder"
create() { echo "$HORALIS_TEST_DB_PASSWORD" | horalisctl crear-base --base "$database" --administrador "$HORALIS_TEST_DB_USER"; }
create >"$work/create1" || fail "crear-base: $(cat "$work/create1")"
has "$work/create1" "Base de datos $database creada"
create >"$work/create2" || fail "crear-base again: $(cat "$work/create2")"
has "$work/create2" "no se cambió nada"
horalisctl revisar-base --base "$database" >"$work/check" || fail "revisar-base: $(cat "$work/check")"
printf 'Añil-7\nAñil-7\n' | horalisctl primer-usuario --base "$database" --cuenta jefe >"$work/first" ||
  fail "primer-usuario"
printf 'x\nx\n' | horalisctl primer-usuario --base "$database" --cuenta jefe >"$work/first2" || fail "primer-usuario again"
has "$work/first2" "no se cambió nada"
HORALIS_CLAVE='Añil-7' horalisctl listado --usuario jefe --base "$database" --desde 01/12/2026 --hasta 01/12/2026 \
  >/dev/null || fail "the first user's listing"

# An import through the service's own command line, its password a credential file.
mkdir "$work/credentials"
printf 'Añil-7\n' >"$work/credentials/horalis-clave"
printf '0001%s 01/12/2026 07:58 IN\r\n' 98000999 >marcas/adam.dat
command=$(sed -n 's/^ExecStart=//p' /lib/systemd/system/horalis-importar@.service)
command=${command//'${HORALIS_USUARIO}'/jefe}
command=${command//'${HORALIS_SERVIDOR}'/local}
command=${command//'${HORALIS_BASE}'/$database}
read -r -a argv <<<"$command"
CREDENTIALS_DIRECTORY=$work/credentials "${argv[@]}" </dev/null >"$work/import" || fail "import: $(cat "$work/import")"
has "$work/import" "Se han registrado 1 marcas de reloj"
[ "$(sql -e "select count(*) from $database.marcas_reloj")" = 1 ] || fail "the punch was not stored"
cd "$root"

# The purge leaves no file of the package behind.
dpkg --purge horalis >/dev/null
while IFS= read -r path; do
  [ -d "$path" ] && continue
  [ -e "$path" ] && fail "left after the purge: $path"
done <"$work/files"
echo "El paquete pasó sus pruebas."
