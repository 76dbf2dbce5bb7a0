/*
 * Compares a company database with the schema by reading the server's information_schema.
 * check_database first confirms the database exists, then read_catalogue loads table collations,
 * column character sets and the tables having a primary key into a Catalogue, and check_table
 * compares each schema table with it. If any catalogue query is refused, read ends false and no
 * table is compared.
 */
#include "admin/database_check.h"

#include <map>
#include <set>

#include "db/sql.h"
#include "platform/text/trim.h"
#include "platform/text/ascii_case.h"

namespace admin {
namespace {

constexpr const char* kCharset = "latin1";

struct Catalogue {
  std::map<std::string, std::string> table_collations;               // table -> collation
  std::map<std::string, std::map<std::string, std::string>> columns;  // table -> column -> charset
  std::set<std::string> tables_with_primary_key;
};

bool read_catalogue(db::Server& server, const std::string& database, Catalogue& catalogue) {
  auto tables = server.Query(db::Sql(
      "select lower(table_name), ifnull(table_collation, '') from information_schema.tables where table_schema = ?",
      database));
  if (tables.NetErr()) return false;
  for (long i = 1; i <= tables.LastRec(); ++i) {
    const auto row = tables.GetRow(i);
    // lower() in the query and trim_right here make names match the lower-case names of the
    // schema; ifnull turns a missing collation into an empty text.
    catalogue.table_collations[platform::trim_right(row.FieldGet(1).as_text())] = platform::trim_right(row.FieldGet(2).as_text());
  }
  auto columns = server.Query(db::Sql(
      "select lower(table_name), lower(column_name), ifnull(character_set_name, '') from information_schema.columns "
      "where table_schema = ?",
      database));
  if (columns.NetErr()) return false;
  for (long i = 1; i <= columns.LastRec(); ++i) {
    const auto row = columns.GetRow(i);
    const std::string table = platform::trim_right(row.FieldGet(1).as_text());
    catalogue.columns[table][platform::trim_right(row.FieldGet(2).as_text())] = platform::trim_right(row.FieldGet(3).as_text());
  }
  auto keys = server.Query(db::Sql(
      "select distinct lower(table_name) from information_schema.table_constraints "
      "where table_schema = ? and constraint_type = 'PRIMARY KEY'",
      database));
  if (keys.NetErr()) return false;
  for (long i = 1; i <= keys.LastRec(); ++i)
    catalogue.tables_with_primary_key.insert(platform::trim_right(keys.GetRow(i).FieldGet(1).as_text()));
  return true;
}

// A prefix test: the collation latin1_spanish_ci and the character set latin1 both pass,
// utf8mb4_general_ci does not.
bool is_latin1(const std::string& name) { return name.rfind(kCharset, 0) == 0; }

void check_table(const SchemaTable& table, const Catalogue& catalogue, std::vector<Finding>& findings) {
  using Kind = Finding::Kind;
  const auto collation = catalogue.table_collations.find(table.name);
  // A missing table yields that one finding, without its columns or key being reported as well.
  if (collation == catalogue.table_collations.end()) {
    findings.push_back({Kind::kMissingTable, table.name, "", ""});
    return;
  }
  if (!is_latin1(collation->second)) findings.push_back({Kind::kTableCharset, table.name, "", collation->second});
  const auto found = catalogue.columns.find(table.name);
  for (const std::string& column : table.columns) {
    const auto charset = found == catalogue.columns.end() ? std::nullopt
                         : found->second.count(column) ? std::optional(found->second.at(column))
                                                       : std::nullopt;
    // Columns without a character set, such as numbers and dates, come back as empty text and are
    // not reported; columns the schema lacks are never looked at.
    if (!charset) findings.push_back({Kind::kMissingColumn, table.name, column, ""});
    else if (!charset->empty() && !is_latin1(*charset)) findings.push_back({Kind::kColumnCharset, table.name, column, *charset});
  }
  if (!catalogue.tables_with_primary_key.count(table.name)) findings.push_back({Kind::kNoPrimaryKey, table.name, "", ""});
}

}  // namespace

CheckResult check_database(db::Server& server, const std::string& database, const CompanySchema& schema) {
  CheckResult result;
  auto exists = server.Query(db::Sql("select 1 from information_schema.schemata where schema_name = ?", database));
  // read stays false: the server refused the first question and its text is left for Error().
  if (exists.NetErr()) return result;
  result.read = true;
  if (exists.LastRec() == 0) {
    result.findings.push_back({Finding::Kind::kMissingDatabase, "", "", database});
    return result;
  }
  Catalogue catalogue;
  if (!read_catalogue(server, database, catalogue)) {
    // The database exists but its catalogue could not be read, so read is turned back to false and
    // nothing is compared.
    result.read = false;
    return result;
  }
  for (const SchemaTable& table : schema.tables) check_table(table, catalogue, result.findings);
  return result;
}

}  // namespace admin
