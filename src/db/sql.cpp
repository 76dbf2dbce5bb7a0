#include "db/sql.h"

#include "db/sql_lexer.h"

namespace db {

bool Ident::valid() const {
  if (name_.empty() || name_.size() > 64) return false;
  for (char c : name_)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
  return true;
}

std::optional<std::vector<std::size_t>> find_placeholders(std::string_view text) {
  std::vector<std::size_t> marks;
  // Without quotes or comments every `?` is a placeholder: the common fragment of a row of values
  // is read without the lexer.
  if (text.find_first_of("'\"`#-/") == std::string_view::npos) {
    for (std::size_t at = text.find('?'); at != std::string_view::npos; at = text.find('?', at + 1)) marks.push_back(at);
    return marks;
  }
  SqlLexed lexed = lex_sql(text);
  if (!lexed.closed) return std::nullopt;
  for (const SqlPiece& piece : lexed.pieces)
    if (piece.kind == SqlPiece::Kind::Code)
      for (std::size_t i = piece.begin; i < piece.end; ++i)
        if (text[i] == '?') marks.push_back(i);
  return marks;
}

Sql& Sql::reserve(std::size_t values, std::size_t text_bytes) {
  args_.reserve(args_.size() + values);
  marks_.reserve(marks_.size() + values);
  pattern_.reserve(pattern_.size() + text_bytes);
  return *this;
}

void Sql::fail(std::string message) {
  if (error_.empty()) error_ = std::move(message);
}

void Sql::append(std::string_view text, std::size_t given) {
  auto marks = find_placeholders(text);
  if (!marks) {
    fail("unterminated quote or comment in statement: " + std::string(text));
    return;
  }
  if (marks->size() != given)
    fail("statement has " + std::to_string(marks->size()) + " placeholders but " + std::to_string(given) +
         " values were given: " + std::string(text));
  for (std::size_t mark : *marks) marks_.push_back(pattern_.size() + mark);
  pattern_ += text;
  for (std::size_t k = args_.size() - given; k < args_.size(); ++k)
    if (const Ident* ident = std::get_if<Ident>(&args_[k]); ident != nullptr && !ident->valid())
      fail("not a valid name: " + ident->name());
}

std::string sql_literal(const Value& value, const Sql::Escape& escape) {
  switch (value.kind()) {
    case Value::Kind::None:
      return "NULL";
    case Value::Kind::Logical:
      return value.as_bool() ? "true" : "false";
    case Value::Kind::Number: {
      // In parentheses a negative number cannot merge with a minus sign before it.
      std::string text = value.as_number().str();
      return text.starts_with('-') ? "(" + text + ")" : text;
    }
    case Value::Kind::Date: {
      // The empty date is stored as NULL, which reads back as the empty date; an empty
      // text would be refused by a DATE column in strict mode.
      platform::Date date = value.as_date();
      return date.empty() ? "NULL" : "'" + date.compact() + "'";
    }
    case Value::Kind::Text:
      return "'" + escape(value.as_text()) + "'";
  }
  return "NULL";
}

std::optional<std::string> Sql::render(const Escape& escape) const {
  if (!error_.empty()) return std::nullopt;
  std::string out;
  out.reserve(pattern_.size() + 8 * marks_.size());
  std::size_t from = 0;
  for (std::size_t k = 0; k < marks_.size(); ++k) {
    out.append(pattern_, from, marks_[k] - from);
    if (const Ident* ident = std::get_if<Ident>(&args_[k]))
      out += ident->name();
    else
      out += sql_literal(std::get<Value>(args_[k]), escape);
    from = marks_[k] + 1;
  }
  out.append(pattern_, from);
  return out;
}

}  // namespace db
