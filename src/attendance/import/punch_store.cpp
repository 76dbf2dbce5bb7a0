#include "attendance/import/punch_store.h"

#include <string_view>
#include <variant>

#include "attendance/import/punch_file.h"
#include "audit/punch_chains.h"
#include "audit/trail.h"
#include "db/sql.h"
#include "platform/text/codepage.h"

namespace attendance {
namespace {

using Stop = std::optional<std::string>;

audit::PunchValues values_of(const FilePunch& punch) {
  return {punch.clock_code, punch.date, punch.time, punch.type, true, punch.lunch};
}

// Each punch goes in with its link of its clock code's seal chain.
db::Sql insert_statement(const FilePunch& punch, const audit::Link& link) {
  return db::Sql(
      "insert into marcas_reloj (rut, fecha, hora, tipo, l_original, l_almuerzo, n_sello, sello)"
      " values (?, ?, ?, ?, ?, ?, ?, ?)",
      punch.clock_code, punch.date, punch.time, punch.type, true, punch.lunch, link.number, link.seal);
}

// The rows of many lines in one statement, in the order of the lines.
db::Sql insert_statement(const std::vector<FilePunch>& punches, const std::vector<audit::Link>& links) {
  db::Sql statement("insert into marcas_reloj (rut, fecha, hora, tipo, l_original, l_almuerzo, n_sello, sello) values ");
  for (std::size_t i = 0; i < punches.size(); ++i) {
    const FilePunch& punch = punches[i];
    if (i > 0) statement.add(", ");
    statement.add("(?, ?, ?, ?, ?, ?, ?, ?)", punch.clock_code, punch.date, punch.time, punch.type, true, punch.lunch,
                  links[i].number, links[i].seal);
  }
  return statement;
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
using Outcome = std::variant<Sent, std::string>;  // or why storing must stop

// After the server refused a statement of the batch's transaction: a lost connection stops the
// batch. Most refusals undo the one statement, but a few (a deadlock) undo the whole transaction
// and the batch's earlier rows with it: then the batch is not what the counts say, and it stops
// too. A refusal the batch survives clears the connection's failure flag for the screens that
// test it afterwards.
Outcome refused(db::Server& server) {
  const bool lost = server.connection_lost();
  std::string refusal = server.Error();
  if (lost) return refusal;
  const platform::Result<long> in_transaction = select_number(server, db::Sql("select @@in_transaction"));
  if (!in_transaction) return in_transaction.error();
  if (in_transaction.value() == 0) return refusal;
  return Sent::kRefused;
}

// One line's row on its own, once the batch's statement of all rows was refused; a refused
// row takes its link back.
Outcome send_row(db::Server& server, audit::PunchChains& chains, const FilePunch& punch) {
  const audit::PunchChains::State before = chains.state();
  if (server.Query(insert_statement(punch, chains.store(values_of(punch)))).NetErr()) {
    chains.restore(before);
    return refused(server);
  }
  return Sent::kStored;
}

// What the audit row of a batch says.
std::string batch_text(const std::string& file, const PendingBatch& batch) {
  using namespace platform::literals;
  const auto line = [](std::string_view name, auto n) { return std::string(name) + ": " + std::to_string(n) + "\n"; };
  return "archivo: " + file + "\n" + line("primera línea"_ansi, batch.before.next_line + 1) +
         line("última línea"_ansi, batch.after.next_line) +
         line("marcas procesadas", batch.after.counts.processed - batch.before.counts.processed) +
         line("errores", batch.after.counts.errors - batch.before.counts.errors) +
         line("procesadas del archivo hasta aquí"_ansi, batch.after.counts.processed) +
         line("errores del archivo hasta aquí"_ansi, batch.after.counts.errors);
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
    audit::PunchChains chains;
    Stop failed = send_lines(batch, chains);
    if (!failed) failed = seal_and_audit(batch, chains);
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
  // Reads the batch's punch lines first (a line without a readable punch is refused without
  // asking the server) and sends the rows of the readable ones in one statement. When the server
  // refuses that statement, which it then undoes whole, the rows go one by one, so that only
  // the lines it refuses are lost and counted. Counts and progress go line by line.
  Stop send_lines(PendingBatch& batch, audit::PunchChains& chains) {
    std::vector<std::size_t> punch_lines;
    std::vector<std::optional<FilePunch>> punches;
    std::vector<FilePunch> rows;
    for (std::size_t line = batch.after.next_line; line < lines_.size() && punch_lines.size() < options_.batch_lines;
         ++line) {
      if (is_blank_line(lines_[line])) continue;
      punch_lines.push_back(line);
      punches.push_back(read_punch_line(lines_[line]));
      if (punches.back()) rows.push_back(*punches.back());
    }
    if (Stop failed = lock_chains(rows, chains)) return failed;
    const audit::PunchChains::State unsealed = chains.state();
    std::vector<audit::Link> links;
    for (const FilePunch& row : rows) links.push_back(chains.store(values_of(row)));
    const bool all_stored = rows.empty() || !server_.Query(insert_statement(rows, links)).NetErr();
    if (!all_stored) {
      chains.restore(unsealed);
      if (Outcome outcome = refused(server_); const std::string* stop = std::get_if<std::string>(&outcome))
        return *stop;
    }

    ImportPosition& at = batch.after;
    for (std::size_t k = 0; k < punch_lines.size(); ++k) {
      Outcome sent = !punches[k] ? Sent::kRefused : all_stored ? Sent::kStored : send_row(server_, chains, *punches[k]);
      if (const std::string* stop = std::get_if<std::string>(&sent)) return *stop;
      if (std::get<Sent>(sent) == Sent::kStored)
        batch.witness = BatchWitness{punch_lines[k], 0};
      else
        ++at.counts.errors;
      if (options_.progress) options_.progress(at.counts.processed);
      ++at.counts.processed;
      at.next_line = punch_lines[k] + 1;
    }
    return std::nullopt;
  }

  // The heads of the chains of the batch's clock codes, locked before any of its rows goes in.
  Stop lock_chains(const std::vector<FilePunch>& rows, audit::PunchChains& chains) {
    std::vector<std::string> clock_codes;
    clock_codes.reserve(rows.size());
    for (const FilePunch& row : rows) clock_codes.push_back(row.clock_code);
    if (platform::Status locked = chains.lock(server_, clock_codes); !locked) return locked.error();
    return std::nullopt;
  }

  // The links of the punches stored and the batch's audit row, in its transaction.
  Stop seal_and_audit(const PendingBatch& batch, audit::PunchChains& chains) {
    if (platform::Status written = chains.write(server_); !written) return written.error();
    const audit::Change change{std::string(audit::kImported), "marcas_reloj", options_.file, "", "",
                               batch_text(options_.file, batch)};
    if (platform::Status recorded = audit::record(server_, change); !recorded) return recorded.error();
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
