// Storing the lines of a punch file in marcas_reloj so that each punch is stored exactly once,
// however the import is stopped (the server stopped, the connection lost, the program killed)
// and however often the file is presented again (taken up after a stop, renamed back, copied,
// grown by the clock meanwhile).
//
// The lines go in batches, one transaction each, and each batch moves the file's row in
// importaciones_marcas (punch_runs.h) on in the same transaction: the row and the punches are
// stored together or not at all. Every batch begins by locking that row and checking it still
// says what this import believes; when it does not (another import of the same file moved it
// on, a commit cut off with the connection landed after all), the file's place is read again
// from the rows of the files that began alike, and the import goes on from there.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "attendance/import/punch_runs.h"
#include "db/server.h"

namespace attendance {

// Lines per transaction: many, since each transaction also writes the head of every seal chain
// its lines reach, once; a company's day of punches reaches all of its chains.
inline constexpr std::size_t kPunchBatchLines = 10000;

struct StoreOptions {
  std::size_t batch_lines = kPunchBatchLines;  // punch lines in one transaction (whole lines of the file)
  // The processed counter as it stood before each punch line, once the line has been sent.
  std::function<void(long)> progress;
  RunAuthor author;
  // The file the lines come from, as the audit row of each batch names it.
  std::string file;
  // False stores the punches without seals: only for the benchmark, which measures what sealing
  // costs.
  bool seal = true;
};

struct StoreOutcome {
  long run = 0;           // the file's row; 0 while no batch of it is stored
  FilePosition position;  // where the lines dealt with end (blank lines after them included)
  // Why storing stopped before the end: the server's text for a lost connection, a refused
  // commit or a statement the batch cannot do without.
  std::optional<std::string> stopped;
};

// Stores one marcas_reloj row per punch line of `text` within its first `until` bytes (whole
// lines) that no import has stored yet, in file order. A line without a readable punch, or whose
// row the server refuses, is counted as an error and storing goes on.
StoreOutcome store_punch_text(db::Server& server, std::string_view text, std::size_t until,
                              const StoreOptions& options = {});

// Makes `position` the place of the file `text` when the database has none for it yet: the
// conversion of a place kept outside the database. The server's text when it cannot.
platform::Status adopt_file_position(db::Server& server, std::string_view text, const FilePosition& position,
                                     const RunAuthor& author);

}  // namespace attendance
