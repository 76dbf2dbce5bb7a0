/*
 * Reads and writes the rows of importaciones_marcas with plain statements on the caller's
 * connection. The lock functions select with for update, so they belong inside a transaction the
 * caller opens, and their rows stay locked until it ends. Among the locked rows, run_of_text picks
 * the one whose hashed prefix the file's text still begins with, and insert_run or update_run
 * moves it on. take_unreported_counts opens its own transaction; record_archive_name and
 * last_archived_run use none.
 */
#include "attendance/import/punch_runs.h"

#include <algorithm>

#include "attendance/import/punch_fingerprint.h"
#include "db/sql.h"
#include "db/transaction.h"
#include "platform/text/trim.h"

namespace attendance {
namespace {

// Both lock queries append their where clause to this one column list, so run_row can read every
// row by the same names.
constexpr db::SqlText kRunColumns =
    "select id_importacion, variante, bytes, huella, procesadas, errores, procesadas_informadas,"
    " errores_informados from importaciones_marcas";

// Every numeric column is read as an integer and narrowed to long.
long number(const db::Row& row, const char* column) {
  return static_cast<long>(row.FieldGet(column).as_number().integer());
}

RunRow run_row(const db::Row& row) {
  RunRow run;
  run.id = number(row, "id_importacion");
  run.variant = static_cast<int>(number(row, "variante"));
  run.position.bytes = static_cast<std::size_t>(number(row, "bytes"));
  run.position.counts = {number(row, "procesadas"), number(row, "errores")};
  run.hash = row.FieldGet("huella").as_text();
  run.reported = {number(row, "procesadas_informadas"), number(row, "errores_informados")};
  return run;
}

// Collects every row up to Eof: no match gives an empty list, and only a network error gives the
// server's text.
platform::Result<std::vector<RunRow>> run_rows(db::Server& server, const db::Sql& statement) {
  db::ResultSet result = server.Query(statement);
  if (result.NetErr()) return platform::Result<std::vector<RunRow>>::failure(server.Error());
  std::vector<RunRow> rows;
  for (; !result.Eof(); result.Skip()) rows.push_back(run_row(result.GetRow()));
  return rows;
}

platform::Status run_statement(db::Server& server, const db::Sql& statement) {
  if (server.Query(statement).NetErr()) return platform::Status::failure(server.Error());
  return {};
}

}  // namespace

platform::Result<std::vector<RunRow>> lock_runs_starting_with(db::Server& server, const std::string& start_hash) {
  return run_rows(server, db::Sql(kRunColumns).add(" where huella_inicio = ? for update", start_hash));
}

platform::Result<std::optional<RunRow>> lock_run(db::Server& server, long id) {
  const platform::Result<std::vector<RunRow>> rows =
      run_rows(server, db::Sql(kRunColumns).add(" where id_importacion = ? for update", id));
  if (!rows) return rows.status();
  // The key matches at most one row; a row that is gone is not an error but an empty result.
  if (rows.value().empty()) return std::optional<RunRow>();
  return std::optional<RunRow>(rows.value().front());
}

std::optional<RunRow> run_of_text(const std::vector<RunRow>& rows, std::string_view text, int& variant) {
  std::optional<RunRow> found;
  // variant ends one above the highest variant among all the rows, matched or not: rows of
  // variants 1 and 2 give 3, and no rows give 1.
  variant = 1;
  for (const RunRow& row : rows) {
    variant = std::max(variant, row.variant + 1);
    // A row is skipped before hashing when it covers more bytes than the text has, or no more than
    // the row already found. So with matching rows at 100 and 250 bytes of a 300-byte text, the
    // one at 250 is kept whatever their order.
    if (row.position.bytes > text.size() || (found && found->position.bytes >= row.position.bytes)) continue;
    if (content_hash(text.substr(0, row.position.bytes)) == row.hash) found = row;
  }
  return found;
}

platform::Result<long> insert_run(db::Server& server, const std::string& start_hash, int variant,
                                  const FilePosition& position, const std::string& hash, const RunAuthor& author) {
  const platform::Status inserted = run_statement(
      server, db::Sql("insert into importaciones_marcas (huella_inicio, variante, bytes, huella, procesadas, errores,"
                      " usuario, estacion) values (?, ?, ?, ?, ?, ?, ?, ?)",
                      start_hash, variant, static_cast<long long>(position.bytes), hash, position.counts.processed,
                      position.counts.errors, author.user, author.workstation));
  if (!inserted) return inserted;
  // last_insert_id gives the key this connection generated last, so it must follow the insert on
  // the same connection with no other insert in between.
  db::ResultSet result = server.Query(db::Sql("select last_insert_id() as id"));
  if (result.NetErr()) return platform::Result<long>::failure(server.Error());
  return number(result.GetRow(1), "id");
}

// Moves on only the position, hash and author; the variant, start hash and reported counts stay as
// they were.
platform::Status update_run(db::Server& server, long id, const FilePosition& position, const std::string& hash,
                            const RunAuthor& author) {
  return run_statement(server, db::Sql("update importaciones_marcas set bytes = ?, huella = ?, procesadas = ?,"
                                       " errores = ?, usuario = ?, estacion = ? where id_importacion = ?",
                                       static_cast<long long>(position.bytes), hash, position.counts.processed,
                                       position.counts.errors, author.user, author.workstation, id));
}

platform::Result<ImportCounts> take_unreported_counts(db::Server& server, long id) {
  db::Transaction transaction(server);
  if (!transaction.started()) return platform::Result<ImportCounts>::failure(server.Error());
  const platform::Result<std::optional<RunRow>> run = lock_run(server, id);
  if (!run) return run.status();
  // A row that is gone has nothing left to report: zero counts, and nothing is written.
  if (!run.value()) return ImportCounts{};
  const RunRow& row = *run.value();
  const platform::Status marked = run_statement(
      server, db::Sql("update importaciones_marcas set procesadas_informadas = ?, errores_informados = ?"
                      " where id_importacion = ?",
                      row.position.counts.processed, row.position.counts.errors, id));
  if (!marked) return marked;
  // When the commit fails the mark did not land and no counts are returned, so a later call still
  // finds them unreported.
  if (transaction.commit() != db::Transaction::Commit::kDone)
    return platform::Result<ImportCounts>::failure(server.Error());
  // Example: a row at 120 processed and 3 errors, with 100 and 1 reported, returns 20 and 2 and
  // marks 120 and 3 as reported; a second call then returns 0 and 0.
  return ImportCounts{row.position.counts.processed - row.reported.processed,
                      row.position.counts.errors - row.reported.errors};
}

void record_archive_name(db::Server& server, long id, const std::string& name) {
  // On failure the error text is taken from the server and dropped; the caller is not told.
  if (server.Query(db::Sql("update importaciones_marcas set archivo = ? where id_importacion = ?", name, id)).NetErr())
    server.Error();
}

platform::Result<std::optional<ArchivedRun>> last_archived_run(db::Server& server) {
  // Only archived runs are considered; the most recent update comes first, and the larger key
  // breaks a tie.
  db::ResultSet result = server.Query(db::Sql(
      "select archivo, bytes from importaciones_marcas where archivo <> ''"
      " order by actualizada desc, id_importacion desc limit 1"));
  if (result.NetErr()) return platform::Result<std::optional<ArchivedRun>>::failure(server.Error());
  if (result.Eof()) return std::optional<ArchivedRun>();
  const db::Row row = result.GetRow();
  return std::optional<ArchivedRun>(
      ArchivedRun{platform::trim_right(row.FieldGet("archivo").as_text()), static_cast<std::size_t>(number(row, "bytes"))});
}

}  // namespace attendance
