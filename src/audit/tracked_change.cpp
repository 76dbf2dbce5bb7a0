/*
 * Records a change of the rows a key names, together with the rows' text before and after it.
 * rows_select builds the select for a key, and rows_text turns what it reads into "column: value"
 * lines. change_between compares two such texts and builds the Change. run_recorded and
 * change_recorded send, in one round trip, the locked read before, the statement and the read
 * after. Then they send the audit inserts built from the two readings with the commit.
 */
#include "audit/tracked_change.h"

#include "audit/recorded_work.h"
#include "platform/text/codepage.h"
#include "platform/text/trim.h"

namespace audit {
namespace {

// A value as the trail shows it: dates dd/mm/yyyy, logicals 1 or 0, texts without the blanks
// that pad a CHAR column.
std::string value_text(const db::Value& value) {
  // Every kind gives a text; None and an empty date give "".
  switch (value.kind()) {
    case db::Value::Kind::None: return "";
    case db::Value::Kind::Logical: return value.as_bool() ? "1" : "0";
    case db::Value::Kind::Number: return value.as_number().str();
    case db::Value::Kind::Date: return value.as_date().empty() ? "" : value.as_date().dmy();
    case db::Value::Kind::Text: return platform::trim_right(value.as_text());
  }
  return "";
}

std::string row_text(const db::ResultSet& result, const db::Row& row) {
  std::string text;
  // Columns are numbered from 1 in the row and from 0 in Columns(), hence column - 1.
  for (int column = 1; column <= row.FCount(); ++column)
    text += result.Columns()[static_cast<std::size_t>(column - 1)].name + ": " + value_text(row.FieldGet(column)) +
            "\n";
  return text;
}

// The first key column named exactly "rut" gives the employee; without one the change is company
// data and rut stays empty.
std::string employee_of(const Rows& rows) {
  for (const auto& [column, value] : rows.key)
    if (column == "rut") return value_text(value);
  return "";
}

// An empty before means an insert and an empty after means a delete. Both empty cannot reach here,
// because change_between returns nothing for equal texts.
std::string_view action_of(const std::string& before, const std::string& after) {
  if (before.empty()) return kInserted;
  return after.empty() ? kDeleted : kUpdated;
}

}  // namespace

std::string key_text(const Rows& rows) {
  std::string text;
  // Key {("rut", "123"), ("tipo", "E")} gives "rut=123; tipo=E".
  for (const auto& [column, value] : rows.key) text += (text.empty() ? "" : "; ") + column + "=" + value_text(value);
  return text;
}

db::Sql rows_select(const Rows& rows, bool lock) {
  db::Sql statement("select * from ?", db::Ident(rows.table));
  // The first pair opens the where clause and later pairs add " and "; an empty key selects every
  // row of the table.
  for (std::size_t k = 0; k < rows.key.size(); ++k) {
    statement.add(k == 0 ? db::SqlText(" where ") : db::SqlText(" and "));
    statement.add("? = ?", db::Ident(rows.key[k].first), rows.key[k].second);
  }
  if (lock) statement.add(" for update");
  return statement;
}

std::string rows_text(db::ResultSet& result) {
  std::string text;
  // Each row_text ends in "\n", and joining with another "\n" leaves a blank line between rows.
  for (long n = 1; n <= result.LastRec(); ++n) text += (n > 1 ? "\n" : "") + row_text(result, result.GetRow(n));
  return text;
}

platform::Result<std::string> rows_text(db::Server& server, const Rows& rows, bool lock) {
  db::ResultSet result = server.Query(rows_select(rows, lock));
  if (result.NetErr()) return platform::Result<std::string>::failure(server.Error());
  return rows_text(result);
}

std::optional<Change> change_between(const TrackedRows& tracked, const std::string& before, const std::string& after) {
  if (after == before) return std::nullopt;  // nothing changed: nothing to record
  const Rows& rows = tracked.rows;
  // When the store moves the rows to a key whose text differs, the key reads "old -> new", for
  // example "rut=1 -> rut=2".
  const std::string key = tracked.after && key_text(*tracked.after) != key_text(rows)
                              ? key_text(rows) + " -> " + key_text(*tracked.after)
                              : key_text(rows);
  return Change{std::string(action_of(before, after)), rows.table, key, employee_of(rows), before, after};
}

namespace {

// The audit row of a store's change of `tracked`, from its readings before and after.
std::vector<db::Sql> audit_of(const TrackedRows& tracked, db::ResultSet& before, db::ResultSet& after) {
  const std::optional<Change> change = change_between(tracked, rows_text(before), rows_text(after));
  // Without a change the list is empty and the commit carries no audit insert.
  return record_statements(change ? std::vector<Change>{*change} : std::vector<Change>{});
}

}  // namespace

std::optional<db::ResultSet> run_recorded(db::Server& server, const shell::ErrorReport& report, const Rows& rows,
                                          const db::Sql& statement, const std::optional<Rows>& after) {
  const TrackedRows tracked{rows, after};
  std::optional<db::ResultSet> result;
  // The reads come back as read[0] before, read[1] the statement's result and read[2] after.
  const bool stored = run_in_two_round_trips(
      server, report, {tracked.read_before(), statement, tracked.read_after()},
      [&](std::vector<db::ResultSet>& read) -> platform::Result<std::vector<db::Sql>> {
        // A retry overwrites result, so only the committed attempt's result is returned.
        result = std::move(read[1]);
        return audit_of(tracked, read[0], read[2]);
      });
  if (!stored) return std::nullopt;
  return result;
}

shell::Change change_recorded(db::Server& server, const shell::ErrorReport& report, const Rows& rows,
                              const db::Sql& statement, const std::optional<Rows>& after) {
  const TrackedRows tracked{rows, after};
  bool stale = false;
  const bool stored = run_in_two_round_trips(
      server, report, {tracked.read_before(), statement, tracked.read_after()},
      [&](std::vector<db::ResultSet>& read) -> platform::Result<std::vector<db::Sql>> {
        // No affected row means the row changed since it was read. Returning a failure from writes
        // rolls back and is final, so stale still holds when run_in_two_round_trips returns.
        stale = read[1].affected_rows() == 0;
        if (stale) return platform::Result<std::vector<db::Sql>>::failure(shell::stale_row_text());
        return audit_of(tracked, read[0], read[2]);
      });
  if (stored) return shell::Change::kStored;
  // A failure that is not stale, such as a refusal or a lost reply, is kNotStored.
  return stale ? shell::Change::kStale : shell::Change::kNotStored;
}

}  // namespace audit
