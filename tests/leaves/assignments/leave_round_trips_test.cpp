// The round trips of the keys that store an employee's leave.
#include <gtest/gtest.h>

#include "db/test_database.h"
#include "leaves/assignments/leave_store.h"
#include "shell/round_trips.h"

namespace {

using Store = std::function<bool()>;

// Resets the table to the single leave 7 of employee 15345678, stored by otro.
constexpr const char* kLeave =
    "delete from permisos_asignacion;"
    "insert into permisos_asignacion (n_permiso, rut, fecha_inicio, hora_inicio, fecha_fin, hora_fin, codi_permiso,"
    " observaciones, usuario) values (7, '15345678', '2026-03-02', '08:00', '2026-03-06', '18:00', 'VACP',"
    " 'Viaje al sur, año nuevo', 'otro')";

leaves::Leave the_leave(db::Server& console) {
  const auto read = leaves::read_leave(console, {}, "15345678", 7);
  // A failed or empty read gives a default leave, which the case then works with.
  return read && !read->empty() ? read->front() : leaves::Leave{};
}

class LeaveRoundTrips : public dbtest::DatabaseTest {};

TEST_F(LeaveRoundTrips, EachStoringKeyKeepsToItsFigure) {
  const std::vector<shelltest::RoundTripCase> cases = {
      // The store gives the number the server gave the new leave, which the form shows.
      {"leaves", "Ins, then Ctrl+W", 2, kLeave,
       [](db::Server& c) -> Store {
         leaves::Leave added = the_leave(c);
         added.start_date = platform::Date::ymd(2026, 4, 6);
         added.end_date = platform::Date::ymd(2026, 4, 10);
         return [&c, added] {
           // A failed insert gives 0 and fails; the new number must come after 7.
           return leaves::insert_leave(c, {}, added).value_or(0) > 7;
         };
       }},
      {"leaves", "Ctrl+Enter, then Ctrl+W", 2, kLeave,
       [](db::Server& c) -> Store {
         const leaves::Leave read = the_leave(c);
         // The update gets both the leave as read and the changed copy, its end moved from 06/03
         // to 13/03.
         leaves::Leave longer = read;
         longer.end_date = platform::Date::ymd(2026, 3, 13);
         return [&c, read, longer] { return leaves::update_leave(c, {}, read, longer) == shell::Change::kStored; };
       }},
      {"leaves", "Del, confirmed", 2, kLeave,
       [](db::Server& c) -> Store {
         // The deletion gets the leave as the list read it.
         const leaves::Leave listed = the_leave(c);
         return [&c, listed] { return leaves::delete_leave(c, {}, listed) == shell::Change::kStored; };
       }},
  };
  db::Server console;
  ASSERT_TRUE(connect(console));
  shelltest::check_round_trips(cases, console, [](const std::string& rows) { run(rows); });
}

}  // namespace
