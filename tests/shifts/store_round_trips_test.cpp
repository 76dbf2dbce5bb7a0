// The round trips of the keys that store the shift screens' forms.
#include <gtest/gtest.h>

#include "db/test_database.h"
#include "shell/round_trips.h"
#include "shifts/assignment_store.h"
#include "shifts/holiday_store.h"
#include "shifts/shift_timetable.h"

namespace {

using shelltest::RoundTripCase;
using Store = std::function<bool()>;

// One holiday, one assignment and one shift, the rows every case starts from.
constexpr const char* kRows =
    "delete from feriados_asignacion; delete from turnos_asignacion; delete from turnos_definicion;"
    "insert into feriados_asignacion (fecha, descripcion) values ('2026-09-18', 'Fiestas Patrias');"
    "insert into turnos_asignacion (rut, fecha_inicio, fecha_fin, codi_turno, usuario)"
    " values ('15345678', '2019-03-01', '2019-03-31', 'DIA1', 'otro');"
    "insert into turnos_definicion (codi_turno, desc_turno) values ('DIA1', 'Turno de día');"
    "update turnos_definicion set l_labora_lun = 1, hora_ent_fab_lun = '08:00', hora_sal_fab_lun = '17:00'";

// Update and delete report a Change; only kStored counts.
bool stored(shell::Change change) { return change == shell::Change::kStored; }

// No expectation here: a missing row yields an empty Holiday.
shifts::Holiday the_holiday(db::Server& console) {
  const auto read = shifts::read_holiday(console, {}, platform::Date::ymd(2026, 9, 18));
  return read && !read->empty() ? read->front() : shifts::Holiday{};
}

shifts::Assignment the_assignment(db::Server& console) {
  const auto read = shifts::read_assignment(console, {}, "15345678", platform::Date::ymd(2019, 3, 1));
  return read && !read->empty() ? read->front() : shifts::Assignment{};
}

shifts::Shift the_shift(db::Server& console) {
  const auto read = shifts::read_shift(console, {}, "DIA1");
  return read && !read->empty() ? read->front() : shifts::Shift{};
}

class ShiftStoreRoundTrips : public dbtest::DatabaseTest {};

TEST_F(ShiftStoreRoundTrips, EachStoringKeyKeepsToItsFigure) {
  // Each maker does its reads on the console it gets, and the Store it returns holds only the
  // storing call.
  const std::vector<RoundTripCase> cases = {
      {"holidays", "Ins, then Enter on the form", 2, kRows,
       [](db::Server& c) -> Store {
         // Insert answers with a bool, so it needs no stored().
         return [&c] { return shifts::insert_holiday(c, {}, {platform::Date::ymd(2026, 12, 25), "Navidad"}); };
       }},
      {"holidays", "Enter, then Enter on the form", 2, kRows,
       [](db::Server& c) -> Store {
         const shifts::Holiday read = the_holiday(c);
         return [&c, read] { return stored(shifts::update_holiday(c, {}, read, {read.date, "Dieciocho"})); };
       }},
      {"holidays", "Del, confirmed", 2, kRows,
       [](db::Server& c) -> Store {
         const shifts::Holiday read = the_holiday(c);
         return [&c, read] { return stored(shifts::delete_holiday(c, {}, read)); };
       }},
      {"shift assignments", "Ins, then the form stored", 2, kRows,
       [](db::Server& c) -> Store {
         const shifts::Assignment added{"15345678", platform::Date::ymd(2019, 4, 1), platform::Date::ymd(2019, 4, 7),
                                        "DIA1", "admin", ""};
         return [&c, added] { return shifts::insert_assignment(c, {}, added); };
       }},
      {"shift assignments", "Ctrl+Enter, then the form stored", 2, kRows,
       [](db::Server& c) -> Store {
         const shifts::Assignment read = the_assignment(c);
         shifts::Assignment moved = read;
         moved.start = platform::Date::ymd(2019, 3, 4);
         moved.user = "admin";
         return [&c, read, moved] { return stored(shifts::update_assignment(c, {}, read, moved)); };
       }},
      {"shift assignments", "Del, confirmed", 2, kRows,
       [](db::Server& c) -> Store {
         shifts::Assignment listed = the_assignment(c);
         // The user is cleared, as the list holds it.
         listed.user.clear();
         return [&c, listed] { return stored(shifts::delete_assignment(c, {}, listed)); };
       }},
      {"shift timetables", "Ins, then the form stored", 2, kRows,
       [](db::Server& c) -> Store {
         // The stored DIA1 under a new code, so the insert carries a full timetable.
         shifts::Shift added = the_shift(c);
         added.code = "TARD";
         added.description = "Tarde";
         return [&c, added] { return shifts::insert_shift(c, {}, added); };
       }},
      {"shift timetables", "Ctrl+Enter, then the form stored", 2, kRows,
       [](db::Server& c) -> Store {
         const shifts::Shift read = the_shift(c);
         shifts::Shift changed = read;
         changed.description = "Turno de mañana";
         return [&c, read, changed] { return stored(shifts::update_shift(c, {}, read, changed)); };
       }},
  };
  db::Server console;
  // The test stops without a connection.
  ASSERT_TRUE(connect(console));
  // The seed is handed over as a callback that runs the case's rows.
  shelltest::check_round_trips(cases, console, [](const std::string& rows) { run(rows); });
}

}  // namespace
