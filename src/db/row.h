// One row of a result set: a snapshot of converted values that outlives its result set.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "db/value.h"

namespace db {

// What the program uses of a column description: its name as the server reports it (aliases
// included), the client type code and the declared length.
struct Column {
  std::string name;
  int type = 0;
  unsigned long length = 0;
};

// The value kind a client type code converts to.
Value::Kind kind_of_type(int type);
// Whether FieldGet pads values of this type to the declared length (VARCHAR, CHAR, DATETIME).
bool padded_type(int type);
// One value as the server sent it, converted by its column type; `null` gives the empty value
// of the kind.
Value convert(const Column& column, std::string_view text, bool null);
// The empty value of a column's kind (false, 0, the empty date, empty text).
Value empty_value(const Column& column);

class Row {
 public:
  Row() = default;  // no columns: every FieldGet gives no value
  Row(std::shared_ptr<const std::vector<Column>> columns, std::vector<Value> values);

  // By name, without regard to case, first match; no value for an unknown name.
  Value FieldGet(std::string_view name) const;
  // By 1-based position in the select list; no value out of range.
  Value FieldGet(int position) const;

  int FCount() const { return static_cast<int>(values_.size()); }

 private:
  std::shared_ptr<const std::vector<Column>> columns_;
  std::vector<Value> values_;
};

}  // namespace db
