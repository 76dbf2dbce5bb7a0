#include "db/script.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "db/sql_lexer.h"
#include "platform/text/codepage.h"

namespace db {

class ScriptRunner {
 public:
  static ResultSet run(Server& server, std::string statement) { return server.run_text(std::move(statement)); }
};

namespace {

bool has_code(std::string_view script, const std::vector<SqlPiece>& pieces, std::size_t begin, std::size_t end) {
  for (const SqlPiece& piece : pieces) {
    if (piece.end <= begin || piece.begin >= end) continue;
    if (piece.kind == SqlPiece::Kind::Quoted) return true;
    if (piece.kind != SqlPiece::Kind::Code) continue;
    for (std::size_t i = std::max(begin, piece.begin); i < std::min(end, piece.end); ++i)
      if (script[i] != ' ' && script[i] != '\t' && script[i] != '\n' && script[i] != '\r' && script[i] != ';')
        return true;
  }
  return false;
}

}  // namespace

std::vector<std::string> split_statements(std::string_view script) {
  SqlLexed lexed = lex_sql(script);
  std::vector<std::size_t> ends;
  for (const SqlPiece& piece : lexed.pieces)
    if (piece.kind == SqlPiece::Kind::Code)
      for (std::size_t i = piece.begin; i < piece.end; ++i)
        if (script[i] == ';') ends.push_back(i);
  ends.push_back(script.size());

  std::vector<std::string> statements;
  std::size_t begin = 0;
  for (std::size_t end : ends) {
    if (has_code(script, lexed.pieces, begin, end)) statements.emplace_back(script.substr(begin, end - begin));
    begin = end + 1;
  }
  return statements;
}

std::optional<ScriptError> run_script(Server& server, std::string_view script) {
  std::vector<std::string> statements = split_statements(script);
  for (std::size_t i = 0; i < statements.size(); ++i) {
    ResultSet result = ScriptRunner::run(server, statements[i]);
    if (result.NetErr()) return ScriptError{i + 1, server.Error(), statements[i]};
  }
  return std::nullopt;
}

std::optional<ScriptError> run_script_file(Server& server, const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return ScriptError{0, "cannot read " + path.string(), ""};
  std::string utf8((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return run_script(server, platform::utf8_to_ansi(utf8));
}

}  // namespace db
