// A day's manual punches are stored together: a connection cut before any statement leaves all
// of them or none.
#include <gtest/gtest.h>

#include <vector>

#include "db/cutting_proxy.h"
#include "db/test_database.h"
#include "employees/punches/manual_punch_store.h"

namespace {

class ManualPunchStore : public dbtest::DatabaseTest {
 protected:
  long long stored() {
    db::ResultSet rows = server().Query(db::Sql("select count(*) as n from marcas_reloj where rut = '78000042'"));
    return rows.GetRow(1).FieldGet("n").as_number().integer();
  }
};

// Cut before each statement of the store, the commit last.
TEST_F(ManualPunchStore, ACutConnectionStoresTheWholeDayOrNothing) {
  const platform::Date day = platform::Date::ymd(2019, 6, 10);
  const std::vector<employees::Punch> punches = {
      {day, "22:00", true, true}, {day + 1, "02:00", false, true}, {day + 1, "02:30", true, true},
      {day + 1, "06:00", false, true}};
  const char* const kForget = "delete from marcas_reloj; delete from sellos_marcas; delete from sellos_cadena;";
  run(kForget);
  const int commit = round_trips_of([&](db::Server& connection) {
    employees::store_manual_punches(connection, {}, "78000042", punches);
  }) - 1;
  for (int allowed = 0; allowed <= commit + 1; ++allowed) {
    SCOPED_TRACE(allowed);
    run(kForget);
    dbtest::CuttingProxy proxy(settings().address, allowed);
    db::Server cut;
    ASSERT_TRUE(connect(cut, proxy.address()));
    const employees::PunchesStore outcome = employees::store_manual_punches(cut, {}, "78000042", punches);
    EXPECT_EQ(stored(), allowed <= commit ? 0 : 4);
    EXPECT_EQ(outcome, allowed < commit    ? employees::PunchesStore::kNotStored
                       : allowed == commit ? employees::PunchesStore::kUnknown
                                           : employees::PunchesStore::kStored);
  }
}

}  // namespace
