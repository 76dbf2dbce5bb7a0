/*
 * Stores a statement's rows as one text buffer, with an end offset and a present flag for each
 * value, row after row. by_column turns that store into the column-major pointer, length and
 * indicator arrays that the bulk execution binds.
 */
#include "db/bulk_rows.h"

#include <mysql.h>

#include <charconv>

namespace db {

bool BulkRows::Field::append_to(std::string& out) const {
  switch (kind_) {
    case Kind::kText:
      out += text_;
      return true;
    case Kind::kInteger: {
      char digits[24];
      // Twenty-four bytes hold any long long: at most 19 digits and a sign.
      out.append(digits, std::to_chars(digits, digits + sizeof digits, integer_).ptr);
      return true;
    }
    case Kind::kDate:
      // An empty date appends nothing, so its length is 0, and add() marks it NULL.
      if (date_.empty()) return false;
      out += date_.compact();
      return true;
  }
  return false;
}

void BulkRows::reserve(std::size_t rows, std::size_t bytes) {
  text_.reserve(bytes);
  ends_.reserve(rows * columns_);
  present_.reserve(rows * columns_);
}

// A row of the wrong size sets error_ and is skipped. Earlier rows stay, later rows are still
// added, and the error stays set, so run_for_rows refuses the whole set.
void BulkRows::add(std::initializer_list<Field> values) {
  if (values.size() != columns_) {
    error_ = "a row of " + std::to_string(values.size()) + " values for " + std::to_string(columns_) + " columns";
    return;
  }
  for (const Field& value : values) {
    present_.push_back(value.append_to(text_));
    ends_.push_back(text_.size());
  }
}

BulkRows::Columns BulkRows::by_column() const {
  const std::size_t rows = size();
  Columns columns;
  columns.starts.resize(rows * columns_);
  columns.lengths.resize(rows * columns_);
  columns.indicators.resize(rows * columns_);
  for (std::size_t r = 0; r < rows; ++r)
    for (std::size_t c = 0; c < columns_; ++c) {
      // The value's index is r * columns_ + c, and it starts where the value before it ended. With
      // values "ab" and "c", ends_ is {2, 3}, so the second value starts at 2 with length 1.
      const std::size_t value = r * columns_ + c, begin = value == 0 ? 0 : ends_[value - 1];
      // Row r of column c goes to c * rows + r, the layout that text_binding slices by column.
      const std::size_t at = c * rows + r;
      columns.starts[at] = text_.data() + begin;
      columns.lengths[at] = static_cast<unsigned long>(ends_[value] - begin);
      columns.indicators[at] = present_[value] ? STMT_INDICATOR_NONE : STMT_INDICATOR_NULL;
    }
  return columns;
}

}  // namespace db
