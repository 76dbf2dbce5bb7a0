#include "attendance/import/punch_import.h"

#include <vector>

#include "attendance/import/punch_file.h"
#include "attendance/import/punch_progress.h"
#include "audit/tracked_change.h"
#include "db/causal_reads.h"
#include "db/sql.h"
#include "platform/os/file_lock.h"
#include "platform/os/files.h"
#include "platform/os/system.h"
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

// Whether the file holds other than `read` bytes now: the clock wrote on while it was read.
bool changed_since_read(const std::string& path, std::size_t read) {
  const platform::Result<unsigned long long> size = platform::file_size(path);
  return !size || size.value() != read;
}

// A record of the older kind beside the claimed file goes into the database, once.
std::optional<ImportRun> take_up_progress_record(db::Server& server, const PunchWorkFiles& files,
                                                 std::string_view text, const RunAuthor& author) {
  const std::vector<std::string> lines = punch_file_lines(text);
  const platform::Result<std::optional<PendingBatch>> record = read_progress(files.progress, lines);
  if (!record) return ended(ImportEnd::kFileFailed, record.error());
  if (!record.value()) return std::nullopt;
  if (const platform::Status adopted = adopt_progress(server, text, lines, *record.value(), author); !adopted)
    return ended(ImportEnd::kStopped, adopted.error());
  if (const platform::Status erased = platform::erase_file(files.progress); !erased)
    return ended(ImportEnd::kFileFailed, erased.error());
  return std::nullopt;
}

// The file archived last, when the clock has written into it since (it held the file open): its
// path, to be claimed again before anything else.
platform::Result<std::optional<std::string>> grown_archive(db::Server& server, const PunchWorkFiles& files) {
  const platform::Result<std::optional<ArchivedRun>> last = last_archived_run(server);
  if (!last) return last.status();
  if (!last.value()) return std::optional<std::string>();
  const std::string path = platform::path_in_folder(files.folder, last.value()->name);
  const platform::Result<unsigned long long> size = platform::file_size(path);
  if (!size || size.value() <= last.value()->bytes) return std::optional<std::string>();
  return std::optional<std::string>(path);
}

// What one reading of the claimed file came to.
enum class Pass { kReadAgain, kDone };

class ClaimedFileImport {
 public:
  ClaimedFileImport(db::Server& server, const PunchWorkFiles& files, const ImportOptions& options)
      : server_(server), files_(files) {
    store_.batch_lines = options.batch_lines;
    store_.progress = options.progress;
    store_.author = options.author;
    store_.file = files.claimed;
    store_.seal = options.seal;
  }

  ImportRun run() {
    run_ = ended(ImportEnd::kCompleted);
    bool record_taken_up = false;
    for (;;) {
      const platform::Result<std::string> text = platform::read_file(files_.claimed);
      if (!text) return ended(ImportEnd::kFileFailed, text.error());
      if (!record_taken_up)
        if (std::optional<ImportRun> failed = take_up_progress_record(server_, files_, text.value(), store_.author))
          return *failed;
      record_taken_up = true;
      if (pass(text.value()) == Pass::kDone) return run_;
    }
  }

 private:
  // Stores the file's whole lines, then moves it on: back to adam.dat while its last line is
  // being written or when it held no punch line, archived once read to its end.
  Pass pass(const std::string& text) {
    const std::size_t whole = whole_lines_end(text);
    if (!store(text, whole) || changed_since_read(files_.claimed, text.size())) return again();
    if (whole < text.size()) {
      const platform::Result<bool> returned = return_punch_file(files_);
      if (!returned) return done(ended(ImportEnd::kFileFailed, returned.error()));
      if (returned.value()) {
        run_.last_line_waits = true;
        report();
        return Pass::kDone;
      }
      // The clock has begun a new adam.dat: this file's last line will get no line end.
      if (!store(text, text.size()) || changed_since_read(files_.claimed, text.size())) return again();
    }
    if (!report()) return Pass::kDone;
    if (stored_run_ == 0) return give_back();
    return archive(text.size());
  }

  // False, with the run ended, when storing stopped.
  bool store(const std::string& text, std::size_t until) {
    const StoreOutcome stored = store_punch_text(server_, text, until, store_);
    stored_run_ = stored.run;
    if (!stored.stopped) return true;
    run_ = ended(ImportEnd::kStopped, *stored.stopped);
    return false;
  }

  // The counts of the file's lines not reported yet join the run's; false, with the run ended,
  // when the database cannot say.
  bool report() {
    if (stored_run_ == 0) return true;
    const platform::Result<ImportCounts> unreported = take_unreported_counts(server_, stored_run_);
    if (unreported) {
      run_.counts += unreported.value();
      return true;
    }
    run_ = ended(ImportEnd::kStopped, unreported.error());
    return false;
  }

  Pass give_back() {
    const platform::Result<bool> returned = return_punch_file(files_);
    if (returned && returned.value()) return Pass::kDone;
    if (!returned) return done(ended(ImportEnd::kFileFailed, returned.error()));
    return archive(std::string::npos);
  }

  // Archives the file; when the clock wrote into it until the rename, it is claimed again and
  // read once more. `read` is what was read of it (npos: nothing to compare).
  Pass archive(std::size_t read) {
    const platform::Result<std::string> archived = archive_punch_file(files_.claimed);
    if (archived && read != std::string::npos && changed_since_read(archived.value(), read) &&
        platform::rename_file(archived.value(), files_.claimed))
      return Pass::kReadAgain;
    if (archived && stored_run_ != 0)
      record_archive_name(server_, stored_run_, archived.value().substr(archived.value().rfind('/') + 1));
    run_.archived = archived;
    return Pass::kDone;
  }

  Pass again() { return run_.end == ImportEnd::kCompleted ? Pass::kReadAgain : Pass::kDone; }
  Pass done(ImportRun ended_run) {
    run_ = std::move(ended_run);
    return Pass::kDone;
  }

  db::Server& server_;
  const PunchWorkFiles& files_;
  StoreOptions store_;
  ImportRun run_;
  long stored_run_ = 0;
};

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

RunAuthor run_author(const std::string& user) { return RunAuthor{user, platform::host_name()}; }

ImportRun import_punch_file(db::Server& server, const std::string& folder, const ImportOptions& options) {
  const PunchWorkFiles files = punch_work_files(folder);
  // Where the import takes up a file, it must see everything already stored, through any node.
  const db::CausalReads causal_reads(server);
  if (!punch_work_waiting(files)) {
    const platform::Result<std::optional<std::string>> grown = grown_archive(server, files);
    if (!grown) return ended(ImportEnd::kStopped, grown.error());
    if (!grown.value()) return ended(ImportEnd::kNothingToImport);
  }
  // Held until the file is archived: a second import meanwhile must not take the claimed file
  // for one left over.
  const platform::Result<std::optional<platform::FileLock>> lock = platform::FileLock::try_acquire(files.lock);
  if (!lock) return ended(ImportEnd::kFileFailed, lock.error());
  if (!lock.value()) return ended(ImportEnd::kBusy);
  if (!platform::exists(files.claimed)) {
    // Looked at again under the lock: another import may have taken it back meanwhile.
    const platform::Result<std::optional<std::string>> grown = grown_archive(server, files);
    if (!grown) return ended(ImportEnd::kStopped, grown.error());
    if (grown.value())
      if (const platform::Status taken = platform::rename_file(*grown.value(), files.claimed); !taken)
        return ended(ImportEnd::kFileFailed, taken.error());
  }
  const platform::Result<bool> claimed = claim_punch_file(files);
  if (!claimed) return ended(ImportEnd::kFileFailed, claimed.error());
  if (!claimed.value()) return ended(ImportEnd::kNothingToImport);
  return ClaimedFileImport(server, files, options).run();
}

}  // namespace attendance
