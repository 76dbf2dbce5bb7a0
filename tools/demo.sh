#!/usr/bin/env bash
# Opens Horalis on demo data: installs what is missing, builds, starts a private MariaDB server
# (its own data folder, loopback only), loads the schema and the demo company once, writes the demo
# working folder (demo/) and runs the program in this terminal. Running it again reuses all of it.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

port=${HORALIS_DEMO_PORT:-3307}
db_password=${HORALIS_DB_PASSWORD:-horalis-local}
export HORALIS_DB_PASSWORD=$db_password

bash tools/install-deps.sh
bash tools/build-demo.sh

bash tools/db-server.sh start "$root/var/demo-db" "$port"
# The SQL files are UTF-8; the server stores Windows-1252 (latin1) and converts.
sql() { MYSQL_PWD=$db_password mariadb --protocol=tcp -h 127.0.0.1 -P "$port" -u horalis --default-character-set=utf8mb4 "$@"; }
if ! sql -e "use brelvo" 2>/dev/null; then
  echo "Cargando la base de datos de demostración..."
  sql -e "create database brelvo character set latin1"
  sql brelvo < src/db/schema.sql
  sql brelvo < src/db/demo.sql
  loaded=1
fi
# A demo database made before a change of the schema is brought up to date (each file is safe to
# run again).
for upgrade in src/db/*.sql; do
  case "$upgrade" in */schema.sql|*/demo.sql) continue ;; esac
  sql brelvo < "$upgrade"
done

mkdir -p demo/temp demo/marcas
if [ ! -f demo/horalis.ini ]; then
  (umask 077; cat > demo/horalis.ini <<INI
; Configuración de Horalis (demostración). Guarda claves: debe tener permisos 600.
[servidores]
local = 127.0.0.1:$port
remoto1 =
remoto2 =

[base_de_datos]
usuario = horalis
clave = $db_password

[sistema]
usuario_desarrollador = admin
supervisor_permisos = admin

; A device path (reports are added at its end), or "|" and a spooler command that receives the
; report on its standard input (run without a shell), e.g. LPT2 = |lp -d oficina
[impresoras]
LPT1 = $root/demo/LPT1.prn
LPT2 = $root/demo/LPT2.prn
INI
  )
  # The demo supervisor password is documented in the README.
  (cd demo && printf 'brelvo1\n' | ../build/demo/app/horalis --clave-supervisor >/dev/null)
fi
cp -f build/demo/fonts.dat demo/fonts.dat 2>/dev/null || true
# The demo's punches were stored without the program: they get their seals once, as an older
# company database does after its upgrade.
if [ -n "${loaded:-}" ]; then
  (cd demo && HORALIS_CLAVE=admin1 ../build/demo/app/horalisctl sellar --usuario admin >/dev/null)
fi

cd demo
exec ../build/demo/app/horalis "$@"
