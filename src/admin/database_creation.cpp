#include "admin/database_creation.h"

#include <set>

#include "db/password_hash.h"
#include "db/script.h"
#include "db/sql.h"
#include "platform/text/trim.h"

namespace admin {
namespace {

// Records the server's failure; false so that callers can return it.
bool failed(db::Server& server, Creation& creation, const std::string& statement) {
  creation.error = server.Error();
  creation.failed_statement = statement;
  return false;
}

bool make_database(db::Server& server, const std::string& database, Creation& creation) {
  auto exists = server.Query(db::Sql("select 1 from information_schema.schemata where schema_name = ?", database));
  if (exists.NetErr()) return failed(server, creation, exists.Statement());
  if (exists.LastRec() == 0) {
    auto made = server.Query(
        db::Sql("create database if not exists ? character set latin1 collate latin1_spanish_ci", db::Ident(database)));
    if (made.NetErr()) return failed(server, creation, made.Statement());
    creation.database_made = true;
  }
  if (!server.SelectDB(database)) return failed(server, creation, "use " + database);
  return true;
}

bool read_tables(db::Server& server, const std::string& database, std::set<std::string>& tables, Creation& creation) {
  auto listed = server.Query(
      db::Sql("select lower(table_name) from information_schema.tables where table_schema = ?", database));
  if (listed.NetErr()) return failed(server, creation, listed.Statement());
  for (long i = 1; i <= listed.LastRec(); ++i)
    tables.insert(platform::trim_right(listed.GetRow(i).FieldGet(1).as_text()));
  return true;
}

// The first rows go into a table of the schema that has none, so that a run stopped between a
// table and its rows is completed by the next one, and a company's own rows are never doubled.
bool fill_if_empty(db::Server& server, const SchemaTable& table, Creation& creation) {
  if (table.first_rows.empty()) return true;
  auto any = server.Query(db::Sql("select 1 from ? limit 1", db::Ident(table.name)));
  if (any.NetErr()) return failed(server, creation, any.Statement());
  if (any.LastRec() != 0) return true;
  for (const std::string& statement : table.first_rows)
    if (auto error = db::run_script_statement(server, statement)) {
      creation.error = error->message;
      creation.failed_statement = statement;
      return false;
    }
  creation.tables_filled.push_back(table.name);
  return true;
}

bool make_tables(db::Server& server, const std::string& database, const CompanySchema& schema, Creation& creation) {
  std::set<std::string> existing;
  if (!read_tables(server, database, existing, creation)) return false;
  for (const SchemaTable& table : schema.tables) {
    if (!existing.count(table.name)) {
      if (auto error = db::run_script_statement(server, table.create_statement)) {
        creation.error = error->message;
        creation.failed_statement = table.create_statement;
        return false;
      }
      creation.tables_made.push_back(table.name);
    }
    if (!fill_if_empty(server, table, creation)) return false;
  }
  return true;
}

// The program's account may connect from any workstation and only reads and writes rows.
bool make_account(db::Server& server, const std::string& database, const ServerAccount& account, Creation& creation) {
  auto known = server.Query(db::Sql("select 1 from mysql.user where user = ?", account.user));
  if (known.NetErr()) return failed(server, creation, known.Statement());
  if (known.LastRec() != 0) return true;
  // Only the hash travels, so the password shows in no statement log or process list.
  auto made = server.Query(db::Sql("create user ?@'%' identified by password ?", account.user,
                                   db::server_password_hash(account.password)));
  if (made.NetErr()) return failed(server, creation, made.Statement());
  creation.account_made = true;
  auto granted = server.Query(
      db::Sql("grant select, insert, update, delete on ?.* to ?@'%'", db::Ident(database), account.user));
  if (granted.NetErr()) return failed(server, creation, granted.Statement());
  return true;
}

}  // namespace

Creation create_company_database(db::Server& server, const std::string& database, const ServerAccount& account,
                                 const CompanySchema& schema) {
  Creation creation;
  if (make_database(server, database, creation) && make_tables(server, database, schema, creation))
    make_account(server, database, account, creation);
  return creation;
}

}  // namespace admin
