#include "attendance/import/punch_store.h"

#include <algorithm>
#include <future>
#include <map>
#include <span>
#include <variant>
#include <vector>

#include "attendance/import/punch_file.h"
#include "attendance/import/punch_fingerprint.h"
#include "audit/punch_chains.h"
#include "audit/recorded_work.h"
#include "audit/trail.h"
#include "db/bulk_rows.h"
#include "db/server.h"
#include "db/transaction.h"
#include "platform/text/codepage.h"
#include "platform/text/word_wrap.h"

namespace attendance {
namespace {

using Stop = std::optional<std::string>;

audit::PunchValues values_of(const FilePunch& punch) {
  return {punch.clock_code, punch.date, punch.time, punch.type, true, punch.lunch};
}

// Rows in one insert: about 200 KB of values, so that the workstation seals the next insert's
// punches while the server stores this one's. The first insert of a batch is smaller: its seals
// are the only ones the server waits for.
constexpr std::size_t kRowsPerStatement = 2000;
constexpr std::size_t kRowsOfFirstStatement = 200;

// The rows of many lines for one insert, in the order of the lines, each sealed with the next link
// of its clock code's seal chain. Without chains, the rows without seals: only to measure what
// sealing costs.
db::BulkRows sealed_rows(std::span<const FilePunch> punches, audit::PunchChains* chains) {
  db::BulkRows rows(chains != nullptr ? 7 : 5);
  rows.reserve(punches.size(), punches.size() * (chains != nullptr ? 100 : 30));
  for (const FilePunch& punch : punches) {
    if (chains == nullptr) {
      rows.add({punch.clock_code, punch.date, punch.time, punch.type, punch.lunch});
      continue;
    }
    const audit::Link link = chains->store(values_of(punch));
    rows.add({punch.clock_code, punch.date, punch.time, punch.type, punch.lunch, link.number, link.seal});
  }
  return rows;
}

// Each clock code of the rows once: a batch holds many punches of each.
std::vector<std::string> distinct_clock_codes(const std::vector<FilePunch>& rows) {
  std::vector<std::string> clock_codes;
  clock_codes.reserve(rows.size());
  for (const FilePunch& row : rows) clock_codes.push_back(row.clock_code);
  std::sort(clock_codes.begin(), clock_codes.end());
  clock_codes.erase(std::unique(clock_codes.begin(), clock_codes.end()), clock_codes.end());
  return clock_codes;
}

// Stores the rows in one insert: all of them, or none.
bool insert_rows(db::Server& server, const db::BulkRows& rows) {
  // l_original 1: read from the clock.
  const db::ResultSet inserted =
      rows.columns() == 7
          ? server.run_for_rows("insert into marcas_reloj (rut, fecha, hora, tipo, l_original, l_almuerzo, n_sello, "
                               "sello) values (?, ?, ?, ?, 1, ?, ?, ?)",
                               rows)
          : server.run_for_rows("insert into marcas_reloj (rut, fecha, hora, tipo, l_original, l_almuerzo) "
                               "values (?, ?, ?, ?, 1, ?)",
                               rows);
  return !inserted.NetErr();
}

enum class Sent { kStored, kRefused };
using Outcome = std::variant<Sent, std::string>;  // or why storing must stop

// After the server refused a statement of the batch's transaction: a lost connection stops the
// batch. Most refusals undo the one statement, but a few (a deadlock) undo the whole transaction
// and the batch's earlier rows with it: then the batch is not what the counts say, and it stops
// too. A refusal the batch survives clears the connection's failure flag for the screens that
// test it afterwards.
Outcome refused(db::Server& server) {
  std::string refusal = server.Error();
  const std::optional<bool> undone = db::transaction_undone(server);
  if (!undone || *undone) return refusal;
  return Sent::kRefused;
}

// One line's row on its own, once the insert of its rows was refused; a refused
// row takes its link back.
Outcome send_row(db::Server& server, audit::PunchChains& chains, const FilePunch& punch, bool seal) {
  const audit::PunchChains::State before = chains.state();
  if (!insert_rows(server, sealed_rows({&punch, 1}, seal ? &chains : nullptr))) {
    chains.restore(before);
    return refused(server);
  }
  return Sent::kStored;
}

// The file's first line with its end (all of it when it has none): files that begin alike are
// looked for by its hash.
std::string start_hash(std::string_view text) {
  const std::size_t end = line_end_after(text, 0);
  return content_hash(text.substr(0, end == std::string_view::npos ? text.size() : end));
}

// The place of `text` among the rows of the files that begin alike, locked for the transaction.
struct FilePlace {
  long run = 0;  // 0: the file has no row yet
  int variant = 1;
  FilePosition position;
  ContentHash hash;  // of the bytes before position
};

platform::Result<FilePlace> locked_place(db::Server& server, std::string_view text, const std::string& start) {
  const platform::Result<std::vector<RunRow>> rows = lock_runs_starting_with(server, start);
  if (!rows) return rows.status();
  FilePlace place;
  if (const std::optional<RunRow> found = run_of_text(rows.value(), text, place.variant)) {
    place.run = found->id;
    place.position = found->position;
    place.hash.add(text.substr(0, found->position.bytes));
  }
  return place;
}

// The lines of one transaction: whole lines of the file from where the last batch ended.
struct Batch {
  std::vector<std::string_view> punch_lines;  // the wrapped lines that are not blank
  FilePosition after;
  ContentHash hash;  // of the bytes before `after`
  long run = 0;
  audit::PunchChains chains;  // the seal chains of the batch's clock codes, locked
};

// What the audit row of a batch says.
std::string batch_text(const std::string& file, const FilePosition& before, const FilePosition& after) {
  using namespace platform::literals;
  const auto line = [](std::string_view name, auto n) { return std::string(name) + ": " + std::to_string(n) + "\n"; };
  return "archivo: " + file + "\n" + line("desde el byte", before.bytes) + line("hasta el byte", after.bytes) +
         line("marcas procesadas", after.counts.processed - before.counts.processed) +
         line("errores", after.counts.errors - before.counts.errors) +
         line("procesadas del archivo hasta aquí"_ansi, after.counts.processed) +
         line("errores del archivo hasta aquí"_ansi, after.counts.errors);
}

class FileStore {
 public:
  FileStore(db::Server& server, std::string_view text, std::size_t until, const StoreOptions& options)
      : server_(server), text_(text), until_(until), options_(options), start_(start_hash(text)) {}

  StoreOutcome run() {
    StoreOutcome outcome;
    for (;;) {
      db::Transaction transaction(server_);
      if (!transaction.started()) outcome.stopped = server_.Error();
      if (!outcome.stopped) outcome.stopped = settle();
      if (outcome.stopped) break;
      Batch batch = next_batch();
      // Blank lines alone need no row of a file that has none; after stored lines they are
      // recorded, so that the row covers all that was read of the file.
      if (batch.after.bytes == place_.position.bytes || (batch.punch_lines.empty() && place_.run == 0)) break;
      outcome.stopped = send_lines(batch);
      if (!outcome.stopped) outcome.stopped = record(batch);
      if (outcome.stopped && batch.chains.heads_moved()) {
        // Another storer extended a chain of the batch since the last one: the batch again,
        // with every head locked and read.
        known_heads_.clear();
        outcome.stopped.reset();
        continue;
      }
      if (!outcome.stopped && transaction.commit() != db::Transaction::Commit::kDone) outcome.stopped = server_.Error();
      if (outcome.stopped) break;
      claim_heads_ = batch.chains.claim_pays();
      known_heads_ = batch.chains.heads();
      place_.run = batch.run;
      place_.position = batch.after;
      place_.hash = batch.hash;
    }
    outcome.run = place_.run;
    outcome.position = place_.position;
    return outcome;
  }

 private:
  // Locks the file's row. When it no longer says what this import last stored (the first batch,
  // or another import moved it on), the file's place is looked for again.
  Stop settle() {
    if (place_.run != 0) {
      const platform::Result<std::optional<RunRow>> row = lock_run(server_, place_.run);
      if (!row) return row.error();
      if (row.value() && row.value()->position == place_.position && row.value()->hash == place_.hash.hex())
        return std::nullopt;
    }
    platform::Result<FilePlace> found = locked_place(server_, text_, start_);
    if (!found) return found.error();
    place_ = std::move(found.value());
    return std::nullopt;
  }

  // Whole lines until the batch holds its punch lines; a line cut into several goes whole, and
  // blank lines at the end of what is read go with the last batch.
  Batch next_batch() const {
    Batch batch;
    batch.after = place_.position;
    std::size_t at = place_.position.bytes;
    while (at < until_ && (batch.punch_lines.size() < options_.batch_lines || only_blank_lines_from(at))) {
      const std::size_t end = std::min(line_end_after(text_, at), until_);
      const std::string_view line = text_.substr(at, std::min(text_.find_first_of("\r\n", at), end) - at);
      for (const platform::WrapPiece& piece : platform::wrap_pieces(line, kPunchLineWidth))
        if (const std::string_view shown = line.substr(piece.start, piece.length); !is_blank_line(shown))
          batch.punch_lines.push_back(shown);
      at = end;
    }
    batch.after.bytes = at;
    batch.hash = place_.hash;
    batch.hash.add(text_.substr(place_.position.bytes, at - place_.position.bytes));
    return batch;
  }

  bool only_blank_lines_from(std::size_t at) const {
    return text_.substr(at, until_ - at).find_first_not_of(" \t\r\n") == std::string_view::npos;
  }

  // Reads the batch's punch lines first (a line without a readable punch is refused without
  // asking the server) and sends the rows of the readable ones in inserts of many rows. When the
  // server refuses one of them, which it then undoes whole, that insert's rows go one by one, so
  // that only the lines it refuses are lost and counted, and the rows after them go on in inserts
  // of many. Counts and progress go line by line.
  Stop send_lines(Batch& batch) {
    std::vector<bool> readable;  // line by line
    std::vector<FilePunch> rows;  // of the readable lines
    readable.reserve(batch.punch_lines.size());
    rows.reserve(batch.punch_lines.size());
    for (const std::string_view line : batch.punch_lines) {
      std::optional<FilePunch> punch = read_punch_line(line);
      readable.push_back(punch.has_value());
      if (punch) rows.push_back(std::move(*punch));
    }
    if (options_.seal) {
      const std::vector<std::string> clock_codes = distinct_clock_codes(rows);
      batch.chains.expect(known_heads_, clock_codes);
      if (Stop failed = lock_chains(rows, clock_codes, batch.chains)) return failed;
    }
    ImportCounts& counts = batch.after.counts;
    std::size_t line = 0, row = 0;
    const auto count = [&](bool refused_line) {
      if (refused_line) ++counts.errors;
      if (options_.progress) options_.progress(counts.processed);
      ++counts.processed;
      ++line;
    };
    // Counts the lines before the one of row `until`: stored rows, and unreadable lines refused.
    const auto count_stored_until = [&](std::size_t until) {
      while (line < readable.size() && (!readable[line] || row < until)) {
        if (readable[line]) ++row;
        count(!readable[line]);
      }
    };
    for (std::size_t at = 0;;) {
      const Rows refused_rows = send_rows(rows, at, batch.chains);
      count_stored_until(refused_rows.first);
      if (refused_rows.first == rows.size()) return std::nullopt;
      if (Outcome outcome = refused(server_); const std::string* stop = std::get_if<std::string>(&outcome))
        return *stop;
      for (std::size_t i = refused_rows.first; i < refused_rows.end; ++i) {
        count_stored_until(i);
        const Outcome one = send_row(server_, batch.chains, rows[i], options_.seal);
        if (const std::string* stop = std::get_if<std::string>(&one)) return *stop;
        ++row;
        count(std::get<Sent>(one) == Sent::kRefused);
      }
      at = refused_rows.end;
    }
  }

  // Rows [first, end) of a batch.
  struct Rows {
    std::size_t first = 0, end = 0;
  };

  // Sends rows from `at` on in inserts of kRowsPerStatement rows, sealed in turn, until the
  // server refuses one: its rows, whose links the chains no longer hold; none (first at the end of
  // the rows) when it took them all. While the server stores one insert, the next one's rows are
  // sealed on another thread (the chains are its alone meanwhile).
  Rows send_rows(const std::vector<FilePunch>& rows, std::size_t at, audit::PunchChains& chains) {
    const audit::PunchChains::State before = chains.state();
    audit::PunchChains* sealing = options_.seal ? &chains : nullptr;
    const auto size_at = [&rows, at](std::size_t first) {
      return std::min(first == at ? kRowsOfFirstStatement : kRowsPerStatement, rows.size() - first);
    };
    const auto rows_from = [&rows, sealing, size_at](std::size_t first) {
      return sealed_rows({rows.data() + first, size_at(first)}, sealing);
    };
    db::BulkRows current = rows_from(at);
    for (std::size_t first = at; first < rows.size(); first += size_at(first)) {
      const std::size_t following = first + size_at(first);
      std::future<db::BulkRows> next;
      if (following < rows.size()) next = std::async(std::launch::async, rows_from, following);
      const bool stored = insert_rows(server_, current);
      if (next.valid()) current = next.get();
      if (!stored) {
        // The same links again, up to the refused insert: a link's seal depends only on the link
        // before it and its punch.
        chains.restore(before);
        if (sealing != nullptr)
          for (std::size_t i = at; i < first; ++i) chains.store(values_of(rows[i]));
        return {first, following};
      }
    }
    return {rows.size(), rows.size()};
  }

  // The heads of the chains of the batch's clock codes not taken from the batch before, locked
  // before any of its rows goes in; claimed, those of the chains the batch begins are written with
  // it.
  Stop lock_chains(const std::vector<FilePunch>& rows, const std::vector<std::string>& clock_codes,
                   audit::PunchChains& chains) {
    platform::Status locked;
    if (claim_heads_) {
      std::vector<audit::PunchValues> punches;
      punches.reserve(rows.size());
      for (const FilePunch& row : rows) punches.push_back(values_of(row));
      locked = chains.claim(server_, punches);
    } else {
      locked = chains.lock(server_, clock_codes);
    }
    if (!locked) return locked.error();
    return std::nullopt;
  }

  // Everything written with a batch goes here, inside its transaction, so that it lands with the
  // batch's punches or not at all: the links of its punches, its audit row, and the file's row,
  // moved on past the batch.
  Stop record(Batch& batch) {
    if (platform::Status written = batch.chains.write(server_); !written) return written.error();
    const audit::Change change{std::string(audit::kImported), "marcas_reloj", options_.file, "", "",
                               batch_text(options_.file, place_.position, batch.after)};
    if (platform::Status recorded = audit::record(server_, change); !recorded) return recorded.error();
    const std::string hash = batch.hash.hex();
    if (place_.run != 0) {
      batch.run = place_.run;
      const platform::Status updated = update_run(server_, place_.run, batch.after, hash, options_.author);
      return updated ? Stop() : Stop(updated.error());
    }
    const platform::Result<long> inserted =
        insert_run(server_, start_, place_.variant, batch.after, hash, options_.author);
    if (!inserted) return inserted.error();
    batch.run = inserted.value();
    return std::nullopt;
  }

  db::Server& server_;
  std::string_view text_;
  std::size_t until_;
  const StoreOptions& options_;
  std::string start_;
  FilePlace place_;
  // Whether the next batch claims the heads of its chains: while most chains of the batches are
  // new; once they mostly exist, or the server refused a claim, the batches lock them.
  bool claim_heads_ = true;
  // The heads of the chains the last batch reached, as it wrote them: the next batch extends those
  // chains without locking their heads first (audit::PunchChains::expect).
  std::map<std::string, audit::PunchChains::Head> known_heads_;
};

}  // namespace

StoreOutcome store_punch_text(db::Server& server, std::string_view text, std::size_t until,
                              const StoreOptions& options) {
  return FileStore(server, text, std::min(until, text.size()), options).run();
}

platform::Status adopt_file_position(db::Server& server, std::string_view text, const FilePosition& position,
                                     const RunAuthor& author) {
  if (position.bytes == 0) return {};  // nothing stored: the file starts afresh
  db::Transaction transaction(server);
  if (!transaction.started()) return platform::Status::failure(server.Error());
  const std::string start = start_hash(text);
  const platform::Result<FilePlace> place = locked_place(server, text, start);
  if (!place) return place.status();
  if (place.value().run != 0) return {};  // the database knows the file already
  const platform::Result<long> inserted = insert_run(server, start, place.value().variant, position,
                                                     content_hash(text.substr(0, position.bytes)), author);
  if (!inserted) return inserted.status();
  if (transaction.commit() != db::Transaction::Commit::kDone) return platform::Status::failure(server.Error());
  return {};
}

}  // namespace attendance
