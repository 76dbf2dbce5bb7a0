/*
 * Checks Form: fields are registered with add and bound to caller variables, each with an optional
 * picture, and read runs the editing loop on the queued keys until the last field is left or Esc
 * is pressed. Pictures filter and reshape typed characters, valid can block leaving a field, when
 * decides whether the cursor may enter one, and changed reports whether any variable ended up
 * different. A bound key receives the active field's name, and the keys it pushes are typed into
 * that same field.
 */
#include "platform/widgets/form.h"

#include <gtest/gtest.h>

#include "platform/console/console.h"
#include "platform/console/headless_console.h"
#include "platform/scripted_console.h"
#include "platform/console/keys.h"

using namespace platform;
using namespace platform::literals;

namespace {

// Types `keys` into one text field holding `start` with `picture`; returns the variable after.
std::string edit_text(const char* start, const char* picture, std::vector<int> keys) {
  platformtest::ScriptedConsole hc;
  Oem value = Oem::raw(start);
  Form form;
  // The field is named F and sits at row 5, column 10; the variable's length sets the field width,
  // so a three-character start refuses a fourth typed character.
  form.add(5, 10, "F", value, picture);
  for (int k : keys) hc.keys({k});
  // The final Enter leaves the only field, which ends read.
  hc.keys({key::kEnter});
  form.read();
  // Raw OEM bytes come back; the caller converts them to UTF-8 for the comparison.
  return value.str();
}

}  // namespace

TEST(Form, EditingKeysInATextField) {
  using namespace platform::key;
  struct Case {
    const char* start;
    const char* picture;
    std::vector<int> keys;
    const char* result;
  };
  // The field keeps its length in every mode: insert drops the last character, Del and Backspace
  // pull the rest left and pad with a blank, and End goes just past the last non-blank character.
  // In the '99:99' mask the cursor jumps over the colon, and Del shifts only within the two digits
  // before it.
  const Case cases[] = {
      {"     ", "", {'a', 'b'}, "ab   "},
      {"abcde", "", {'X'}, "Xbcde"},                                   // overwrite by default
      {"abcde", "", {kIns, 'X'}, "Xabcd"},                             // Ins: insert
      {"abcde", "", {kDel}, "bcde "},
      {"abcde", "", {kEnd, kBackspace, kBackspace}, "abc  "},          // End: past the last character
      {"ab   ", "", {kEnd, 'c'}, "abc  "},
      {"abcde", "", {kRight, kRight, kBackspace, kHome, 'Z'}, "Zcde "},
      {"abc", "", {'1', '2', '3', '4', '5'}, "123"},                   // typing past the end is refused
      {"abc", "", {'1', '2', '3', kBackspace, '9'}, "129"},
      {"abc", "", {'1', '2', '3', kLeft, '9'}, "193"},
      {"abc  ", "@!", {'x', 0xA4}, "XÑC  "},
      {"     ", "99:99", {'0', '8', '3', '0'}, "08:30"},               // the colon is skipped
      {"08:30", "99:99", {'x', '1'}, "18:30"},                         // letters refused
      {"08:30", "99:99", {kDel}, "8 :30"},                             // Del stays inside "99"
      {"    ", "!!!!", {'v', 'a', 'c', 'p'}, "VACP"},
      {"N", "!", {'s'}, "S"},
      // Frame characters, "ı" and "‗" have no place in the stored page: refused as typed.
      {"     ", "", {'a', 0xC4, 0xD5, 0xF2, 0xA2, 'b'}, "aób  "},
  };
  // Converting to UTF-8 lets the expected results be written as readable letters.
  for (const auto& c : cases)
    EXPECT_EQ(oem_to_utf8(Oem::raw(edit_text(c.start, c.picture, c.keys))), c.result) << c.start << " " << c.picture;
}

TEST(Form, ScrollingFieldShowsItsWindow) {
  platformtest::ScriptedConsole hc;
  Oem value = Oem::raw(std::string(20, ' '));
  Form form;
  // '@S5' shows a 20-character variable through a 5-column window: after seven letters the window
  // has scrolled to 'defg', with the cursor at column 4, just after them.
  form.add(3, 0, "F", value, "@S5");
  hc.type("abcdefg");
  hc.checkpoint([&] {
    EXPECT_EQ(hc.text(3, 0, 6), "defg  ");
    EXPECT_EQ(console().col(), 4);
  });
  hc.keys({key::kEnter});
  form.read();
  // The variable keeps its full length, and its untouched tail stays blank.
  EXPECT_EQ(value.str(), "abcdefg" + std::string(13, ' '));
  EXPECT_EQ(hc.text(3, 0, 6), "abcde ");  // shown from its start again after reading
}

TEST(Form, NumbersDatesAndLogicals) {
  platformtest::ScriptedConsole hc;
  // The first digit typed into a number replaces the whole value, and under @E the comma moves
  // typing to the decimals. The date field is overwritten position by position, skipping the
  // slashes, and 's' sets the logical to true, which is shown as S.
  double days = 15, amount = 0;
  Date start = Date::ymd(2019, 7, 1);
  bool paid = false;
  Form form;
  form.add(1, 0, "DAYS", days, "999");
  form.add(2, 0, "AMOUNT", amount, "@E 9,999.99");
  form.add(3, 0, "START", start);
  form.add(4, 0, "PAID", paid);
  hc.keys({'7', key::kEnter});                        // the first digit clears the number
  hc.type("12,5");                                    // "," jumps to the decimals under @E
  hc.keys({key::kEnter});
  hc.type("0508");                                    // overwrites day and month of 01/07/2019
  hc.keys({key::kEnter});
  hc.type("s");
  hc.keys({key::kEnter});
  EXPECT_TRUE(form.read());
  EXPECT_EQ(days, 7);
  EXPECT_DOUBLE_EQ(amount, 12.5);
  EXPECT_EQ(start, Date::ymd(2019, 8, 5));
  EXPECT_TRUE(paid);
  EXPECT_EQ(hc.text(1, 0, 3), "  7");
  EXPECT_EQ(hc.text(2, 0, 8), "   12,50");
  EXPECT_EQ(hc.text(3, 0, 10), "05/08/2019");
  EXPECT_EQ(hc.text(4, 0, 1), "S");
}

TEST(Form, ATwoDigitYearFallsInTheEpoch) {
  platformtest::ScriptedConsole hc;
  Date date;
  Form form;
  form.add(1, 0, "D", date);
  // Day 05, month 08 and the two-digit year 59 become 2059, shown with four digits.
  hc.type("050859");
  hc.keys({key::kEnter});
  form.read();
  EXPECT_EQ(date, Date::ymd(2059, 8, 5));
  EXPECT_EQ(hc.text(1, 0, 10), "05/08/2059");
}

TEST(Form, AnImpossibleDateCannotBeLeft) {
  platformtest::ScriptedConsole hc;
  Date date = Date::ymd(2019, 2, 1);
  Form form;
  form.add(1, 0, "D", date);
  hc.type("30");                                      // 30/02/2019
  hc.keys({key::kEnter});
  // Enter on 30/02/2019 is refused with a single tone, and the cursor stays in the field.
  hc.checkpoint([&] { EXPECT_EQ(hc.tones().size(), 1u); });
  // Home returns to the day, so typing 28 overwrites it.
  hc.keys({key::kHome});
  hc.type("28");
  hc.keys({key::kEnter});
  EXPECT_TRUE(form.read());
  EXPECT_EQ(date, Date::ymd(2019, 2, 28));
}

TEST(Form, ValidationKeepsTheCursorInTheField) {
  platformtest::ScriptedConsole hc;
  Oem user = Oem::blanks(15), other = Oem::blanks(3);
  int checks = 0;
  Form form;
  // valid runs on each attempt to leave the field: Enter, Down and PgDn each fail while the field
  // is blank, and the Enter after 'ana' passes, giving four calls.
  form.add(13, 17, "USUARIO", user).valid([&] {
    ++checks;
    return !user.trimmed().empty();
  });
  form.add(14, 17, "OTRO", other);
  hc.keys({key::kEnter, key::kDown, key::kPgDn});     // refused three times while empty
  hc.type("ana");
  // The second Enter leaves OTRO, the last field, which ends read.
  hc.keys({key::kEnter, key::kEnter});
  EXPECT_TRUE(form.read());
  EXPECT_EQ(checks, 4);
  EXPECT_EQ(user.trimmed().str(), "ana");
  EXPECT_TRUE(form.changed());
}

TEST(Form, EntryConditionsAreAskedEachTimeTheCursorArrives) {
  platformtest::ScriptedConsole hc;
  Oem worked = Oem::raw("S"), entry = Oem::raw("08:00"), exit = Oem::raw("17:00");
  std::vector<std::string> asked;
  Form form;
  form.add(1, 0, "CODE", worked).when([&] { asked.push_back("code"); return false; });  // shown only
  form.add(2, 0, "WORKED", worked, "!").valid([&] { return worked.str() == "S" || worked.str() == "N"; });
  form.add(2, 5, "ENTRY", entry, "99:99").when([&] { asked.push_back("entry"); return worked.str() == "S"; });
  form.add(2, 12, "EXIT", exit, "99:99").when([&] { asked.push_back("exit"); return worked.str() == "S"; });
  hc.keys({key::kEnter, key::kUp, key::kUp});          // to the entry, back to worked, up stays there
  hc.type("n");
  hc.keys({key::kEnter});                              // both times skipped: reading ends
  EXPECT_TRUE(form.read());
  EXPECT_EQ(worked.str(), "N");
  // CODE and WORKED share the variable worked, and CODE's when always answers false, so it is only
  // shown. The first Enter from WORKED asks entry and lands there, Up returns to WORKED, and the
  // second Up asks code and stays put. After 'n', Enter asks entry and exit, both refuse, and read
  // ends.
  EXPECT_EQ(asked, (std::vector<std::string>{"code", "entry", "code", "entry", "exit"}));
}

// a keeps the 'x' accepted with Enter, while Esc throws away the 'y' typed into b, both in the
// variable and on screen, and read returns false.
TEST(Form, EscAbandonsAndKeepsTheFieldBeingEdited) {
  platformtest::ScriptedConsole hc;
  Oem a = Oem::raw("aaa"), b = Oem::raw("bbb");
  Form form;
  form.add(1, 0, "A", a);
  form.add(2, 0, "B", b);
  hc.type("x");
  hc.keys({key::kEnter});
  hc.type("y");
  hc.keys({key::kEsc});
  EXPECT_FALSE(form.read());
  EXPECT_EQ(console().last_key(), key::kEsc);
  EXPECT_EQ(a.str(), "xaa");
  EXPECT_EQ(b.str(), "bbb");
  EXPECT_EQ(hc.text(2, 0, 3), "bbb");
}

TEST(Form, ChangedOnlyWhenAValueReallyChanged) {
  platformtest::ScriptedConsole hc;
  Oem a = Oem::raw("abc");
  Form form;
  form.add(1, 0, "A", a);
  // Moving the cursor and leaving the field edits nothing.
  hc.keys({key::kRight, key::kEnter});
  EXPECT_TRUE(form.read());
  EXPECT_FALSE(form.changed());
  // Overwriting 'a' with 'a' leaves the text equal, so changed stays false even though a key was
  // typed.
  hc.type("a");                                        // typed, but the same text
  hc.keys({key::kPgDn});
  EXPECT_TRUE(form.read());
  EXPECT_FALSE(form.changed());
}

TEST(Form, ColoursOfActiveAndInactiveFields) {
  platformtest::ScriptedConsole hc;
  // The active field uses the second colour of the list and inactive fields use the fifth; once
  // read ends, A is drawn in the inactive colour too.
  console().set_colors("w/b,+w/r,,,n/w");
  Oem a = Oem::raw("aa"), b = Oem::raw("bb");
  Form form;
  form.add(1, 0, "A", a);
  form.add(2, 0, "B", b);
  hc.checkpoint([&] {
    EXPECT_EQ(hc.attr(1, 0), "+w/r"_color);
    EXPECT_EQ(hc.attr(2, 0), "n/w"_color);
    EXPECT_EQ(console().row(), 1);
  });
  hc.keys({key::kEnter, key::kEnter});
  form.read();
  EXPECT_EQ(hc.attr(1, 0), "n/w"_color);
}

TEST(Form, BoundKeyLearnsTheFieldAndItsPushedKeysTypeIntoIt) {
  platformtest::ScriptedConsole hc;
  Oem code = Oem::raw("XXXX"), other = Oem::blanks(2);
  std::string field_seen;
  // The handler sees the name of the field being edited, and the keys it pushes are taken before
  // the queued Enter. Home, DIUR and Enter therefore rewrite M_CODITURNO from its start and move
  // on to OTHER.
  console().bind_key(key::kF1, [&](const KeyContext& ctx) {
    field_seen = ctx.field;
    console().push_keys({key::kHome});
    console().push_text(Oem::raw("DIUR"));
    console().push_key(key::kEnter);
  });
  Form form;
  form.add(1, 0, "M_CODITURNO", code, "@!");
  form.add(2, 0, "OTHER", other);
  hc.keys({key::kEnd, key::kF1, key::kEnter});
  EXPECT_TRUE(form.read());
  EXPECT_EQ(field_seen, "M_CODITURNO");
  EXPECT_EQ(code.str(), "DIUR");
  // Once read has ended no field is active, so active_field is empty.
  EXPECT_EQ(console().active_field(), "");
}
