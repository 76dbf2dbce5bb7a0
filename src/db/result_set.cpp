/*
 * Wraps a buffered client-library result. buffered() records the column descriptions, which every
 * Row shares, and where each row starts, so GetRow(n) seeks straight to row n. Row numbers count
 * from 1, and end of rows is current_ = rows_ + 1 with eof_ set. Results from failed() or
 * without_rows() have no result_, so reading them gives Rows without columns.
 */
#include "db/result_set.h"

#include <mysql.h>

namespace db {

void ResultSet::FreeResult::operator()(st_mysql_res* result) const { mysql_free_result(result); }

ResultSet::ResultSet(std::string statement)
    : statement_(std::move(statement)), columns_(std::make_shared<const std::vector<Column>>()) {}

ResultSet::ResultSet(ResultSet&&) noexcept = default;
ResultSet& ResultSet::operator=(ResultSet&&) noexcept = default;
ResultSet::~ResultSet() = default;

ResultSet ResultSet::failed(std::string statement) {
  ResultSet rs(std::move(statement));
  rs.failed_ = true;
  return rs;
}

ResultSet ResultSet::without_rows(std::string statement, unsigned long long affected_rows) {
  ResultSet rs(std::move(statement));
  rs.affected_rows_ = affected_rows;
  return rs;
}

ResultSet ResultSet::buffered(std::string statement, st_mysql_res* result) {
  ResultSet rs(std::move(statement));
  rs.result_.reset(result);
  std::vector<Column> columns;
  unsigned int count = mysql_num_fields(result);
  for (unsigned int i = 0; i < count; ++i) {
    const MYSQL_FIELD* field = mysql_fetch_field_direct(result, i);
    columns.push_back(Column{std::string(field->name, field->name_length), static_cast<int>(field->type),
                             field->length});
  }
  rs.columns_ = std::make_shared<const std::vector<Column>>(std::move(columns));
  rs.rows_ = static_cast<long>(mysql_num_rows(result));
  rs.row_starts_.reserve(static_cast<std::size_t>(rs.rows_));
  for (long n = 0; n < rs.rows_; ++n) {
    // The position is recorded before mysql_fetch_row moves past the row, so row_starts_[n] is
    // where row n + 1 begins.
    rs.row_starts_.push_back(mysql_row_tell(result));
    (void)mysql_fetch_row(result);
  }
  // With no rows, GetRow(1) falls outside 1..0 and leaves the set at end of rows.
  rs.GetRow(1);
  return rs;
}

Row ResultSet::GetRow() { return GetRow(current_); }

Row ResultSet::GetRow(long n) {
  if (!result_) return Row();
  if (n < 1 || n > rows_) {
    // Any n out of range goes to end of rows: with 5 rows, both GetRow(0) and GetRow(9) leave
    // current_ at 6.
    current_ = rows_ + 1;
    eof_ = true;
  } else {
    current_ = n;
    eof_ = false;
  }
  return read_current();
}

Row ResultSet::read_current() {
  std::vector<Value> values;
  values.reserve(columns_->size());
  if (eof_) {
    for (const Column& column : *columns_) values.push_back(empty_value(column));
    return Row(columns_, std::move(values));
  }
  mysql_row_seek(result_.get(), row_starts_[static_cast<std::size_t>(current_ - 1)]);
  MYSQL_ROW data = mysql_fetch_row(result_.get());
  // The lengths are kept because a value may contain zero bytes. If no row was fetched, every
  // column reads as NULL and gets its empty value.
  unsigned long* lengths = data != nullptr ? mysql_fetch_lengths(result_.get()) : nullptr;
  for (std::size_t i = 0; i < columns_->size(); ++i) {
    const Column& column = (*columns_)[i];
    bool null = data == nullptr || data[i] == nullptr;
    values.push_back(convert(column, null ? std::string_view() : std::string_view(data[i], lengths[i]), null));
  }
  return Row(columns_, std::move(values));
}

void ResultSet::Skip(long n) {
  if (!result_) return;
  // Skip clamps the move. With 5 rows and current_ 4, Skip(3) becomes 2 and goes to end of rows at
  // 6. Skip(-10) from row 3 becomes -2 and lands on row 1.
  if (n < 0 && current_ + n < 1) n = 1 - current_;
  if (n > 0 && current_ + n > rows_) n = rows_ + 1 - current_;
  current_ += n;
  GetRow(current_);
}

// columns_ is kept, so FCount() stays the same, but later reads find no result_ and return empty
// Rows.
void ResultSet::Destroy() {
  result_.reset();
  row_starts_.clear();
  rows_ = 0;
  current_ = 1;
  eof_ = true;
}

}  // namespace db
