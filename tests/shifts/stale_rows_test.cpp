// Holidays, shift assignments and shift timetables changed on two consoles at once: a change
// made from a row that another console changed or removed since it was read stores nothing.
#include <gtest/gtest.h>

#include "shell/two_consoles.h"
#include "shifts/assignment_store.h"
#include "shifts/holiday_store.h"
#include "shifts/shift_timetable.h"

namespace {

using shelltest::StaleCase;
using shelltest::StoreFromRead;

// Each seed empties its table first, so the reads below find exactly one row.
constexpr const char* kHoliday =
    "delete from feriados_asignacion;"
    "insert into feriados_asignacion (fecha, descripcion) values ('2026-09-18', 'Fiestas Patrias')";
constexpr const char* kAssignment =
    "delete from turnos_asignacion;"
    "insert into turnos_asignacion (rut, fecha_inicio, fecha_fin, codi_turno, usuario)"
    " values ('15345678', '2019-03-01', '2019-03-31', 'DIA1', 'otro')";
constexpr const char* kShift =
    "delete from turnos_definicion;"
    "insert into turnos_definicion (codi_turno, desc_turno) values ('DIA1', 'Turno de día');"
    "update turnos_definicion set l_labora_lun = 1, hora_ent_fab_lun = '08:00', hora_sal_fab_lun = '17:00'";

class StaleShiftRows : public shelltest::TwoConsolesTest {};

// The expectation fails unless exactly one row comes back; an empty Holiday is then returned so
// the test carries on.
shifts::Holiday the_holiday(db::Server& console) {
  const auto read = shifts::read_holiday(console, {}, platform::Date::ymd(2026, 9, 18));
  EXPECT_TRUE(read && read->size() == 1);
  return read && !read->empty() ? read->front() : shifts::Holiday{};
}

shifts::Assignment the_assignment(db::Server& console) {
  const auto read = shifts::read_assignment(console, {}, "15345678", platform::Date::ymd(2019, 3, 1));
  EXPECT_TRUE(read && read->size() == 1);
  return read && !read->empty() ? read->front() : shifts::Assignment{};
}

shifts::Shift the_shift(db::Server& console) {
  const auto read = shifts::read_shift(console, {}, "DIA1");
  EXPECT_TRUE(read && read->size() == 1);
  return read && !read->empty() ? read->front() : shifts::Shift{};
}

// The row is read when this runs; the store keeps that read by value and sends it later, after the
// other console's change.
StoreFromRead holiday_described_again(db::Server& console) {
  const shifts::Holiday read = the_holiday(console);
  return [&console, read](const shell::ErrorReport& report) {
    return shifts::update_holiday(console, report, read, {read.date, "Dieciocho"});
  };
}

StoreFromRead holiday_deleted(db::Server& console) {
  const shifts::Holiday read = the_holiday(console);
  return [&console, read](const shell::ErrorReport& report) { return shifts::delete_holiday(console, report, read); };
}

StoreFromRead assignment_moved(db::Server& console) {
  const shifts::Assignment read = the_assignment(console);
  shifts::Assignment moved = read;
  // A new start and user: the row's key moves.
  moved.start = platform::Date::ymd(2019, 3, 4);
  moved.user = "admin";
  return [&console, read, moved](const shell::ErrorReport& report) {
    return shifts::update_assignment(console, report, read, moved);
  };
}

StoreFromRead assignment_lengthened(db::Server& console) {
  const shifts::Assignment read = the_assignment(console);
  shifts::Assignment longer = read;
  longer.end = platform::Date::ymd(2019, 4, 7);
  return [&console, read, longer](const shell::ErrorReport& report) {
    return shifts::update_assignment(console, report, read, longer);
  };
}

// As the list holds it: without the user who stored it.
StoreFromRead listed_assignment_deleted(db::Server& console) {
  shifts::Assignment listed = the_assignment(console);
  listed.user.clear();
  return [&console, listed](const shell::ErrorReport& report) {
    return shifts::delete_assignment(console, report, listed);
  };
}

StoreFromRead shift_described_again(db::Server& console) {
  const shifts::Shift read = the_shift(console);
  shifts::Shift changed = read;
  // Only the description changes, while the other console changes a day's hour.
  changed.description = "Turno de mañana";
  return [&console, read, changed](const shell::ErrorReport& report) {
    return shifts::update_shift(console, report, read, changed);
  };
}

TEST_F(StaleShiftRows, AChangeFromARowChangedOrRemovedMeanwhileStoresNothing) {
  // The second case differs only by an accent and still counts as a change; the sixth changes
  // columns that the stored change leaves alone.
  const std::vector<StaleCase> cases = {
      {"holiday described again", kHoliday, holiday_described_again,
       "update feriados_asignacion set descripcion = 'Fiestas Patrias de Chile'", "feriados_asignacion"},
      {"holiday described again only in its accents and case", kHoliday, holiday_described_again,
       "update feriados_asignacion set descripcion = 'Fiestas Pátrias'", "feriados_asignacion"},
      {"holiday described while deleted", kHoliday, holiday_described_again, "delete from feriados_asignacion",
       "feriados_asignacion"},
      {"holiday deleted while described again", kHoliday, holiday_deleted,
       "update feriados_asignacion set descripcion = 'Año Nuevo'", "feriados_asignacion"},
      {"assignment moved while its end changed", kAssignment, assignment_moved,
       "update turnos_asignacion set fecha_fin = '2019-04-30'", "turnos_asignacion"},
      {"assignment changed while its shift changed", kAssignment, assignment_lengthened,
       "update turnos_asignacion set codi_turno = 'NOCH', usuario = 'jefe'", "turnos_asignacion"},
      {"assignment deleted while its end changed", kAssignment, listed_assignment_deleted,
       "update turnos_asignacion set fecha_fin = '2019-04-30'", "turnos_asignacion"},
      {"shift timetable changed while a day's hour changed", kShift, shift_described_again,
       "update turnos_definicion set hora_sal_fab_lun = '18:00'", "turnos_definicion"},
  };
  check(cases);
}

}  // namespace
