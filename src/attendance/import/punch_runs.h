// The rows of importaciones_marcas (src/db/schema.sql): where the import of each punch file
// stands, kept in the same transaction as the punches of each batch, so that after any stop the
// database itself says which lines of a file are stored. A file is known by its content
// (punch_fingerprint.h), whatever its name and wherever it was found.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "db/server.h"
#include "platform/base/system_result.h"

namespace attendance {

// `processed`: the punch lines of the file (blank lines are none); `errors`: those of them that
// were not stored, because the line has no readable date or time or the server refused the row.
struct ImportCounts {
  long processed = 0;
  long errors = 0;

  ImportCounts& operator+=(const ImportCounts& other) {
    processed += other.processed;
    errors += other.errors;
    return *this;
  }
  friend bool operator==(const ImportCounts&, const ImportCounts&) = default;
};

// How far a file's lines are dealt with: its first `bytes` bytes (whole lines), which hold the
// `counts` punch lines.
struct FilePosition {
  std::size_t bytes = 0;
  ImportCounts counts;

  friend bool operator==(const FilePosition&, const FilePosition&) = default;
};

struct RunRow {
  long id = 0;
  int variant = 0;
  FilePosition position;
  std::string hash;       // of the file's first position.bytes bytes
  ImportCounts reported;  // what finished imports have shown of the counts
};

// Who moves a run on, for whoever reads the table afterwards.
struct RunAuthor {
  std::string user;
  std::string workstation;
};

// The rows of the files whose first line (line end included) has this hash, locked until the
// transaction ends so that a second import of the same file waits for the first's batch; the
// server's text when the select fails.
platform::Result<std::vector<RunRow>> lock_runs_starting_with(db::Server& server, const std::string& start_hash);
// One row by its key, locked the same way; nothing when it is gone.
platform::Result<std::optional<RunRow>> lock_run(db::Server& server, long id);

// The row of the file whose content is `text` (or begins with it): the one whose stored bytes
// `text` begins with, the furthest on when several do. `variant` gets the variant a new row for
// the file would take.
std::optional<RunRow> run_of_text(const std::vector<RunRow>& rows, std::string_view text, int& variant);

// A new row for a file and its key; the server's text when the insert fails.
platform::Result<long> insert_run(db::Server& server, const std::string& start_hash, int variant,
                                  const FilePosition& position, const std::string& hash, const RunAuthor& author);
platform::Status update_run(db::Server& server, long id, const FilePosition& position, const std::string& hash,
                            const RunAuthor& author);

// The counts of the run's lines that no finished import has shown yet, marked shown in one
// transaction: an import reports each line once, and a report lost with the connection is
// reported by nobody rather than twice. The server's text when it cannot be done.
platform::Result<ImportCounts> take_unreported_counts(db::Server& server, long id);

// The name (without its folder) the run's file was archived under: for whoever traces a punch back
// to its file, and for the next import to look at it again. A failure leaves the old name.
void record_archive_name(db::Server& server, long id, const std::string& name);

struct ArchivedRun {
  std::string name;   // the archive's name in the punch folder
  std::size_t bytes;  // what was stored of it
};
// The file archived last, if any; the server's text when the select fails.
platform::Result<std::optional<ArchivedRun>> last_archived_run(db::Server& server);

}  // namespace attendance
