#include "audit/tracked_change.h"

#include "audit/trail.h"
#include "audit/recorded_work.h"
#include "platform/text/codepage.h"
#include "platform/text/trim.h"

namespace audit {
namespace {

// A value as the trail shows it: dates dd/mm/yyyy, logicals 1 or 0, texts without the blanks
// that pad a CHAR column.
std::string value_text(const db::Value& value) {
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
  for (int column = 1; column <= row.FCount(); ++column)
    text += result.Columns()[static_cast<std::size_t>(column - 1)].name + ": " + value_text(row.FieldGet(column)) +
            "\n";
  return text;
}

std::string employee_of(const Rows& rows) {
  for (const auto& [column, value] : rows.key)
    if (column == "rut") return value_text(value);
  return "";
}

std::string_view action_of(const std::string& before, const std::string& after) {
  if (before.empty()) return kInserted;
  return after.empty() ? kDeleted : kUpdated;
}

}  // namespace

std::string key_text(const Rows& rows) {
  std::string text;
  for (const auto& [column, value] : rows.key) text += (text.empty() ? "" : "; ") + column + "=" + value_text(value);
  return text;
}

platform::Result<std::string> rows_text(db::Server& server, const Rows& rows, bool lock) {
  db::Sql statement("select * from ?", db::Ident(rows.table));
  for (std::size_t k = 0; k < rows.key.size(); ++k) {
    statement.add(k == 0 ? db::SqlText(" where ") : db::SqlText(" and "));
    statement.add("? = ?", db::Ident(rows.key[k].first), rows.key[k].second);
  }
  if (lock) statement.add(" for update");
  db::ResultSet result = server.Query(statement);
  if (result.NetErr()) return platform::Result<std::string>::failure(server.Error());
  std::string text;
  for (long n = 1; n <= result.LastRec(); ++n) text += (n > 1 ? "\n" : "") + row_text(result, result.GetRow(n));
  return text;
}

platform::Result<TrackedChange> TrackedChange::start(db::Server& server, Rows rows) {
  auto before = rows_text(server, rows, true);
  if (!before) return before.status();
  return TrackedChange(std::move(rows), std::move(before).value());
}

platform::Status TrackedChange::finish(db::Server& server, const std::optional<Rows>& after) const {
  const Rows& now = after ? *after : rows_;
  auto after_text = rows_text(server, now, false);
  if (!after_text) return after_text.status();
  if (after_text.value() == before_) return {};  // nothing changed: nothing to record
  const std::string key = after && key_text(*after) != key_text(rows_) ? key_text(rows_) + " -> " + key_text(*after)
                                                                        : key_text(rows_);
  return record(server, {std::string(action_of(before_, after_text.value())), rows_.table, key, employee_of(rows_), before_,
                         after_text.value()});
}

std::optional<db::ResultSet> run_recorded(db::Server& server, const shell::ErrorReport& report, const Rows& rows,
                                          const db::Sql& statement, const std::optional<Rows>& after) {
  std::optional<db::ResultSet> result;
  const bool stored = run_in_transaction(server, report, [&]() -> platform::Status {
    auto change = TrackedChange::start(server, rows);
    if (!change) return change.status();
    result = server.Query(statement);
    if (result->NetErr()) return platform::Status::failure(server.Error());
    return change.value().finish(server, after);
  });
  if (!stored) return std::nullopt;
  return result;
}

shell::Change change_recorded(db::Server& server, const shell::ErrorReport& report, const Rows& rows,
                              const db::Sql& statement, const std::optional<Rows>& after) {
  bool stale = false;
  const bool stored = run_in_transaction(server, report, [&]() -> platform::Status {
    stale = false;
    auto change = TrackedChange::start(server, rows);
    if (!change) return change.status();
    const db::ResultSet result = server.Query(statement);
    if (result.NetErr()) return platform::Status::failure(server.Error());
    if (result.affected_rows() == 0) {
      stale = true;
      return platform::Status::failure(shell::stale_row_text());
    }
    return change.value().finish(server, after);
  });
  if (stored) return shell::Change::kStored;
  return stale ? shell::Change::kStale : shell::Change::kNotStored;
}

}  // namespace audit
