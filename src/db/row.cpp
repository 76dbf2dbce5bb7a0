/*
 * Turns the client library's text values into typed Values according to each column's type, and
 * reads them back from a Row by name or by position. Rows share one column description list.
 * Fixed-width text, variable text and datetime columns are padded with spaces when read, not when
 * stored.
 */
#include "db/row.h"

#include <mysql.h>

#include "platform/text/ascii_case.h"

#include <algorithm>
#include <cctype>

namespace db {
namespace {

// Declared lengths of computed columns can be huge (up to 4 GB); padding never goes past
// the longest text a VARCHAR can hold.
constexpr unsigned long kMaxPadding = 65535;

std::string padded(std::string text, unsigned long length) {
  std::size_t width = std::min(length, kMaxPadding);
  // resize pads a shorter text with spaces and cuts a longer one to the width.
  text.resize(width, ' ');
  return text;
}

}  // namespace

Value::Kind kind_of_type(int type) {
  switch (type) {
    case MYSQL_TYPE_TINY:
      // A TINY column reads as a logical: any nonzero number, such as "2", becomes true.
      return Value::Kind::Logical;
    case MYSQL_TYPE_SHORT:
    case MYSQL_TYPE_LONG:
    case MYSQL_TYPE_LONGLONG:
    case MYSQL_TYPE_INT24:
    case MYSQL_TYPE_DECIMAL:
    case MYSQL_TYPE_NEWDECIMAL:
    case MYSQL_TYPE_FLOAT:
    case MYSQL_TYPE_DOUBLE:
      return Value::Kind::Number;
    case MYSQL_TYPE_DATE:
      return Value::Kind::Date;
    default:
      return Value::Kind::Text;
  }
}

bool padded_type(int type) {
  return type == MYSQL_TYPE_VAR_STRING || type == MYSQL_TYPE_STRING || type == MYSQL_TYPE_DATETIME;
}

Value convert(const Column& column, std::string_view text, bool null) {
  if (null) return empty_value(column);
  switch (kind_of_type(column.type)) {
    case Value::Kind::Logical:
      // parse turns the text into a number, and only 0 gives false.
      return Number::parse(text).value() != 0.0;
    case Value::Kind::Number:
      return Number::parse(text);
    case Value::Kind::Date:
      // An impossible date such as 0000-00-00 gives the empty date.
      return text.empty() ? platform::Date() : platform::Date::parse_iso(text);
    default:
      return std::string(text);
  }
}

// A NULL, or a row past the end, gets the empty value of its column's kind: false, an empty
// Number, the empty date or empty text.
Value empty_value(const Column& column) {
  switch (kind_of_type(column.type)) {
    case Value::Kind::Logical:
      return false;
    case Value::Kind::Number:
      return Number();
    case Value::Kind::Date:
      return platform::Date();
    default:
      return std::string();
  }
}

Row::Row(std::shared_ptr<const std::vector<Column>> columns, std::vector<Value> values)
    : columns_(std::move(columns)), values_(std::move(values)) {}

Value Row::FieldGet(std::string_view name) const {
  if (!columns_) return Value();
  for (std::size_t i = 0; i < values_.size() && i < columns_->size(); ++i)
    if (platform::same_ignoring_ascii_case((*columns_)[i].name, name)) return FieldGet(static_cast<int>(i) + 1);
  return Value();
}

Value Row::FieldGet(int position) const {
  if (!columns_ || position < 1 || position > FCount()) return Value();
  const Column& column = (*columns_)[position - 1];
  const Value& value = values_[position - 1];
  // Positions count from 1. Padding is applied on every read, so a CHAR(10) holding "abc" reads as
  // "abc" followed by seven spaces.
  if (padded_type(column.type)) return padded(value.as_text(), column.length);
  return value;
}

}  // namespace db
