// One-day schedules changed on two consoles at once, and a compensation's rows stored together:
// a change made from rows another console changed or removed since they were read stores
// nothing; a connection cut at any statement leaves the old compensation or the new one whole;
// after a lost commit the rows read back tell which.
#include <gtest/gtest.h>

#include "db/cutting_proxy.h"
#include "leaves/overtime/overtime_store.h"
#include "platform/text/trim.h"
#include "shell/two_consoles.h"

namespace {

using shelltest::StaleCase;
using shelltest::StoreFromRead;

constexpr const char* kRut = "15345678";
const platform::Date kDay = platform::Date::ymd(2026, 6, 2);
const platform::Date kMaster = platform::Date::ymd(2026, 6, 5);

// One overtime row on 02/06 and one different-schedule row on 03/06, each the only row of its
// kind.
constexpr const char* kEntries =
    "delete from extras_asignacion;"
    "insert into extras_asignacion (rut, tipo, fecha_maestro, fecha, detalle, hora_ent_fab, hora_sal_col,"
    " hora_ent_col, hora_sal_fab, hora_sal_ext, usuario) values"
    " ('15345678', 'E', '2026-06-02', '2026-06-02', 'Inventario anual', '08:00', '13:00', '14:00', '18:00', '20:00',"
    " 'otro'),"
    " ('15345678', 'D', '2026-06-03', '2026-06-03', 'Trámite', '09:00', '13:00', '14:00', '19:00', '00:00', 'otro')";
// Friday 05/06 two hours shorter, made up on Monday 08/06 and Tuesday 09/06.
constexpr const char* kCompensation =
    "delete from extras_asignacion;"
    "insert into extras_asignacion (rut, tipo, fecha_maestro, fecha, detalle, hora_ent_fab, hora_sal_col,"
    " hora_ent_col, hora_sal_fab, usuario) values"
    " ('15345678', 'C', '2026-06-05', '2026-06-05', 'Trámite', '08:00', '13:00', '14:00', '16:00', 'otro'),"
    " ('15345678', 'I', '2026-06-05', '2026-06-08', 'Trámite', '08:00', '13:00', '14:00', '19:00', 'otro'),"
    " ('15345678', 'I', '2026-06-05', '2026-06-09', 'Trámite', '08:00', '13:00', '14:00', '19:00', 'otro')";

class StaleOvertime : public shelltest::TwoConsolesTest {
 protected:
  // The table's rows as "kind day end exit user".
  std::vector<std::string> stored() {
    // Ordered by kind and then date, so a compensation lists its master "C" before its items "I",
    // and the items by day.
    db::ResultSet rows = server().Query(db::Sql(
        "select concat(tipo, ' ', date_format(fecha, '%d/%m'), ' ', hora_sal_fab, ' ', usuario) as r"
        " from extras_asignacion order by tipo, fecha"));
    std::vector<std::string> out;
    // LastRec() counts rows from 1, so the loop runs 1..LastRec(). The concatenation is
    // right-trimmed because the fields it joins may carry padding.
    for (long n = 1; n <= rows.LastRec(); ++n) out.push_back(platform::trim_right(rows.GetRow(n).FieldGet("r").as_text()));
    return out;
  }
};

std::vector<leaves::OvertimeRow> entry_rows(db::Server& console, platform::Date master_date,
                                            const std::string& kind = {}) {
  auto read = leaves::read_entry_rows(console, {}, kRut, master_date, kind);
  EXPECT_TRUE(read && !read->empty());
  // A failed or empty read still yields one default row, so the callers' front() has a row to
  // copy.
  return read.value_or(std::vector<leaves::OvertimeRow>{leaves::OvertimeRow{}});
}

// Each item's exit an hour later and the master's too: still balanced, and by another user.
std::vector<leaves::OvertimeRow> replacement(std::vector<leaves::OvertimeRow> rows) {
  for (leaves::OvertimeRow& row : rows) {
    row.detail = "Trámite";
    // The master's exit becomes 17:00 and each item's 18:00. The justification is reset and the
    // user becomes "admin", so the new rows differ visibly from the old ones in stored().
    row.exit = row.kind == leaves::kCompensationKind ? "17:00" : "18:00";
    row.user = "admin";
  }
  return rows;
}

shell::Change change_of(leaves::CompensationStore outcome) {
  switch (outcome) {
    case leaves::CompensationStore::kStored: return shell::Change::kStored;
    case leaves::CompensationStore::kStale: return shell::Change::kStale;
    // Every outcome other than stored or stale, kUnknown included, counts as not stored for the
    // two-console harness.
    default: return shell::Change::kNotStored;
  }
}

StoreFromRead later_overtime_exit(db::Server& console) {
  // The read happens now and the store later, in the returned function, so the other console's
  // statement can run between them.
  const leaves::OvertimeRow read = entry_rows(console, kDay, leaves::kOvertimeKind).front();
  leaves::OvertimeRow changed = read;
  changed.later_exit = "21:00";
  // The justification is given unpadded, while the read pads it to the column's width.
  changed.detail = "Inventario anual";
  return [&console, read, changed](const shell::ErrorReport& report) {
    return leaves::update_row(console, report, read, changed);
  };
}

StoreFromRead earlier_different_entry(db::Server& console) {
  const leaves::OvertimeRow read = entry_rows(console, platform::Date::ymd(2026, 6, 3), leaves::kDifferentKind).front();
  leaves::OvertimeRow changed = read;
  changed.entry = "08:30";
  return [&console, read, changed](const shell::ErrorReport& report) {
    return leaves::update_row(console, report, read, changed);
  };
}

// As the list holds it: kind, dates and justification.
StoreFromRead listed_overtime_deleted(db::Server& console) {
  const leaves::OvertimeRow read = entry_rows(console, kDay, leaves::kOvertimeKind).front();
  // Only the key fields and the justification are filled, as the list holds them; delete_entry
  // must find the row from these alone.
  leaves::OvertimeRow listed;
  listed.rut = kRut;
  listed.kind = read.kind;
  listed.master_date = read.master_date;
  listed.date = read.date;
  listed.detail = "Inventario anual";
  return [&console, listed](const shell::ErrorReport& report) { return leaves::delete_entry(console, report, listed); };
}

StoreFromRead compensation_replaced(db::Server& console) {
  const std::vector<leaves::OvertimeRow> read = entry_rows(console, kMaster);
  // replacement(read) is computed when the store runs, from the rows read before the other
  // console's change.
  return [&console, read](const shell::ErrorReport& report) {
    return change_of(leaves::store_compensation(console, report, replacement(read), read));
  };
}

StoreFromRead compensation_deleted(db::Server& console) {
  const std::vector<leaves::OvertimeRow> read = entry_rows(console, kMaster);
  return [&console, read](const shell::ErrorReport& report) {
    return change_of(leaves::delete_compensation(console, report, read));
  };
}

TEST_F(StaleOvertime, AChangeFromRowsChangedOrRemovedMeanwhileStoresNothing) {
  const std::vector<StaleCase> cases = {
      {"overtime changed while its exit changed", kEntries, later_overtime_exit,
       "update extras_asignacion set hora_sal_fab = '17:30' where tipo = 'E'", "extras_asignacion"},
      {"different schedule changed while deleted", kEntries, earlier_different_entry,
       "delete from extras_asignacion where tipo = 'D'", "extras_asignacion"},
      {"overtime deleted while its justification changed", kEntries, listed_overtime_deleted,
       "update extras_asignacion set detalle = 'Inventario parcial' where tipo = 'E'", "extras_asignacion"},
      {"compensation replaced while an item changed", kCompensation, compensation_replaced,
       "update extras_asignacion set hora_ent_fab = '07:00' where fecha = '2026-06-09'", "extras_asignacion"},
      {"compensation replaced while an item was added", kCompensation, compensation_replaced,
       "insert into extras_asignacion (rut, tipo, fecha_maestro, fecha, usuario)"
       " values ('15345678', 'I', '2026-06-05', '2026-06-10', 'jefe')",
       "extras_asignacion"},
      {"compensation deleted while its master changed", kCompensation, compensation_deleted,
       "update extras_asignacion set hora_sal_fab = '15:00' where tipo = 'C'", "extras_asignacion"},
  };
  check(cases);
}

TEST_F(StaleOvertime, AJustificationLeftAsReadIsStoredTrimmed) {
  run(kEntries);
  run("update extras_asignacion set detalle = 'Inventario anual' where tipo = 'E'");
  const leaves::OvertimeRow read = entry_rows(console_, kDay, leaves::kOvertimeKind).front();
  // The read pads "Inventario anual" to 50 characters.
  ASSERT_EQ(read.detail.size(), 50u);  // read padded to the column's width
  leaves::OvertimeRow changed = read;
  changed.later_exit = "21:00";
  ASSERT_EQ(leaves::update_row(console_, {}, read, changed), shell::Change::kStored);
  db::ResultSet length = server().Query(db::Sql("select length(detalle) as n from extras_asignacion where tipo = 'E'"));
  // Sixteen characters, the length of "Inventario anual", so the padding from the read was not
  // written back.
  EXPECT_EQ(length.GetRow(1).FieldGet("n").as_number().integer(), 16);
}

// Cut before each statement of the store, the commit last (the commit never reaching the server
// is not known to have failed): the table holds the old compensation or the new one, whole.
TEST_F(StaleOvertime, ACutConnectionLeavesTheOldCompensationOrTheNewOneWhole) {
  const std::vector<std::string> old_rows = {"C 05/06 16:00 otro", "I 08/06 19:00 otro", "I 09/06 19:00 otro"};
  const std::vector<std::string> new_rows = {"C 05/06 17:00 admin", "I 08/06 18:00 admin", "I 09/06 18:00 admin"};
  run(kCompensation);
  // Counts the round trips of a complete store on an uncut connection; the last one is the commit,
  // so commit is its zero-based index. With N trips, commit is N - 1, and allowed runs from 0 to
  // N.
  const int commit = round_trips_of([&](db::Server& connection) {
    // The rows are read on server(), so only the store's own statements pass the counted
    // connection.
    const std::vector<leaves::OvertimeRow> read = entry_rows(server(), kMaster);
    leaves::store_compensation(connection, {}, replacement(read), read);
  }) - 1;
  for (int allowed = 0; allowed <= commit + 1; ++allowed) {
    SCOPED_TRACE(allowed);
    run(kCompensation);
    // Each pass reloads the old compensation and reads it afresh, so the passes do not depend on
    // each other.
    const std::vector<leaves::OvertimeRow> read = entry_rows(server(), kMaster);
    dbtest::CuttingProxy proxy(settings().address, allowed);
    db::Server cut;
    ASSERT_TRUE(connect(cut, proxy.address()));
    const leaves::CompensationStore outcome = leaves::store_compensation(cut, {}, replacement(read), read);
    // Cut at or before the commit, the old rows stay. When allowed exceeds the commit index, every
    // statement gets through and the new rows are whole.
    EXPECT_EQ(stored(), allowed <= commit ? old_rows : new_rows);
    // A cut before an earlier statement is known to have stored nothing. A cut exactly at the
    // commit cannot say, so the outcome is kUnknown even though the old rows stayed.
    EXPECT_EQ(outcome, allowed < commit    ? leaves::CompensationStore::kNotStored
                       : allowed == commit ? leaves::CompensationStore::kUnknown
                                           : leaves::CompensationStore::kStored);
  }
}

// The commit's reply lost, or the commit itself: the rows read back on another connection say
// whether it landed.
TEST_F(StaleOvertime, AfterALostCommitTheRowsReadBackTellWhetherItLanded) {
  for (const auto cut_at : {dbtest::CuttingProxy::Cut::kBeforeReply, dbtest::CuttingProxy::Cut::kBeforeStatement}) {
    // Cutting before the reply lets the commit reach the server; cutting before the statement
    // keeps it from being sent.
    const bool landed = cut_at == dbtest::CuttingProxy::Cut::kBeforeReply;
    SCOPED_TRACE(landed);
    run(kCompensation);
    const std::vector<leaves::OvertimeRow> read = entry_rows(server(), kMaster);
    const std::vector<leaves::OvertimeRow> rows = replacement(read);
    dbtest::CuttingProxy proxy(settings().address, dbtest::CuttingProxy::kAtCommit, cut_at);
    db::Server cut;
    ASSERT_TRUE(connect(cut, proxy.address()));
    EXPECT_EQ(leaves::store_compensation(cut, {}, rows, read), leaves::CompensationStore::kUnknown);
    // Read back on the other console, the new rows are found only when the commit landed, and the
    // old rows only when it did not.
    EXPECT_EQ(leaves::compensation_is_stored(console_, {}, kRut, kMaster, rows), landed);
    EXPECT_EQ(leaves::compensation_is_stored(console_, {}, kRut, kMaster, read), !landed);
  }
}

}  // namespace
