// Columns and rows of scratch tables: typed values read by column name.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/text/codepage.h"
#include "platform/base/date.h"
#include "platform/base/system_result.h"

namespace platform {

enum class FieldType { Character, Numeric, Date, Logical };

struct Field {
  std::string name;  // compared without regard to case
  FieldType type = FieldType::Character;
  int width = 0;
  int decimals = 0;

  static Field character(std::string name, int width) { return {std::move(name), FieldType::Character, width, 0}; }
  static Field numeric(std::string name, int width, int decimals = 0) {
    return {std::move(name), FieldType::Numeric, width, decimals};
  }
  static Field date(std::string name) { return {std::move(name), FieldType::Date, 8, 0}; }
  static Field logical(std::string name) { return {std::move(name), FieldType::Logical, 1, 0}; }
};

// Character columns hold console text (code page 850), as the lists show it.
using FieldValue = std::variant<Oem, double, Date, bool>;

// Widths and names that a table can be made of; the first fault found, in words.
Status check_fields(const std::vector<Field>& fields);
// Index of the column of that name, or -1.
int find_field(const std::vector<Field>& fields, std::string_view name);

// What a new row holds: blanks to the width, 0, the empty date, false.
FieldValue blank_value(const Field& field);
// The value as the column keeps it: text cut or filled with blanks to the width, numbers rounded
// to the decimals. A value of another kind, or a number the width cannot show, is refused.
Result<FieldValue> fit_value(const Field& field, FieldValue value);
// The value written in exactly `width` characters (dates yyyymmdd, logicals T or F).
std::string stored_text(const Field& field, const FieldValue& value);

// One row seen through its columns, valid until its table changes. Asking for a column the table lacks, or for a value of the
// wrong kind, is a fault of the calling code and stops the program with a message that names it.
class ScratchRecord {
 public:
  ScratchRecord(const std::string& alias, const std::vector<Field>& fields, const std::vector<FieldValue>& values)
      : alias_(alias), fields_(fields), values_(values) {}

  Oem text(std::string_view column) const { return value<Oem>(column); }
  double number(std::string_view column) const { return value<double>(column); }
  Date date(std::string_view column) const { return value<Date>(column); }
  bool logical(std::string_view column) const { return value<bool>(column); }
  // Checked access for code that handles a missing column itself.
  Result<FieldValue> get(std::string_view column) const;

 private:
  template <class T>
  T value(std::string_view column) const {
    const FieldValue& v = at(column);
    if (const T* typed = std::get_if<T>(&v)) return *typed;
    wrong_kind(column);
  }
  const FieldValue& at(std::string_view column) const;
  [[noreturn]] void wrong_kind(std::string_view column) const;

  const std::string& alias_;
  const std::vector<Field>& fields_;
  const std::vector<FieldValue>& values_;
};

}  // namespace platform
