// Runs SQL script files (the schema, the demo data) statement by statement through a
// connection, so that set-up needs no other client. Only a file is run: text made while the
// program runs reaches a statement through db::Sql alone; the schema that the program carries
// (admin/company_schema.h) is such a file, built in.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "db/server.h"

namespace db {

// The statements of a script, cut at every ";" outside quotes and comments; comments are
// kept, blank statements are dropped.
std::vector<std::string> split_statements(std::string_view script);

struct ScriptError {
  std::size_t statement = 0;  // 1-based number of the statement that failed (0: no statement)
  std::string message;        // the server's text, or why the file could not be read
  std::string text;           // the statement itself
};

// Sends the statements of a UTF-8 file (as sources are kept), converted to Windows-1252, in
// order, and stops at the first that fails. `path` is the name on the disk.
std::optional<ScriptError> run_script_file(Server& server, const std::filesystem::path& path);

// Sends one statement of a script built into the program (Windows-1252), as run_script_file
// sends those of a file; nothing when it succeeds.
std::optional<ScriptError> run_script_statement(Server& server, const std::string& statement);

}  // namespace db
