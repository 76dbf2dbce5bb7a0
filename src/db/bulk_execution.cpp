// Server::run_for_rows: rows that travel apart from their statement, with the client library's
// array binding, in one bulk execution of a statement prepared once per connection.
#include <mysql.h>

#include <algorithm>

#include "db/bulk_rows.h"
#include "db/connection_errors.h"
#include "db/server.h"

namespace db {
namespace {

constexpr const char* kNoConnection = "No connection to server";

// Binds every column of `rows` as text, column by column: the server converts each value to
// its column's type as it would the same text in a statement.
std::vector<MYSQL_BIND> text_binding(BulkRows::Columns& columns, std::size_t count, std::size_t rows) {
  // Each column's binding points at that column's slice of the column-major arrays, at offset c *
  // rows. With 3 rows, column 1 starts at index 3. The library then steps through the rows of each
  // slice. The arrays belong to `columns`, which must stay alive until the execution ends.
  std::vector<MYSQL_BIND> binding(count);
  for (std::size_t c = 0; c < count; ++c) {
    MYSQL_BIND& bind = binding[c];
    bind = MYSQL_BIND{};
    bind.buffer_type = MYSQL_TYPE_STRING;
    bind.buffer = columns.starts.data() + c * rows;
    bind.length = columns.lengths.data() + c * rows;
    bind.u.indicator = columns.indicators.data() + c * rows;
  }
  return binding;
}

}  // namespace

void Server::CloseStatement::operator()(st_mysql_stmt* statement) const { mysql_stmt_close(statement); }

// Prepared statements are cached per Server and keyed by their text, so the same text is prepared
// only once. On failure the handle is closed by the unique_ptr and nothing is cached, so the next
// call tries again.
st_mysql_stmt* Server::prepared(std::string_view text) {
  const auto known = std::find_if(prepared_.begin(), prepared_.end(), [&](const Prepared& p) { return p.text == text; });
  if (known != prepared_.end()) return known->statement.get();
  std::unique_ptr<st_mysql_stmt, CloseStatement> statement(mysql_stmt_init(handle_.get()));
  if (!statement) {
    record_failure_of_handle();
    return nullptr;
  }
  ++round_trips_sent_;
  if (mysql_stmt_prepare(statement.get(), text.data(), text.size()) != 0) {
    record_failure(mysql_stmt_error(statement.get()), means_lost_connection(mysql_stmt_errno(statement.get())));
    return nullptr;
  }
  prepared_.push_back({text, std::move(statement)});
  return prepared_.back().statement.get();
}

ResultSet Server::run_for_rows(SqlText statement, const BulkRows& rows) {
  const std::string pattern(statement.view());
  if (!handle_) {
    record_failure(kNoConnection);
    return ResultSet::failed(pattern);
  }
  // Rows with an error, or no rows at all, are refused before anything is prepared or sent.
  if (!rows.error().empty() || rows.empty()) {
    record_failure(rows.empty() ? "no rows to send" : rows.error(), false);
    return ResultSet::failed(pattern);
  }
  MYSQL_STMT* prepared_statement = prepared(statement.view());
  if (prepared_statement == nullptr) return ResultSet::failed(pattern);
  // A statement with two `?` given BulkRows(3) is refused here and never executed.
  if (mysql_stmt_param_count(prepared_statement) != rows.columns()) {
    record_failure("the statement takes " + std::to_string(mysql_stmt_param_count(prepared_statement)) +
                       " values per row and was given " + std::to_string(rows.columns()),
                   false);
    return ResultSet::failed(pattern);
  }
  // The columns point into the text of `rows` and must outlive mysql_stmt_execute. Both are held
  // until this function returns.
  BulkRows::Columns columns = rows.by_column();
  std::vector<MYSQL_BIND> binding = text_binding(columns, rows.columns(), rows.size());
  unsigned int size = static_cast<unsigned int>(rows.size());
  ++statements_sent_;
  ++round_trips_sent_;
  // The three calls stop at the first failure, so the error number and text read afterwards belong
  // to the call that failed.
  if (mysql_stmt_attr_set(prepared_statement, STMT_ATTR_ARRAY_SIZE, &size) != 0 ||
      mysql_stmt_bind_param(prepared_statement, binding.data()) != 0 || mysql_stmt_execute(prepared_statement) != 0) {
    const bool lost = means_lost_connection(mysql_stmt_errno(prepared_statement));
    record_failure(mysql_stmt_error(prepared_statement), lost);
    return ResultSet::failed(pattern);
  }
  // The affected-row count covers every row of the single bulk execution.
  return ResultSet::without_rows(pattern, mysql_stmt_affected_rows(prepared_statement));
}

}  // namespace db
