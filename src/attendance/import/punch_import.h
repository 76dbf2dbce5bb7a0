// Importing the clock terminal's punch file into marcas_reloj, without any console: the menu's
// import screen and the command-line tool both read the folder from paramet and hand it to
// import_punch_file, which claims the file, stores its punches and archives it
// (punch_claim.h for the files, punch_store.h for the storing). Texts and paths are Windows-1252.
//
// The clock may go on writing into the file it has open after the import claimed it: the import
// stores what was added while it worked, archives only a file it has read to its end, and gives
// a file whose last line has no line end yet back to its name, for the clock to finish.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "attendance/import/punch_claim.h"
#include "attendance/import/punch_store.h"
#include "db/server.h"
#include "platform/base/system_result.h"

namespace attendance {

inline constexpr const char* kPunchFileMissing = "No se encuentra archivo de marcas";
inline constexpr const char* kPunchImportBusy = "Hay otra lectura de marcas en curso";

// The folder of the punch file as paramet holds it (blanks included), or the server's error text.
platform::Result<std::string> stored_punch_folder(db::Server& server);
// Replaces the folder `read` (as stored_punch_folder gave it) by `folder`; the server's error
// text when the update fails, and the text of a changed row when another user changed the
// folder since it was read (nothing is stored then).
platform::Status store_punch_folder(db::Server& server, const std::string& read, const std::string& folder);

// The folder from paramet, trimmed, or the server's error text.
platform::Result<std::string> punch_folder(db::Server& server);

enum class ImportEnd {
  kNothingToImport,  // neither adam.dat nor a claimed file is there
  kBusy,             // another import is working on the folder
  kFileFailed,       // the files could not be claimed, read or moved: `error`
  kStopped,          // storing stopped (a lost connection, say): `error`; what is not stored
                     // stays in the claimed file for the next import
  kCompleted,        // every line of the claimed file dealt with
};

struct ImportRun {
  ImportEnd end = ImportEnd::kNothingToImport;
  // The file's lines that no import has reported yet: those stored now, and those an earlier,
  // stopped import stored.
  ImportCounts counts;
  // The file's last line had no line end yet: it went back to adam.dat with the file, unstored.
  bool last_line_waits = false;
  std::string error;
  // When the file had punch lines: its archive path, or why it could not be renamed.
  std::optional<platform::Result<std::string>> archived;
};

struct ImportOptions {
  // The processed counter as it stood before each punch line, once the line has been sent.
  std::function<void(long)> progress;
  std::size_t batch_lines = kPunchBatchLines;
  RunAuthor author;  // recorded with the file's progress
  bool seal = true;  // as StoreOptions::seal: false only for the benchmark
};

// The user (as the session holds the code) on this workstation.
RunAuthor run_author(const std::string& user);

// Imports the punch file of `folder` (as punch_folder gives it): first a claimed file that an
// earlier import left unfinished, otherwise adam.dat; one file per run.
ImportRun import_punch_file(db::Server& server, const std::string& folder, const ImportOptions& options = {});

}  // namespace attendance
