/*
 * Checks the time fields of both punch entries, per-day with Ins and single with Alt+Ins, with the
 * clock moved to noon on a Monday. A value that is no time of day, or is incomplete, keeps the
 * cursor in its field, and a per-day entry cut short with PgDn returns to its time row. After each
 * case, leaving and reopening the list shows nothing stored.
 */
#include <string>

#include "platform/console/console.h"
#include "punch_fixture.h"

namespace punchtest {
namespace {

class PunchTimes : public PunchListTest {
 protected:
  void SetUp() override {
    PunchListTest::SetUp();
    // A Monday with a schedule, so that the entries propose a day that raises no message.
    hc().clock().set(platform::Date::ymd(2019, 6, 10), 12 * 3600);
  }
};

TEST_F(PunchTimes, TimeThatIsNoTimeOfDayOrIsIncompleteCannotBeLeft) {
  struct Entry {
    const char* name;
    std::initializer_list<int> opening;  // from the list to the first time field
    int row, col;
  };
  const Entry entries[] = {
      {"per-day entry", {key::kIns, key::kEnter}, 18, 51},
      {"single punch", {key::kAltIns, key::kEnter, key::kEnter}, 16, 76},
  };
  // Hour 24, minute 60, only two digits, and nothing at all.
  const char* refused[] = {"2400", "1260", "12", ""};
  for (const Entry& entry : entries) {
    for (const char* typed : refused) {
      SCOPED_TRACE(std::string(entry.name) + " \"" + typed + "\"");
      hc().keys(entry.opening);
      hc().type(typed);
      hc().keys({key::kEnter});
      hc().checkpoint([&] {
        // The cursor still at the field's own row and column means Enter did not leave it.
        EXPECT_EQ(hc().console().row(), entry.row);
        EXPECT_EQ(hc().console().col(), entry.col);
      });
      // The first Esc leaves the field and the second the entry, so the list can be closed.
      hc().keys({key::kEsc, key::kEsc});
      open_list();
      EXPECT_TRUE(stored().empty());
    }
  }
}

TEST_F(PunchTimes, PerDayEntryEndedEarlyWithPgDnAsksAgainForTheMissingTimes) {
  hc().keys({key::kIns, key::kEnter});
  hc().type("0800");
  hc().keys({key::kPgDn});
  // Row 18 is where the per-day entry's first time field sits, so the entry went back there.
  hc().checkpoint([&] { EXPECT_EQ(hc().console().row(), 18); });
  hc().keys({key::kEsc, key::kEsc});
  open_list();
  EXPECT_TRUE(stored().empty());
}

}  // namespace
}  // namespace punchtest
