// The seal covers every value of a link and the seal before it.
#include "audit/punch_seal.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

audit::Link base_link() {
  return {{"12000476", platform::Date::ymd(2026, 12, 1), "08:00", "E", true, false}, 3, audit::kStored, 0, false, ""};
}

TEST(PunchSealTest, EveryValueAndThePreviousSealChangeTheSeal) {
  const std::string previous(64, 'a');
  const std::string sealed = audit::seal_of(previous, base_link());
  EXPECT_EQ(sealed.size(), 64u);
  EXPECT_EQ(sealed.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(audit::seal_of(previous, base_link()), sealed);

  const std::function<void(audit::Link&)> changes[] = {
      [](audit::Link& l) { l.punch.rut = "12000477"; },
      [](audit::Link& l) { l.punch.date = l.punch.date + 1; },
      [](audit::Link& l) { l.punch.time = "08:01"; },
      [](audit::Link& l) { l.punch.type = "S"; },
      [](audit::Link& l) { l.punch.original = false; },
      [](audit::Link& l) { l.punch.lunch = true; },
      [](audit::Link& l) { l.number = 4; },
      [](audit::Link& l) { l.action = audit::kRemoved; },
      [](audit::Link& l) { l.removes = 1; },
      [](audit::Link& l) { l.late = true; },
  };
  for (std::size_t i = 0; i < std::size(changes); ++i) {
    audit::Link changed = base_link();
    changes[i](changed);
    EXPECT_NE(audit::seal_of(previous, changed), sealed) << "change " << i;
  }
  EXPECT_NE(audit::seal_of(std::string(64, 'b'), base_link()), sealed);
  EXPECT_NE(audit::seal_of("", base_link()), sealed);
}

// Fields are kept apart: moving a character from one field to the next gives another seal.
TEST(PunchSealTest, FieldsDoNotRunIntoEachOther) {
  audit::Link a = base_link(), b = base_link();
  a.punch.rut = "1200047";
  a.punch.time = "608:00";
  b.punch.rut = "12000476";
  b.punch.time = "08:00";
  EXPECT_NE(audit::seal_of("", a), audit::seal_of("", b));
}

// The seal is the SHA-256 of the seal before and each field after a 0x1F byte, in this order:
// rut, number, action, date (yyyymmdd), time, type, original, lunch, removed number, late. Seals
// stored by an earlier version must still verify, so the digests are fixed here.
TEST(PunchSealTest, TheSealIsTheDigestOfTheFieldsAfterThePreviousSeal) {
  struct Case {
    std::string previous;
    audit::Link link;
    std::string seal;
  };
  const std::vector<Case> cases = {
      {std::string(64, 'a'), base_link(), "7beae20fac64a25702b7b88f43bf0599a0b5f3af1c3bc8f80e95f460662385dd"},
      {"",
       {{"\xd1" "0000015", platform::Date::ymd(2019, 7, 6), "18:02", "S", false, true}, 1, audit::kRemoved, 7, true, ""},
       "a8755bd9e3bbc1ec74fc5d60df8ebdf30f6beb63f53c3c2817aacd76ec169cad"},
  };
  for (const Case& c : cases) EXPECT_EQ(audit::seal_of(c.previous, c.link), c.seal) << c.link.punch.rut;
}

TEST(PunchSealTest, TheStoredFormDropsTheBlanksThatPadCharColumns) {
  const audit::PunchValues typed{"1234    ", platform::Date::ymd(2026, 1, 2), "08:00", "E ", true, false};
  const audit::PunchValues read{"1234", platform::Date::ymd(2026, 1, 2), "08:00", "E", true, false};
  EXPECT_EQ(audit::stored_form(typed), read);
}

}  // namespace
