// The progress record of a claimed punch file: the batch last handed to the server to commit
// (punch_store.h), kept in a small text file beside the claimed file. It is replaced whole and
// made durable, folder entry included, before each commit, so that after any stop the record
// and the database together say exactly which lines are stored.
//
// The text, one line each, numbers in decimal:
//   antes NEXT_LINE PROCESSED ERRORS
//   despues NEXT_LINE PROCESSED ERRORS
//   testigo LINE IDENTICAL_ROWS          (only when a line of the batch was inserted)
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "attendance/import/punch_store.h"
#include "platform/base/system_result.h"

namespace attendance {

std::string format_progress(const PendingBatch& batch);
// The batch of a record's text, when it is one that `lines` can have produced: positions in
// order and within the file, a witness that is a punch line of the batch.
std::optional<PendingBatch> parse_progress(std::string_view text, const std::vector<std::string>& lines);

// Writes the record and makes it, and every name in its folder, survive a power failure.
platform::Status write_progress(const std::string& folder, const std::string& path, const PendingBatch& batch);
// The record at `path` checked against the lines of its file; nothing when there is no record.
platform::Result<std::optional<PendingBatch>> read_progress(const std::string& path,
                                                            const std::vector<std::string>& lines);

}  // namespace attendance
