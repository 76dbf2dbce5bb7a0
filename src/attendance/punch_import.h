// Importing the clock terminal's punch file into marcas_reloj, without any console: the menu's
// import screen and the command-line tool both go through these steps, in this order:
//
//   punch_folder -> punch_file_path -> read_punch_file -> store_punches -> archive_punch_file
//
// (archiving only when at least one punch line was processed). Texts and paths are Windows-1252.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "db/server.h"
#include "platform/system_result.h"

namespace attendance {

inline constexpr const char* kPunchFileName = "adam.dat";
inline constexpr const char* kPunchFileMissing = "No se encuentra archivo de marcas";

// The folder of the punch file as paramet holds it (blanks included), or the server's error text.
platform::Result<std::string> stored_punch_folder(db::Server& server);
// Replaces it; the server's error text when the update fails.
platform::Status store_punch_folder(db::Server& server, const std::string& folder);

// The folder from paramet, trimmed, or the server's error text.
platform::Result<std::string> punch_folder(db::Server& server);
// The folder, one separator and "adam.dat", as this platform opens it: either separator is
// accepted in the folder and a folder ending in one gets no second. An empty folder is the
// working folder.
std::string punch_file_path(const std::string& folder);

// The whole file; "No se encuentra archivo de marcas" when there is none, or why it cannot be read.
platform::Result<std::string> read_punch_file(const std::string& path);

// `processed`: the punch lines of the file (blank lines are none); `errors`: those of them that
// were not stored, because the line has no readable date or time or the server refused the row.
struct ImportCounts {
  long processed = 0;
  long errors = 0;

  friend bool operator==(const ImportCounts&, const ImportCounts&) = default;
};

// Stores one marcas_reloj row per punch line, in file order. `progress` (when given) receives the
// processed counter as it stood before each line, once the line has been dealt with.
ImportCounts store_punches(db::Server& server, std::string_view file_text,
                           const std::function<void(long)>& progress = {});

// "procesar_marcas_ddmmyyyy_hhmmss.dat" at the clock's present moment.
std::string punch_archive_name();
// Renames the file to its archive name in the same folder, never over an existing file; the new
// path, or why the rename failed.
platform::Result<std::string> archive_punch_file(const std::string& path);

}  // namespace attendance
