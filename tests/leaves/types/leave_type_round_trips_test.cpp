// The round trips of the keys that store a leave type.
#include <gtest/gtest.h>

#include "db/test_database.h"
#include "leaves/types/leave_type_store.h"
#include "shell/round_trips.h"

namespace {

using Store = std::function<bool()>;

// Checks that each key that stores a leave type, Ins for a new one and Ctrl+Enter for a change,
// writes what its store function writes. Each case seeds one MEDI row through kType, and its
// factory reads that row and builds a callable that stores from it. check_round_trips runs the
// cases on one connected console and reseeds through run.
constexpr const char* kType =
    "delete from permisos_definicion;"
    "insert into permisos_definicion (codi_permiso, desc_permiso, l_goce_sueldo) values ('MEDI', 'Licencia médica', 1)";

// Reads MEDI and falls back to an empty LeaveType when the read fails or finds no row, so a broken
// seed shows up as a failed comparison instead of a crash.
leaves::LeaveType the_type(db::Server& console) {
  const auto read = leaves::read_leave_type(console, {}, "MEDI");
  return read && !read->empty() ? read->front() : leaves::LeaveType{};
}

class LeaveTypeRoundTrips : public dbtest::DatabaseTest {};

TEST_F(LeaveTypeRoundTrips, EachStoringKeyKeepsToItsFigure) {
  const std::vector<shelltest::RoundTripCase> cases = {
      {"leave types", "Ins, then the form stored", 2, kType,
       [](db::Server& c) -> Store {
         leaves::LeaveType added = the_type(c);
         added.code = "ESTU";
         added.description = "Estudios";
         // The callable keeps a reference to the console, which lives in the test body for as long
         // as check_round_trips runs the cases.
         return [&c, added] { return leaves::insert_leave_type(c, {}, added); };
       }},
      {"leave types", "Ctrl+Enter, then the form stored", 2, kType,
       [](db::Server& c) -> Store {
         const leaves::LeaveType read = the_type(c);
         leaves::LeaveType changed = read;
         changed.description = "Licencia por enfermedad";
         return [&c, read, changed] {
           return leaves::update_leave_type(c, {}, read, changed) == shell::Change::kStored;
         };
       }},
  };
  db::Server console;
  ASSERT_TRUE(connect(console));
  shelltest::check_round_trips(cases, console, [](const std::string& rows) { run(rows); });
}

}  // namespace
