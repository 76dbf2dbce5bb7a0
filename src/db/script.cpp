/*
 * Cuts script text into statements and sends them one at a time through the server's private text
 * door. ScriptRunner holds that door as a friend of Server. run_file reads the file, converts it
 * with utf8_to_ansi and splits it at semicolons that sit in code pieces. It stops at the first
 * statement that fails, and the free functions at the end are the only way in.
 */
#include "db/script.h"

#include <algorithm>

#include "db/sql_lexer.h"
#include "platform/os/files.h"
#include "platform/text/codepage.h"

namespace db {

// The one holder of the server's door for statement text, which it opens to whole statements
// of a file only.
class ScriptRunner {
 public:
  static std::optional<ScriptError> run_file(Server& server, const std::filesystem::path& path);
  static std::optional<ScriptError> run_statement(Server& server, const std::string& statement, std::size_t number);
};

namespace {

// A range is a statement if a quoted piece overlaps it, or if a code piece inside it holds
// anything but blanks or ';'. Comments alone do not count, so "-- note\n;" gives no statement.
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
  // The script's end closes the last statement, so text after the final semicolon is still sent.
  ends.push_back(script.size());

  std::vector<std::string> statements;
  std::size_t begin = 0;
  for (std::size_t end : ends) {
    if (has_code(script, lexed.pieces, begin, end)) statements.emplace_back(script.substr(begin, end - begin));
    // The +1 steps past the semicolon at end.
    begin = end + 1;
  }
  return statements;
}

std::optional<ScriptError> ScriptRunner::run_file(Server& server, const std::filesystem::path& path) {
  const auto utf8 = platform::read_file(platform::program_path(path.string()));
  // Statement 0 means the file itself could not be read.
  if (!utf8) return ScriptError{0, utf8.error(), ""};
  const std::vector<std::string> statements = split_statements(platform::utf8_to_ansi(utf8.value()));
  for (std::size_t i = 0; i < statements.size(); ++i)
    if (auto failed = run_statement(server, statements[i], i + 1)) return failed;
  return std::nullopt;
}

std::optional<ScriptError> ScriptRunner::run_statement(Server& server, const std::string& statement,
                                                       std::size_t number) {
  ResultSet result = server.run_text(statement);
  // Reading Error() clears the server's failure flag.
  if (result.NetErr()) return ScriptError{number, server.Error(), statement};
  return std::nullopt;
}

std::optional<ScriptError> run_script_file(Server& server, const std::filesystem::path& path) {
  return ScriptRunner::run_file(server, path);
}

std::optional<ScriptError> run_script_statement(Server& server, const std::string& statement) {
  return ScriptRunner::run_statement(server, statement, 1);
}

}  // namespace db
