# Shared by the end-to-end scripts: the test server's client and a working folder set up for
# the programs against the demo company in the database "brelvo" (which these tests own).
: "${HORALIS_TEST_DB_HOST:?run through the test script}" "${HORALIS_TEST_DB_PORT:?}" "${HORALIS_TEST_DB_USER:?}"

sql() {
  MYSQL_PWD=$HORALIS_TEST_DB_PASSWORD mariadb --protocol=tcp -h "$HORALIS_TEST_DB_HOST" \
    -P "$HORALIS_TEST_DB_PORT" -u "$HORALIS_TEST_DB_USER" "$@"
}

# load_demo_database REPO_ROOT: "brelvo" afresh with the schema and the demo company.
load_demo_database() {
  sql -e "drop database if exists brelvo; create database brelvo character set latin1"
  sql --default-character-set=utf8mb4 brelvo < "$1/src/db/schema.sql"
  sql --default-character-set=utf8mb4 brelvo < "$1/src/db/demo.sql"
}

# write_settings FOLDER: horalis.ini (0600) that reaches the test server.
write_settings() {
  (umask 077; cat > "$1/horalis.ini" <<INI
[servidores]
local = $HORALIS_TEST_DB_HOST:$HORALIS_TEST_DB_PORT
[base_de_datos]
usuario = $HORALIS_TEST_DB_USER
clave = $HORALIS_TEST_DB_PASSWORD
[sistema]
usuario_desarrollador = admin
INI
  )
}

fail() { echo "FAIL: $*" >&2; exit 1; }
