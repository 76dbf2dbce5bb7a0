#include "attendance/import/punch_import.h"

#include <vector>

#include "attendance/import/punch_file.h"
#include "attendance/import/punch_progress.h"
#include "audit/tracked_change.h"
#include "db/sql.h"
#include "platform/os/file_lock.h"
#include "platform/os/files.h"
#include "platform/text/trim.h"
#include "shell/error_report.h"

namespace attendance {
namespace {

ImportRun ended(ImportEnd end, std::string error = {}) {
  ImportRun run;
  run.end = end;
  run.error = std::move(error);
  return run;
}

// Stores the lines of the claimed file that are not stored yet: those after the batch its record
// names, once the database has told whether that batch was committed, or all of them when it has
// no record yet.
ImportRun store_claimed_lines(db::Server& server, const PunchWorkFiles& files, const std::vector<std::string>& lines,
                              const ImportOptions& options) {
  const platform::Result<std::optional<PendingBatch>> record = read_progress(files.progress, lines);
  if (!record) return ended(ImportEnd::kFileFailed, record.error());
  ImportPosition from;
  if (record.value()) {
    const platform::Result<ImportPosition> settled = settle_pending_batch(server, lines, *record.value());
    if (!settled) return ended(ImportEnd::kStopped, settled.error());
    from = settled.value();
  }

  StoreOptions store;
  store.batch_lines = options.batch_lines;
  store.progress = options.progress;
  store.file = files.claimed;
  store.record_pending = [&files](const PendingBatch& batch) {
    return write_progress(files.folder, files.progress, batch);
  };
  const StoreOutcome stored = store_punch_lines(server, lines, from, store);
  if (stored.stopped) return ended(ImportEnd::kStopped, *stored.stopped);
  ImportRun run = ended(ImportEnd::kCompleted);
  run.counts = stored.position.counts;
  return run;
}

ImportRun import_claimed_file(db::Server& server, const PunchWorkFiles& files, const ImportOptions& options) {
  const platform::Result<std::string> text = platform::read_file(files.claimed);
  if (!text) return ended(ImportEnd::kFileFailed, text.error());
  ImportRun run = store_claimed_lines(server, files, punch_file_lines(text.value()), options);
  if (run.end != ImportEnd::kCompleted) return run;
  if (run.counts.processed > 0) {
    run.archived = archive_claimed_file(files);
  } else if (platform::Status given_back = give_back_punch_file(files); !given_back) {
    return ended(ImportEnd::kFileFailed, given_back.error());
  }
  return run;
}

}  // namespace

platform::Result<std::string> stored_punch_folder(db::Server& server) {
  db::ResultSet result = server.Query(db::Sql("select path_arch_marcas from paramet limit 1"));
  if (result.NetErr()) return platform::Result<std::string>::failure(server.Error());
  return result.GetRow(1).FieldGet("path_arch_marcas").as_text();
}

platform::Status store_punch_folder(db::Server& server, const std::string& read, const std::string& folder) {
  std::string failure;
  const shell::Change change = audit::change_recorded(
      server, [&failure](const std::string& text) { failure = text; }, audit::Rows{"paramet", {}},
      db::Sql("update paramet set path_arch_marcas = ? where path_arch_marcas <=> ? collate latin1_bin", folder, read));
  if (change != shell::Change::kStored) return platform::Status::failure(failure);
  return {};
}

platform::Result<std::string> punch_folder(db::Server& server) {
  platform::Result<std::string> stored = stored_punch_folder(server);
  if (!stored) return stored;
  return platform::trim(stored.value());
}

ImportRun import_punch_file(db::Server& server, const std::string& folder, const ImportOptions& options) {
  const PunchWorkFiles files = punch_work_files(folder);
  if (!punch_work_waiting(files)) return ended(ImportEnd::kNothingToImport);
  // Held until the file is archived: a second import meanwhile must not take the claimed file
  // for one left over.
  const platform::Result<std::optional<platform::FileLock>> lock = platform::FileLock::try_acquire(files.lock);
  if (!lock) return ended(ImportEnd::kFileFailed, lock.error());
  if (!lock.value()) return ended(ImportEnd::kBusy);
  const platform::Result<bool> claimed = claim_punch_file(files);
  if (!claimed) return ended(ImportEnd::kFileFailed, claimed.error());
  if (!claimed.value()) return ended(ImportEnd::kNothingToImport);
  return import_claimed_file(server, files, options);
}

}  // namespace attendance
