// The round trips of the keys that store or delete manual punches in the punch review.
#include <gtest/gtest.h>

#include "db/test_database.h"
#include "employees/punches/manual_punch_store.h"
#include "shell/round_trips.h"

namespace {

using Store = std::function<bool()>;
using employees::Punch;

// Passed as the clock code of every punch the cases store or delete.
constexpr const char* kClockCode = "78000042";
const platform::Date kDay = platform::Date::ymd(2019, 6, 10);

// Empties the punches and both seal tables; each case carries these statements, and the check is
// given run to execute such strings.
constexpr const char* kPunches =
    "delete from marcas_reloj; delete from sellos_marcas; delete from sellos_cadena;";

class PunchRoundTrips : public dbtest::DatabaseTest {};

TEST_F(PunchRoundTrips, EachStoringKeyKeepsToItsFigure) {
  const std::vector<shelltest::RoundTripCase> cases = {
      {"punch review", "Alt+Ins, then the punch stored", 2, kPunches,
       [](db::Server& c) -> Store {
         // The returned store captures the server by reference, so the connection must outlive it;
         // the write happens only when that function is called.
         return [&c] { return employees::store_manual_punch(c, {}, kClockCode, {kDay, "08:00", true, true}); };
       }},
      {"punch review", "Ins, then a day of four punches stored", 2, kPunches,
       [](db::Server& c) -> Store {
         const std::vector<Punch> day = {
             {kDay, "08:00", true, true}, {kDay, "13:00", false, true}, {kDay, "14:00", true, true},
             {kDay, "18:00", false, true}};
         // The day is captured by copy because the vector is local to the factory; the call
         // returns an enum, so success is a comparison with kStored.
         return [&c, day] {
           return employees::store_manual_punches(c, {}, kClockCode, day) == employees::PunchesStore::kStored;
         };
       }},
      {"punch review", "Del, confirmed", 2, kPunches,
       [](db::Server& c) -> Store {
         const Punch punch{kDay, "13:00", false, true};
         // Both punches are stored when the factory runs, before the store is handed back, so
         // deleting the 13:00 punch has a row to take while 08:00 stays.
         employees::store_manual_punch(c, {}, kClockCode, {kDay, "08:00", true, true});
         employees::store_manual_punch(c, {}, kClockCode, punch);
         return [&c, punch] {
           return employees::delete_minute(c, {}, kClockCode, punch, employees::MinuteRows::kManualOnly) ==
                  shell::Change::kStored;
         };
       }},
  };
  db::Server console;
  ASSERT_TRUE(connect(console));
  shelltest::check_round_trips(cases, console, [](const std::string& rows) { run(rows); });
}

}  // namespace
