// The rows of one insert sent to the server as values apart from the statement text: the
// statement is prepared once per connection with a `?` for each column, and every row goes with
// one execution of it (the server's bulk execution), so that the server parses no text per row.
// Storing many rows so costs about what the server's own bulk load costs, and a value can never
// become part of a statement.
//
//   db::BulkRows rows(2);
//   rows.add({rut, date});
//   server.run_for_rows("insert into marcas_reloj (rut, fecha) values (?, ?)", rows);
#pragma once

#include <concepts>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/date.h"

namespace db {

class BulkRows {
 public:
  // One value of a row, as the server reads it from text: text in Windows-1252 as it stands, an
  // integer as its decimal digits, a logical as 1 or 0, a date as "yyyymmdd" (the empty date as
  // NULL). It only points at the text it was given, which must outlive the call to add().
  class Field {
   public:
    Field(std::string_view text) : kind_(Kind::kText), text_(text) {}
    Field(const std::string& text) : kind_(Kind::kText), text_(text) {}
    Field(const char* text) : kind_(Kind::kText), text_(text) {}
    template <std::integral T>
      requires(!std::same_as<T, bool> && !std::same_as<T, char>)
    Field(T integer) : kind_(Kind::kInteger), integer_(static_cast<long long>(integer)) {}
    Field(bool logical) : kind_(Kind::kInteger), integer_(logical ? 1 : 0) {}
    Field(platform::Date date) : kind_(Kind::kDate), date_(date) {}
    Field(char) = delete;

    // Appends the value's text to `out`; false for NULL.
    bool append_to(std::string& out) const;

   private:
    enum class Kind { kText, kInteger, kDate };
    Kind kind_;
    std::string_view text_;
    long long integer_ = 0;
    platform::Date date_;
  };

  explicit BulkRows(std::size_t columns) : columns_(columns) {}

  // Room for `rows` rows of about `bytes` bytes of values in all.
  void reserve(std::size_t rows, std::size_t bytes);
  // One row's values, one per column in the statement's order. A row of another number of values
  // is not added and makes the rows unfit to send.
  void add(std::initializer_list<Field> values);

  std::size_t columns() const { return columns_; }
  std::size_t size() const { return columns_ == 0 ? 0 : present_.size() / columns_; }
  bool empty() const { return present_.empty(); }
  // Why the rows cannot be sent; empty when they can.
  const std::string& error() const { return error_; }

  // Column by column for the client library: where each value starts and how long it is, and
  // whether it is there (false: NULL); row r of column c is at index c * size() + r.
  struct Columns {
    std::vector<const char*> starts;
    std::vector<unsigned long> lengths;
    std::vector<char> indicators;
  };
  Columns by_column() const;

 private:
  std::size_t columns_;
  std::string text_;                // every value, row after row
  std::vector<std::size_t> ends_;   // where each value ends in text_
  std::vector<bool> present_;       // false: NULL
  std::string error_;
};

}  // namespace db
