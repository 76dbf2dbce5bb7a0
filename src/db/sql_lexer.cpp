#include "db/sql_lexer.h"

namespace db {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Index just past the quoted part that starts at text[i], or npos when it is not closed. A
// doubled quote reads as a closed part followed by a new one, which comes to the same.
std::size_t skip_quoted(std::string_view text, std::size_t i) {
  char quote = text[i++];
  while (i < text.size()) {
    char c = text[i];
    if (c == '\\' && quote != '`') {
      i += 2;
      continue;
    }
    ++i;
    if (c == quote) return i;
  }
  return std::string_view::npos;
}

bool line_comment_at(std::string_view text, std::size_t i) {
  if (text[i] == '#') return true;
  return text.substr(i, 2) == "--" && (i + 2 == text.size() || is_blank(text[i + 2]));
}

}  // namespace

SqlLexed lex_sql(std::string_view text) {
  SqlLexed out;
  std::size_t code_start = 0;
  auto close_code = [&](std::size_t at) {
    if (at > code_start) out.pieces.push_back({SqlPiece::Kind::Code, code_start, at});
  };
  std::size_t i = 0;
  while (i < text.size()) {
    char c = text[i];
    SqlPiece::Kind kind;
    std::size_t end;
    if (c == '\'' || c == '"' || c == '`') {
      kind = SqlPiece::Kind::Quoted;
      end = skip_quoted(text, i);
    } else if (line_comment_at(text, i)) {
      kind = SqlPiece::Kind::Comment;
      std::size_t newline = text.find('\n', i);
      end = newline == std::string_view::npos ? text.size() : newline + 1;
    } else if (text.substr(i, 2) == "/*") {
      kind = SqlPiece::Kind::Comment;
      std::size_t close = text.find("*/", i + 2);
      end = close == std::string_view::npos ? std::string_view::npos : close + 2;
    } else {
      ++i;
      continue;
    }
    close_code(i);
    if (end == std::string_view::npos || end > text.size()) {
      out.pieces.push_back({kind, i, text.size()});
      out.closed = false;
      return out;
    }
    out.pieces.push_back({kind, i, end});
    i = code_start = end;
  }
  close_code(text.size());
  return out;
}

}  // namespace db
