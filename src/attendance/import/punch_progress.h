// The progress record that imports kept beside a claimed punch file before the database kept
// their progress (punch_runs.h): marcas_en_proceso.avance, the batch last handed to the server to
// commit. A claimed file left with one by an older import is taken up once: the record's batch
// is settled as it was then, by counting the rows identical to its witness line, its place
// becomes the file's row in the database, and the record goes.
//
// The text, one line each, numbers in decimal:
//   antes NEXT_LINE PROCESSED ERRORS
//   despues NEXT_LINE PROCESSED ERRORS
//   testigo LINE IDENTICAL_ROWS          (only when a line of the batch was inserted)
// NEXT_LINE and LINE count the file's wrapped lines (punch_file_lines), from 0.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "attendance/import/punch_runs.h"
#include "db/server.h"
#include "platform/base/system_result.h"

namespace attendance {

// Where an import stood in the wrapped lines of its file: the next line to deal with, and the
// counts of the lines before it.
struct ImportPosition {
  std::size_t next_line = 0;
  ImportCounts counts;

  friend bool operator==(const ImportPosition&, const ImportPosition&) = default;
};

// A line of a batch that was inserted, and how many rows identical to it the batch's
// transaction saw, its own included.
struct BatchWitness {
  std::size_t line = 0;
  long identical_rows = 0;

  friend bool operator==(const BatchWitness&, const BatchWitness&) = default;
};

// A batch about to be committed: where the import stood without it and with it.
struct PendingBatch {
  ImportPosition before;
  ImportPosition after;
  std::optional<BatchWitness> witness;  // none when no line of the batch was inserted

  friend bool operator==(const PendingBatch&, const PendingBatch&) = default;
};

// A record that does not fit the lines of its file.
inline constexpr const char* kProgressNotOfFile = "El registro de avance no corresponde al archivo de marcas";

// The batch of a record's text, when it is one that `lines` can have produced: positions in
// order and within the file, a witness that is a punch line of the batch.
std::optional<PendingBatch> parse_progress(std::string_view text, const std::vector<std::string>& lines);

// The record at `path` checked against the lines of its file; nothing when there is none.
platform::Result<std::optional<PendingBatch>> read_progress(const std::string& path,
                                                            const std::vector<std::string>& lines);

// Makes the place the record's batch leaves the file `text` at (`lines`, as punch_file_lines cuts
// it) the file's place in the database, unless the database knows the file already; the
// server's text when it cannot be asked.
platform::Status adopt_progress(db::Server& server, std::string_view text, const std::vector<std::string>& lines,
                                const PendingBatch& batch, const RunAuthor& author);

}  // namespace attendance
