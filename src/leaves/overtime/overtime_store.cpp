/*
 * Reads and writes extras_asignacion rows. row_of maps a result row to an OvertimeRow. Single rows
 * are inserted, updated or deleted through the audit helpers, and updates and deletes match the
 * row only as it was read, so a change by another user comes back as stale. A compensation is a
 * "C" row and its "I" rows sharing a master date. in_transaction replaces or deletes it in one
 * transaction: it locks and compares the stored rows, runs the statements between audit reads
 * before and after, then records the audit rows with the commit. by_kind_and_day trims and sorts
 * both sides before any comparison of row sets.
 */
#include "leaves/overtime/overtime_store.h"

#include <algorithm>
#include <functional>
#include <tuple>

#include "attendance/day/schedule_lookup.h"
#include "audit/tracked_change.h"
#include "db/transaction.h"
#include "platform/text/trim.h"

namespace leaves {
namespace {

OvertimeRow row_of(const db::Row& row) {
  const auto text = [&row](const char* column) { return row.FieldGet(column).as_text(); };
  OvertimeRow read;
  read.rut = text("rut");
  read.kind = text("tipo");
  read.master_date = row.FieldGet("fecha_maestro").as_date();
  read.date = row.FieldGet("fecha").as_date();
  read.detail = text("detalle");
  read.entry = text("hora_ent_fab");
  read.lunch_out = text("hora_sal_col");
  read.lunch_in = text("hora_ent_col");
  read.exit = text("hora_sal_fab");
  read.later_exit = text("hora_sal_ext");
  // The third arguments (true, false, true) match the defaults of the same flags in OvertimeRow.
  read.lunch_punched = attendance::column_flag(row, "l_mar_col", true);
  read.automatic = attendance::column_flag(row, "l_mar_aut", false);
  read.working_day = attendance::column_flag(row, "l_laborable", true);
  read.user = text("usuario");
  return read;
}

std::optional<std::vector<OvertimeRow>> rows_from(db::Server& server, const shell::ErrorReport& report,
                                                  const db::Sql& statement) {
  return shell::rows_or_report<OvertimeRow>(server, report, statement, row_of);
}

// Justifications are stored trimmed, whatever padding they were read or typed with.
std::string stored_detail(const OvertimeRow& row) { return platform::trim(row.detail); }

// Overtime rows carry their later exit and working-day flag; the other kinds the table's defaults.
db::Sql insert_statement(const OvertimeRow& row) {
  if (row.kind == kOvertimeKind)
    return db::Sql("insert into extras_asignacion (rut, tipo, fecha_maestro, fecha, detalle, hora_ent_fab,"
                   " hora_sal_col, hora_ent_col, hora_sal_fab, hora_sal_ext, l_mar_col, l_mar_aut, l_laborable,"
                   " usuario) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   row.rut, row.kind, row.master_date, row.date, stored_detail(row), row.entry, row.lunch_out, row.lunch_in,
                   row.exit, row.later_exit, row.lunch_punched, row.automatic, row.working_day, row.user);
  return db::Sql("insert into extras_asignacion (rut, tipo, fecha_maestro, fecha, detalle, hora_ent_fab,"
                 " hora_sal_col, hora_ent_col, hora_sal_fab, l_mar_col, l_mar_aut, usuario)"
                 " values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                 row.rut, row.kind, row.master_date, row.date, stored_detail(row), row.entry, row.lunch_out, row.lunch_in,
                 row.exit, row.lunch_punched, row.automatic, row.user);
}

// Removes the "C" and "I" rows of that master date. Overtime or different-schedule rows sharing
// the date stay.
db::Sql compensation_delete(const std::string& rut, platform::Date master_date) {
  return db::Sql("delete from extras_asignacion where rut = ? and fecha_maestro = ? and tipo in ('C', 'I')", rut,
                 master_date);
}

audit::Rows day_rows(const std::string& rut, platform::Date date) {
  // The audit trail of a single-row change covers every row of the employee on that day.
  return {"extras_asignacion", {{"rut", rut}, {"fecha", date}}};
}

// The rows of one entry: an overtime or different-schedule day, or a compensation's master
// day with its item days.
audit::Rows entry_rows(const std::string& rut, platform::Date master_date) {
  return {"extras_asignacion", {{"rut", rut}, {"fecha_maestro", master_date}}};
}

// The server's failure, told to `report`.
void report_failure(db::Server& server, const shell::ErrorReport& report) {
  const std::string error = server.Error();
  if (report) report(error);
}

// The condition that finds an overtime or different-schedule row only as it was read.
db::Sql& as_read(db::Sql& statement, const OvertimeRow& read) {
  // <=> is MySQL's null-safe equality, so a NULL column matches a NULL read value. collate
  // latin1_bin compares texts by their bytes, so a change of case or accent counts as a change.
  statement.add(" where rut = ? and fecha = ? and tipo = ? and fecha_maestro <=> ?"
                " and detalle <=> ? collate latin1_bin and hora_ent_fab <=> ? collate latin1_bin"
                " and hora_sal_col <=> ? collate latin1_bin and hora_ent_col <=> ? collate latin1_bin"
                " and hora_sal_fab <=> ? collate latin1_bin and l_mar_col <=> ? and l_mar_aut <=> ?"
                " and usuario <=> ? collate latin1_bin",
                read.rut, read.date, read.kind, read.master_date, read.detail, read.entry, read.lunch_out,
                read.lunch_in, read.exit, read.lunch_punched, read.automatic, read.user);
  // Only overtime rows are also matched on the two columns that insert_statement writes just for
  // them.
  if (read.kind == kOvertimeKind)
    statement.add(" and hora_sal_ext <=> ? collate latin1_bin and l_laborable <=> ?", read.later_exit, read.working_day);
  return statement;
}

// A row without the blanks that fill its columns when read, to compare with one as written.
OvertimeRow unpadded(OvertimeRow row) {
  // Only the text fields are trimmed; dates and flags compare as read.
  for (std::string* text : {&row.rut, &row.kind, &row.detail, &row.entry, &row.lunch_out, &row.lunch_in, &row.exit,
                            &row.later_exit, &row.user})
    *text = platform::trim(*text);
  return row;
}

// Rows in one order whatever order they were read in (a compensation's day appears once), and
// without their padding.
std::vector<OvertimeRow> by_kind_and_day(std::vector<OvertimeRow> rows) {
  std::transform(rows.begin(), rows.end(), rows.begin(), unpadded);
  // Read rows C 05-03, I 04-03, I 03-03 sort to C 05-03, I 03-03, I 04-03, because "C" < "I" and
  // then by day. Two sets are therefore equal whatever order they came in. The equality compares
  // every field, including user.
  std::sort(rows.begin(), rows.end(), [](const OvertimeRow& a, const OvertimeRow& b) {
    return std::tie(a.kind, a.date) < std::tie(b.kind, b.date);
  });
  return rows;
}

db::Sql compensation_read(const std::string& rut, platform::Date master_date, bool for_update) {
  db::Sql statement("select * from extras_asignacion where rut = ? and fecha_maestro = ? and tipo in ('C', 'I')", rut,
                    master_date);
  // FOR UPDATE keeps the rows locked until the transaction ends, so they cannot change between the
  // check and the statements.
  if (for_update) statement.add(" for update");
  return statement;
}

std::vector<OvertimeRow> rows_of(db::ResultSet& result) {
  std::vector<OvertimeRow> rows;
  // Result rows are numbered from 1 to LastRec.
  for (long n = 1; n <= result.LastRec(); ++n) rows.push_back(row_of(result.GetRow(n)));
  return rows;
}

// A compensation change in two round trips: with the start of the transaction, the rows it
// replaces read and locked (to check that they are still as read), the entries whose audit rows
// it writes as they were, its `statements`, and those entries as they are; with the commit,
// their audit rows. `replacing` empty: a new compensation, nothing to check.
CompensationStore in_transaction(db::Server& server, const shell::ErrorReport& report,
                                 const std::vector<OvertimeRow>& replacing, const std::vector<audit::TrackedRows>& tracked,
                                 const std::vector<db::Sql>& statements) {
  // The reads are sent in this order: the lock read (only when replacing), each tracked entry's
  // before-read, the statements, then each after-read. Their results come back in the same order,
  // and the indexes below rely on it.
  std::vector<db::Sql> reads;
  if (!replacing.empty())
    reads.push_back(compensation_read(replacing.front().rut, replacing.front().master_date, true));
  for (const audit::TrackedRows& entry : tracked) reads.push_back(entry.read_before());
  reads.insert(reads.end(), statements.begin(), statements.end());
  for (const audit::TrackedRows& entry : tracked) reads.push_back(entry.read_after());

  db::Transaction transaction(server, reads);
  if (!shell::started_or_report(transaction, server, report)) return CompensationStore::kNotStored;
  std::vector<db::ResultSet>& read = transaction.first().results;
  // Rows no longer as read are told as such, also when a statement after the read was refused
  // because of them (a day another user took meanwhile).
  if (!replacing.empty() && !read.empty() && !read.front().NetErr() &&
      by_kind_and_day(rows_of(read.front())) != by_kind_and_day(replacing)) {
    // The server's own error is taken and dropped, so only the stale text is reported.
    if (server.NetErr()) server.Error();
    if (report) report(shell::stale_row_text());
    return CompensationStore::kStale;
  }
  if (!transaction.first().ok()) {
    report_failure(server, report);
    return CompensationStore::kNotStored;
  }
  // Worked example: replacing a compensation on the same date with one "C" and two "I" rows. One
  // entry is tracked and there are four statements, so the lock read is 0, the before-read is 1,
  // the statements are 2 to 5 and the after-read is 6. That gives first_before = 1 and first_after
  // = 1 + 1 + 4 = 6.
  const std::size_t first_before = replacing.empty() ? 0 : 1;
  const std::size_t first_after = first_before + tracked.size() + statements.size();
  std::vector<audit::Change> changes;
  // change_between yields nothing for an entry whose rows did not differ, so no audit row is
  // written for it.
  for (std::size_t i = 0; i < tracked.size(); ++i)
    if (auto change = audit::change_between(tracked[i], audit::rows_text(read[first_before + i]),
                                            audit::rows_text(read[first_after + i])))
      changes.push_back(std::move(*change));
  switch (transaction.commit_after(audit::record_statements(changes))) {
    case db::Transaction::Commit::kDone: return CompensationStore::kStored;
    // The error is taken but not reported, because the rows may have been stored.
    // compensation_is_stored can tell afterwards.
    case db::Transaction::Commit::kUnknown: server.Error(); return CompensationStore::kUnknown;
    case db::Transaction::Commit::kRefused: break;
  }
  report_failure(server, report);
  return CompensationStore::kNotStored;
}

}  // namespace

std::optional<std::vector<OvertimeRow>> read_employee_rows(db::Server& server, const shell::ErrorReport& report,
                                                           const std::string& rut) {
  return rows_from(server, report, db::Sql("select * from extras_asignacion where rut = ? order by fecha desc", rut));
}

std::optional<std::vector<OvertimeRow>> read_entry_rows(db::Server& server, const shell::ErrorReport& report,
                                                        const std::string& rut, platform::Date master_date,
                                                        const std::string& kind) {
  // Without a kind, every row of that master date is read, earliest day first.
  if (kind.empty())
    return rows_from(server, report,
                     db::Sql("select * from extras_asignacion where rut = ? and fecha_maestro = ? order by fecha",
                             rut, master_date));
  return rows_from(server, report,
                   db::Sql("select * from extras_asignacion where rut = ? and fecha_maestro = ? and tipo = ?"
                           " order by fecha",
                           rut, master_date, kind));
}

std::optional<bool> day_is_taken(db::Server& server, const shell::ErrorReport& report, const std::string& rut,
                                 platform::Date day) {
  auto rows = shell::query_or_report(
      server, report, db::Sql("select count(*) as veces from extras_asignacion where rut = ? and fecha = ?", rut, day));
  if (!rows) return std::nullopt;
  // count(*) always returns one row, so row 1 exists whenever the query succeeded.
  return rows->GetRow(1).FieldGet("veces").as_number().integer() > 0;
}

bool insert_row(db::Server& server, const shell::ErrorReport& report, const OvertimeRow& row) {
  return audit::run_recorded(server, report, day_rows(row.rut, row.date), insert_statement(row)).has_value();
}

shell::Change update_row(db::Server& server, const shell::ErrorReport& report, const OvertimeRow& read,
                         const OvertimeRow& row) {
  // Every column can change, including rut and day, so the row can move to another day.
  db::Sql statement("update extras_asignacion set rut = ?, tipo = ?, fecha_maestro = ?, fecha = ?, detalle = ?,"
                    " hora_ent_fab = ?, hora_sal_col = ?, hora_ent_col = ?, hora_sal_fab = ?, l_mar_col = ?,"
                    " l_mar_aut = ?, usuario = ?",
                    row.rut, row.kind, row.master_date, row.date, stored_detail(row), row.entry, row.lunch_out, row.lunch_in,
                    row.exit, row.lunch_punched, row.automatic, row.user);
  if (row.kind == kOvertimeKind)
    statement.add(", hora_sal_ext = ?, l_laborable = ?", row.later_exit, row.working_day);
  // The audit compares the read day's rows before the update with the new day's rows after it. The
  // where clause from as_read makes the update touch nothing when the row no longer matches what
  // was read.
  return audit::change_recorded(server, report, day_rows(read.rut, read.date), as_read(statement, read),
                                day_rows(row.rut, row.date));
}

shell::Change delete_entry(db::Server& server, const shell::ErrorReport& report, const OvertimeRow& listed) {
  // Only the list's columns are matched, so a change to the times alone does not stop the
  // deletion. The listed justification arrives trimmed, and stored_detail stores justifications
  // trimmed, so the two can match.
  return audit::change_recorded(
      server, report, day_rows(listed.rut, listed.date),
      db::Sql("delete from extras_asignacion where rut = ? and fecha = ? and tipo = ? and fecha_maestro <=> ?"
              " and detalle <=> ? collate latin1_bin",
              listed.rut, listed.date, listed.kind, listed.master_date, listed.detail));
}

CompensationStore store_compensation(db::Server& server, const shell::ErrorReport& report,
                                     const std::vector<OvertimeRow>& rows, const std::vector<OvertimeRow>& replacing) {
  if (rows.empty()) return CompensationStore::kNotStored;
  const std::string& rut = rows.front().rut;
  // An empty Date stands for a new compensation, with nothing to remove or check.
  const platform::Date replaced = replacing.empty() ? platform::Date() : replacing.front().master_date;
  std::vector<audit::TrackedRows> tracked;
  if (!replaced.empty()) tracked.push_back({entry_rows(rut, replaced), std::nullopt});
  // Moving a compensation from 05-03 to 12-03 tracks both master dates. Keeping the date tracks it
  // only once.
  if (replaced != rows.front().master_date) tracked.push_back({entry_rows(rut, rows.front().master_date), std::nullopt});
  std::vector<db::Sql> statements;
  // The old rows are deleted before the inserts, so the new rows may reuse days the old
  // compensation held.
  if (!replaced.empty()) statements.push_back(compensation_delete(rut, replaced));
  for (const OvertimeRow& row : rows) statements.push_back(insert_statement(row));
  return in_transaction(server, report, replacing, tracked, statements);
}

CompensationStore delete_compensation(db::Server& server, const shell::ErrorReport& report,
                                      const std::vector<OvertimeRow>& read) {
  if (read.empty()) return CompensationStore::kNotStored;
  const std::string& rut = read.front().rut;
  const platform::Date master = read.front().master_date;
  return in_transaction(server, report, read, {{entry_rows(rut, master), std::nullopt}},
                        {compensation_delete(rut, master)});
}

std::optional<bool> compensation_is_stored(db::Server& server, const shell::ErrorReport& report,
                                           const std::string& rut, platform::Date master_date,
                                           const std::vector<OvertimeRow>& rows) {
  // This read takes no lock; it only reports what the table holds now.
  const auto now = rows_from(server, report, compensation_read(rut, master_date, false));
  if (!now) return std::nullopt;
  // With empty rows, the answer is true only when the table holds no "C" or "I" row for that
  // master date.
  return by_kind_and_day(*now) == by_kind_and_day(rows);
}

}  // namespace leaves
