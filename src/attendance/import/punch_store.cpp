#include "attendance/import/punch_store.h"

#include <string_view>
#include <variant>

#include "attendance/import/punch_file.h"
#include "db/sql.h"

namespace attendance {
namespace {

using Stop = std::optional<std::string>;

db::Sql insert_statement(const FilePunch& punch) {
  return db::Sql(
      "insert into marcas_reloj (rut, fecha, hora, tipo, l_original, l_almuerzo) values (?, ?, ?, ?, ?, ?)",
      punch.clock_code, punch.date, punch.time, punch.type, true, punch.lunch);
}

// Compared with the column's own collation, which the inserted row surely matches.
db::Sql identical_rows_statement(const FilePunch& punch) {
  return db::Sql(
      "select count(*) as n from marcas_reloj"
      " where rut = ? and fecha = ? and hora = ? and tipo = ? and l_original = ? and l_almuerzo = ?",
      punch.clock_code, punch.date, punch.time, punch.type, true, punch.lunch);
}

// The one number a select gives, or the server's text.
platform::Result<long> select_number(db::Server& server, const db::Sql& statement) {
  db::ResultSet result = server.Query(statement);
  if (result.NetErr()) return platform::Result<long>::failure(server.Error());
  return static_cast<long>(result.GetRow(1).FieldGet(1).as_number().integer());
}

Stop run_statement(db::Server& server, const db::Sql& statement) {
  if (server.Query(statement).NetErr()) return server.Error();
  return std::nullopt;
}

// Leaves the connection as it was before the batch, for the screens that use it afterwards.
void roll_back(db::Server& server) {
  if (server.Query(db::Sql("rollback")).NetErr()) server.Error();
}

enum class Sent { kStored, kRefused };

// Sends one line inside the batch's transaction. A refused row is counted by the caller, so the
// connection's failure flag is cleared for the screens that test it afterwards.
std::variant<Sent, std::string> send_line(db::Server& server, std::string_view line) {
  const std::optional<FilePunch> punch = read_punch_line(line);
  if (!punch) return Sent::kRefused;
  if (!server.Query(insert_statement(*punch)).NetErr()) return Sent::kStored;
  const bool lost = server.connection_lost();
  std::string refusal = server.Error();
  if (lost) return refusal;
  // Most refusals undo the one statement, but a few (a deadlock) undo the whole transaction
  // and the batch's earlier rows with it: then the batch is not what the counts say.
  const platform::Result<long> in_transaction = select_number(server, db::Sql("select @@in_transaction"));
  if (!in_transaction) return in_transaction.error();
  if (in_transaction.value() == 0) return refusal;
  return Sent::kRefused;
}

class BatchStore {
 public:
  BatchStore(db::Server& server, const std::vector<std::string>& lines, const StoreOptions& options)
      : server_(server), lines_(lines), options_(options) {}

  // Sends and commits the batch that starts at `position`, and moves `position` past it. A
  // batch that stops is rolled back, so that no transaction stays open on the connection.
  Stop store(ImportPosition& position) {
    PendingBatch batch{position, position, std::nullopt};
    if (Stop failed = run_statement(server_, db::Sql("start transaction"))) return failed;
    Stop failed = send_lines(batch);
    if (!failed) failed = record(batch);
    if (!failed) failed = run_statement(server_, db::Sql("commit"));
    if (failed) {
      roll_back(server_);
      return failed;
    }
    position = batch.after;
    return std::nullopt;
  }

 private:
  Stop send_lines(PendingBatch& batch) {
    std::size_t punch_lines = 0;
    for (ImportPosition& at = batch.after; at.next_line < lines_.size() && punch_lines < options_.batch_lines;) {
      const std::size_t line = at.next_line++;
      if (is_blank_line(lines_[line])) continue;
      const std::variant<Sent, std::string> sent = send_line(server_, lines_[line]);
      if (const std::string* stop = std::get_if<std::string>(&sent)) return *stop;
      if (std::get<Sent>(sent) == Sent::kStored)
        batch.witness = BatchWitness{line, 0};
      else
        ++at.counts.errors;
      if (options_.progress) options_.progress(at.counts.processed);
      ++at.counts.processed;
      ++punch_lines;
    }
    return std::nullopt;
  }

  // Counts the witness's rows and hands the batch over to be recorded.
  Stop record(PendingBatch& batch) {
    if (batch.witness) {
      const platform::Result<long> rows =
          select_number(server_, identical_rows_statement(*read_punch_line(lines_[batch.witness->line])));
      if (!rows) return rows.error();
      batch.witness->identical_rows = rows.value();
    }
    if (!options_.record_pending) return std::nullopt;
    const platform::Status recorded = options_.record_pending(batch);
    if (!recorded) return recorded.error();
    return std::nullopt;
  }

  db::Server& server_;
  const std::vector<std::string>& lines_;
  const StoreOptions& options_;
};

// Blank lines count for nothing and need no batch of their own.
void skip_blank_lines(const std::vector<std::string>& lines, ImportPosition& position) {
  while (position.next_line < lines.size() && is_blank_line(lines[position.next_line])) ++position.next_line;
}

}  // namespace

StoreOutcome store_punch_lines(db::Server& server, const std::vector<std::string>& lines, ImportPosition from,
                               const StoreOptions& options) {
  StoreOutcome outcome{from, std::nullopt};
  BatchStore batches(server, lines, options);
  for (skip_blank_lines(lines, outcome.position); outcome.position.next_line < lines.size();
       skip_blank_lines(lines, outcome.position)) {
    outcome.stopped = batches.store(outcome.position);
    if (outcome.stopped) break;
  }
  return outcome;
}

platform::Result<ImportPosition> settle_pending_batch(db::Server& server, const std::vector<std::string>& lines,
                                                      const PendingBatch& batch) {
  if (!batch.witness) return batch.after;
  const std::optional<FilePunch> witness =
      batch.witness->line < lines.size() ? read_punch_line(lines[batch.witness->line]) : std::nullopt;
  if (!witness) return platform::Result<ImportPosition>::failure(kProgressNotOfFile);
  const platform::Result<long> rows = select_number(server, identical_rows_statement(*witness));
  if (!rows) return rows.status();
  return rows.value() >= batch.witness->identical_rows ? batch.after : batch.before;
}

}  // namespace attendance
