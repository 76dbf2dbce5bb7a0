// The round trips of the keys that store overtime, different-schedule and compensation entries.
#include <gtest/gtest.h>

#include "db/test_database.h"
#include "leaves/overtime/overtime_store.h"
#include "shell/round_trips.h"

namespace {

using Store = std::function<bool()>;
using leaves::OvertimeRow;

constexpr const char* kRut = "15345678";
const platform::Date kMaster = platform::Date::ymd(2026, 6, 5);

// An overtime day, a different-schedule day, and a compensation: Friday 05/06 two hours shorter,
// made up on Monday 08/06 and Tuesday 09/06.
constexpr const char* kEntries =
    "delete from extras_asignacion;"
    "insert into extras_asignacion (rut, tipo, fecha_maestro, fecha, detalle, hora_ent_fab, hora_sal_col,"
    " hora_ent_col, hora_sal_fab, hora_sal_ext, usuario) values"
    " ('15345678', 'E', '2026-06-02', '2026-06-02', 'Inventario anual', '08:00', '13:00', '14:00', '18:00', '20:00',"
    " 'otro'),"
    " ('15345678', 'D', '2026-06-03', '2026-06-03', 'Trámite', '09:00', '13:00', '14:00', '19:00', '00:00', 'otro'),"
    " ('15345678', 'C', '2026-06-05', '2026-06-05', 'Trámite', '08:00', '13:00', '14:00', '16:00', '00:00', 'otro'),"
    " ('15345678', 'I', '2026-06-05', '2026-06-08', 'Trámite', '08:00', '13:00', '14:00', '19:00', '00:00', 'otro'),"
    " ('15345678', 'I', '2026-06-05', '2026-06-09', 'Trámite', '08:00', '13:00', '14:00', '19:00', '00:00', 'otro')";

std::vector<OvertimeRow> entry(db::Server& console, platform::Date master, const std::string& kind = {}) {
  // A failing read gives an empty vector, so the cases below see no rows rather than an error.
  return leaves::read_entry_rows(console, {}, kRut, master, kind).value_or(std::vector<OvertimeRow>{});
}

OvertimeRow the_day(db::Server& console, platform::Date day) {
  const std::vector<OvertimeRow> rows = entry(console, day);
  // With no row for that day, a default row comes back, so a case still builds its store.
  return rows.empty() ? OvertimeRow{} : rows.front();
}

// The master day an hour shorter still, made up half an hour on each item day.
std::vector<OvertimeRow> an_hour_more(std::vector<OvertimeRow> rows) {
  for (OvertimeRow& row : rows) {
    // The master's exit moves from 16:00 to 15:00 and each item's from 19:00 to 19:30: two items
    // at half an hour make up the extra hour.
    row.exit = row.kind == "C" ? "15:00" : "19:30";
    row.user = "admin";
  }
  return rows;
}

class OvertimeRoundTrips : public dbtest::DatabaseTest {};

TEST_F(OvertimeRoundTrips, EachStoringKeyKeepsToItsFigure) {
  const platform::Date june2 = platform::Date::ymd(2026, 6, 2);
  const platform::Date june3 = platform::Date::ymd(2026, 6, 3);
  // Each case gives the window, the key that stores, the figure 2 it must keep to, the rows loaded
  // before it, and a builder that reads on the connection and returns the store to run.
  const std::vector<shelltest::RoundTripCase> cases = {
      {"overtime", "Ins, then the form stored", 2, kEntries,
       [june2](db::Server& c) -> Store {
         OvertimeRow added = the_day(c, june2);
         // Moved to 04/06 so the inserted copy does not clash with the 02/06 row it was read from.
         added.date = added.master_date = platform::Date::ymd(2026, 6, 4);
         // The connection is captured by reference and must outlive the returned store; the row is
         // captured by value.
         return [&c, added] { return leaves::insert_row(c, {}, added); };
       }},
      {"overtime", "Enter, then the form stored", 2, kEntries,
       [june2](db::Server& c) -> Store {
         const OvertimeRow read = the_day(c, june2);
         OvertimeRow later = read;
         later.later_exit = "21:00";
         return [&c, read, later] { return leaves::update_row(c, {}, read, later) == shell::Change::kStored; };
       }},
      {"different schedules", "Enter, then the form stored", 2, kEntries,
       [june3](db::Server& c) -> Store {
         const OvertimeRow read = the_day(c, june3);
         OvertimeRow later = read;
         later.exit = "20:00";
         return [&c, read, later] { return leaves::update_row(c, {}, read, later) == shell::Change::kStored; };
       }},
      {"overtime and different schedules", "Del, confirmed", 2, kEntries,
       [june3](db::Server& c) -> Store {
         const OvertimeRow listed = the_day(c, june3);
         return [&c, listed] { return leaves::delete_entry(c, {}, listed) == shell::Change::kStored; };
       }},
      {"compensations", "F8 on a new one", 2, kEntries,
       [](db::Server& c) -> Store {
         std::vector<OvertimeRow> added = entry(c, kMaster);
         for (OvertimeRow& row : added) {
           // Every row moves a week later, master 12/06 with items 15/06 and 16/06, so the new
           // compensation collides with none of the stored rows.
           row.master_date = row.master_date + 7;
           row.date = row.date + 7;
         }
         return [&c, added] { return leaves::store_compensation(c, {}, added, {}) == leaves::CompensationStore::kStored; };
       }},
      {"compensations", "F8 on a stored one", 2, kEntries,
       [](db::Server& c) -> Store {
         const std::vector<OvertimeRow> read = entry(c, kMaster);
         return [&c, read] {
           // The stored rows as read are passed along, so the store can replace exactly the
           // compensation it read.
           return leaves::store_compensation(c, {}, an_hour_more(read), read) == leaves::CompensationStore::kStored;
         };
       }},
      {"compensations", "F2", 2, kEntries,
       [](db::Server& c) -> Store {
         const std::vector<OvertimeRow> read = entry(c, kMaster);
         return [&c, read] { return leaves::delete_compensation(c, {}, read) == leaves::CompensationStore::kStored; };
       }},
  };
  db::Server console;
  ASSERT_TRUE(connect(console));
  // check_round_trips gets run as the way to load each case's rows before that case.
  shelltest::check_round_trips(cases, console, [](const std::string& rows) { run(rows); });
}

}  // namespace
