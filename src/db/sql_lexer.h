// Where a statement text has code, quoted parts and comments, so that placeholders and
// statement ends are only looked for in code.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace db {

struct SqlPiece {
  enum class Kind { Code, Quoted, Comment };
  Kind kind;
  std::size_t begin;
  std::size_t end;  // one past the last character
};

struct SqlLexed {
  std::vector<SqlPiece> pieces;  // cover the text from start to end, in order
  bool closed = true;            // false when the text ends inside a quote or a block comment
};

// Quotes are '...', "..." and `...`; inside the first two a backslash escapes the next
// character. Comments are "# ..." and "-- ..." (two dashes and a blank) to the end of the
// line, and "/* ... */".
SqlLexed lex_sql(std::string_view text);

}  // namespace db
