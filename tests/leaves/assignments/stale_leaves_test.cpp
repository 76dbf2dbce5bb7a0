// Leaves changed on two consoles at once: a change made from a leave that another console
// changed or removed since it was read stores nothing.
#include <gtest/gtest.h>

#include "leaves/assignments/leave_store.h"
#include "shell/two_consoles.h"

namespace {

using shelltest::StaleCase;
using shelltest::StoreFromRead;

// Each case starts from this seed: the table is emptied, then holds one leave, number 7 of the
// employee, whose notes carry an accented letter.
constexpr const char* kLeave =
    "delete from permisos_asignacion;"
    "insert into permisos_asignacion (n_permiso, rut, fecha_inicio, hora_inicio, fecha_fin, hora_fin, codi_permiso,"
    " observaciones, usuario) values (7, '15345678', '2026-03-02', '08:00', '2026-03-06', '18:00', 'VACP',"
    " 'Viaje al sur, año nuevo', 'otro')";

class StaleLeaves : public shelltest::TwoConsolesTest {};

// Reads leave 7 of the employee through the given console; a failed read or a count other than one
// fails the expectation, and a default Leave is then returned so front() is never called on an
// empty result.
leaves::Leave the_leave(db::Server& console) {
  const auto read = leaves::read_leave(console, {}, "15345678", 7);
  EXPECT_TRUE(read && read->size() == 1);
  return read && !read->empty() ? read->front() : leaves::Leave{};
}

// Both the leave as read and its lengthened copy, ending 13/03/2026 with user admin, are captured
// by value, while the console is captured by reference and must outlive the returned callable.
StoreFromRead longer_leave(db::Server& console) {
  const leaves::Leave read = the_leave(console);
  leaves::Leave longer = read;
  longer.end_date = platform::Date::ymd(2026, 3, 13);
  longer.user = "admin";
  return [&console, read, longer](const shell::ErrorReport& report) {
    return leaves::update_leave(console, report, read, longer);
  };
}

// The leave as the list holds it: without its end hour, notes and user.
StoreFromRead listed_leave_deleted(db::Server& console) {
  leaves::Leave listed = the_leave(console);
  // Clearing these fields means the delete is built from what a list row shows, so a change to the
  // type or start date must still be caught.
  listed.end_hour.clear();
  listed.observations.clear();
  listed.user.clear();
  return [&console, listed](const shell::ErrorReport& report) { return leaves::delete_leave(console, report, listed); };
}

TEST_F(StaleLeaves, AChangeFromALeaveChangedOrRemovedMeanwhileStoresNothing) {
  // Each case gives its name, the seed, the change built from a read, and the statement the other
  // console runs meanwhile; the second case differs from the stored notes only by ñ against n, so
  // that change must still count as one.
  const std::vector<StaleCase> cases = {
      {"leave lengthened while its notes changed", kLeave, longer_leave,
       "update permisos_asignacion set observaciones = 'Viaje al norte'", "permisos_asignacion"},
      {"leave lengthened while an accent of its notes changed", kLeave, longer_leave,
       "update permisos_asignacion set observaciones = 'Viaje al sur, ano nuevo'", "permisos_asignacion"},
      {"leave lengthened while deleted", kLeave, longer_leave, "delete from permisos_asignacion", "permisos_asignacion"},
      {"leave deleted while its type changed", kLeave, listed_leave_deleted,
       "update permisos_asignacion set codi_permiso = 'MEDI'", "permisos_asignacion"},
      {"leave deleted while moved", kLeave, listed_leave_deleted,
       "update permisos_asignacion set fecha_inicio = '2026-03-03'", "permisos_asignacion"},
  };
  check(cases);
}

}  // namespace
