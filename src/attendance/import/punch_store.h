// Storing the lines of a punch file in marcas_reloj so that an import cut off half-way (the
// server stopped, the connection lost, the program killed) can be taken up again without storing
// any punch twice or losing one.
//
// The lines go in batches, one transaction each. Before a batch is committed its pending state
// is handed to the caller, who records it where it survives the program (the progress record
// beside the claimed file, punch_progress.h). A cut before the commit undoes the whole batch on
// the server; a cut during the commit leaves it in doubt, and one of its rows, the witness,
// settles that: inside the transaction, just before the commit, the rows identical to it were
// counted; if the database holds as many afterwards the batch is stored, if fewer it is not.
// That holds while nothing else adds or removes a row identical to the witness in between:
// imports of the folder exclude one another, and punches typed by hand are never identical to
// an imported one (their l_original is false).
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "db/server.h"
#include "platform/base/system_result.h"

namespace attendance {

// `processed`: the punch lines of the file (blank lines are none); `errors`: those of them that
// were not stored, because the line has no readable date or time or the server refused the row.
struct ImportCounts {
  long processed = 0;
  long errors = 0;

  friend bool operator==(const ImportCounts&, const ImportCounts&) = default;
};

// Where an import stands in the lines of its file (punch_file_lines): the next line to deal
// with, and the counts of the lines before it.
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

// A batch about to be committed: where the import stands without it and with it.
struct PendingBatch {
  ImportPosition before;
  ImportPosition after;
  std::optional<BatchWitness> witness;  // none when no line of the batch was inserted

  friend bool operator==(const PendingBatch&, const PendingBatch&) = default;
};

inline constexpr std::size_t kPunchBatchLines = 1000;

// A recorded batch that does not fit the lines of its file.
inline constexpr const char* kProgressNotOfFile = "El registro de avance no corresponde al archivo de marcas";

struct StoreOptions {
  std::size_t batch_lines = kPunchBatchLines;  // punch lines in one transaction
  // Records a batch before its commit so that it survives the program; when it fails the
  // batch is rolled back and storing stops. Nothing is recorded without it.
  std::function<platform::Status(const PendingBatch&)> record_pending;
  // The processed counter as it stood before each punch line, once the line has been sent.
  std::function<void(long)> progress;
  // The file the lines come from, as the audit row of each batch names it.
  std::string file;
};

struct StoreOutcome {
  ImportPosition position;  // after the last batch committed
  // Why storing stopped before the last line: the server's text for a lost connection or a
  // statement the batch cannot do without, or why the batch could not be recorded.
  std::optional<std::string> stopped;
};

// Stores one marcas_reloj row per punch line from `from` on, in file order. A line without a
// readable punch, or whose row the server refuses, is counted as an error and storing goes on.
StoreOutcome store_punch_lines(db::Server& server, const std::vector<std::string>& lines, ImportPosition from,
                               const StoreOptions& options = {});

// Where an import stands once a recorded batch is settled: `after` when the database holds the
// batch, `before` when it does not; the server's text when it cannot be asked. The batch must
// belong to `lines` (punch_progress.h checks a record against its file).
platform::Result<ImportPosition> settle_pending_batch(db::Server& server, const std::vector<std::string>& lines,
                                                      const PendingBatch& batch);

}  // namespace attendance
