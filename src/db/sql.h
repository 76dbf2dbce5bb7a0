// Statements with placeholders: the one way a value reaches the server.
//
//   server.Query(db::Sql("select nom_oper from operario where rut = ?", rut));
//
// The statement text is fixed in the program (a literal checked at compile time); every `?`
// outside quotes and comments takes the next argument through the one value formatter:
// text quoted and escaped on the live connection, dates as 'yyyymmdd' (the empty date as
// NULL), logicals as true/false, numbers as plain decimal text. Column names that come from a
// fixed list in the code (right codes, weekday suffixes) go in as `db::Ident`, checked
// against [a-z0-9_]. Nothing else can put text into a statement.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "db/value.h"

namespace db {

// The fixed text of a statement or of a fragment of one. Only a literal can become one, and a
// non-ASCII character does not compile (values, not statement texts, carry accents).
class SqlText {
 public:
  consteval SqlText(const char* text) : text_(text) {
    for (const char* p = text; *p != '\0'; ++p)
      if (static_cast<unsigned char>(*p) >= 0x80) throw std::logic_error("statement text must be ASCII");
  }
  std::string_view view() const { return text_; }

 private:
  std::string_view text_;
};

// A table or column name taken from a fixed list in the code.
class Ident {
 public:
  explicit Ident(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }
  // Lower-case letters, digits and underscores, 1 to 64 of them.
  bool valid() const;

 private:
  std::string name_;
};

class Sql {
 public:
  template <typename... Args>
  explicit Sql(SqlText text, Args&&... args) {
    add(text, std::forward<Args>(args)...);
  }

  // Appends a fragment with its own placeholders, for conditions that depend on the screen
  // (one LIKE per search word, an optional section filter).
  template <typename... Args>
  Sql& add(SqlText text, Args&&... args) {
    std::size_t given = sizeof...(Args);
    (args_.push_back(to_arg(std::forward<Args>(args))), ...);
    append(text.view(), given);
    return *this;
  }

  // Room for `values` more values and `text_bytes` more bytes of statement text, for a
  // statement of many rows that grows fragment by fragment.
  Sql& reserve(std::size_t values, std::size_t text_bytes);
  // The statement with `?` where the values go (for messages; it holds no value).
  const std::string& pattern() const { return pattern_; }
  // Why the statement cannot be sent (placeholders and values that do not match, an
  // unterminated quote, a bad name); empty when it can.
  const std::string& error() const { return error_; }

  // The full text, each value formatted with `escape` (the escaping of the live connection).
  // Nothing when error() is not empty.
  using Escape = std::function<std::string(std::string_view)>;
  std::optional<std::string> render(const Escape& escape) const;

 private:
  using Arg = std::variant<Value, Ident>;
  static Arg to_arg(Ident ident) { return Arg(std::move(ident)); }
  static Arg to_arg(Value value) { return Arg(std::move(value)); }

  void append(std::string_view text, std::size_t given);
  void fail(std::string message);

  std::string pattern_;
  std::vector<std::size_t> marks_;  // positions of the placeholders in pattern_
  std::vector<Arg> args_;
  std::string error_;
};

// The one value formatter: the SQL literal of a value, with text escaped by `escape`.
std::string sql_literal(const Value& value, const Sql::Escape& escape);

// Positions of the placeholders of a statement text, skipping quoted literals, quoted names
// and comments; nothing when a quote or comment is left open.
std::optional<std::vector<std::size_t>> find_placeholders(std::string_view text);

}  // namespace db
