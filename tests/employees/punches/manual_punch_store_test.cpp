// A day's manual punches are stored together: a connection cut before any round trip leaves all
// of them or none. A punch stored or deleted alone, cut anywhere, leaves its audit row and its
// seal chain whole with it, and is never reported stored when it is not.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "db/cutting_proxy.h"
#include "db/test_database.h"
#include "audit/punch_verification.h"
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

TEST_F(ManualPunchStore, ACutConnectionLeavesAPunchWithItsAuditRowAndSealsOrNeither) {
  const employees::Punch punch{platform::Date::ymd(2019, 6, 11), "13:00", false, true};
  struct Case {
    const char* name;
    bool stored_first;  // the punch is there before, to be deleted
    std::function<bool(db::Server&)> store;
  };
  const Case cases[] = {
      {"Alt+Ins", false, [&](db::Server& c) { return employees::store_manual_punch(c, {}, "78000042", punch); }},
      {"Del", true,
       [&](db::Server& c) {
         return employees::delete_minute(c, {}, "78000042", punch, employees::MinuteRows::kManualOnly) ==
                shell::Change::kStored;
       }},
  };
  const auto audit_rows = [&] {
    return server().Query(db::Sql("select count(*) as n from auditoria")).GetRow(1).FieldGet("n").as_number().integer();
  };
  for (const Case& c : cases) {
    for (const auto cut : {dbtest::CuttingProxy::Cut::kBeforeStatement, dbtest::CuttingProxy::Cut::kBeforeReply}) {
      for (int allowed = 0; allowed <= 2; ++allowed) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(allowed) +
                     (cut == dbtest::CuttingProxy::Cut::kBeforeReply ? " reply" : ""));
        run("delete from marcas_reloj; delete from sellos_marcas; delete from sellos_cadena; delete from auditoria;");
        if (c.stored_first) {
          ASSERT_TRUE(employees::store_manual_punch(server(), {}, "78000042", punch));
        }
        const long long punches_before = stored(), audit_before = audit_rows();
        dbtest::CuttingProxy proxy(settings().address, allowed, cut);
        db::Server connection;
        ASSERT_TRUE(connect(connection, proxy.address()));
        const bool reported = c.store(connection);
        const bool landed = stored() != punches_before;
        EXPECT_EQ(audit_rows(), audit_before + (landed ? 1 : 0));
        // Reported stored only when it landed; landed unreported only when the commit's reply was lost.
        EXPECT_EQ(reported, allowed == 2);
        EXPECT_EQ(landed, allowed == 2 || (allowed == 1 && cut == dbtest::CuttingProxy::Cut::kBeforeReply));
        auto verified = audit::verify_punches(server(), {});
        ASSERT_TRUE(verified);
        EXPECT_TRUE(verified.value().holds());
      }
    }
  }
}

}  // namespace
