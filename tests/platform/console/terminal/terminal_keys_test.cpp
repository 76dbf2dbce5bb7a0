/*
 * Tests the tables that turn terminal input into program key codes: escape sequences, terminfo
 * capability names, curses key codes, typed Unicode characters and mouse clicks. It also tests
 * screen_glyph, which gives the Unicode character drawn for a code page 850 byte. Input with no
 * program key comes back empty, and no escape sequence may map to two keys.
 */
#include "platform/console/terminal/terminal_keys.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/console/keys.h"
#include "platform/console/terminal/terminal_glyphs.h"

using namespace platform;

TEST(TerminalKeys, SequencesAsTmuxSendsThem) {
  struct Case {
    const char* sequence;
    int code;
  };
  // Some keys arrive in more than one form, such as Home as [1~ or OH; a ;5 modifier marks Ctrl
  // and ;3 marks Alt.
  const Case cases[] = {
      {"\x1bOP", key::kF1},        {"\x1bOQ", key::kF2},          {"\x1b[15~", key::kF5},
      {"\x1b[21~", key::kF10},     {"\x1b[23~", key::kF11},       {"\x1b[21;5~", key::kCtrlF10},
      {"\x1b[23;5~", key::kCtrlF11}, {"\x1b[2;3~", key::kAltIns}, {"\x1b[5;5~", key::kCtrlPgUp},
      {"\x1b[6;5~", key::kCtrlPgDn}, {"\x1b[2~", key::kIns},      {"\x1b[3~", key::kDel},
      {"\x1b[1~", key::kHome},     {"\x1bOH", key::kHome},        {"\x1b[4~", key::kEnd},
      {"\x1b[5~", key::kPgUp},     {"\x1b[6~", key::kPgDn},       {"\x1b[A", key::kUp},
      {"\x1bOB", key::kDown},      {"\x1b[D", key::kLeft},        {"\x1b[C", key::kRight},
      {"\x1b[13;5u", key::kCtrlEnter}, {"\x1b[Z", key::kShiftTab},
  };
  // The message skips the leading escape byte so that the sequence prints readably.
  for (const auto& c : cases) EXPECT_EQ(key_for_sequence(c.sequence), c.code) << c.sequence + 1;
  EXPECT_FALSE(key_for_sequence("\x1b[99~"));
}

TEST(TerminalKeys, TerminfoNamesOfTheModifiedKeys) {
  // kf34 and kf35 stand 24 past kf10 and kf11 and name their Ctrl forms; the suffixes 3 and 5 in
  // kIC3 and kPRV5 mark Alt and Ctrl.
  EXPECT_EQ(key_for_terminfo_name("kf34"), key::kCtrlF10);
  EXPECT_EQ(key_for_terminfo_name("kf35"), key::kCtrlF11);
  EXPECT_EQ(key_for_terminfo_name("kIC3"), key::kAltIns);
  EXPECT_EQ(key_for_terminfo_name("kPRV5"), key::kCtrlPgUp);
  EXPECT_EQ(key_for_terminfo_name("kNXT5"), key::kCtrlPgDn);
  EXPECT_EQ(key_for_terminfo_name("kf10"), key::kF10);
  // F12 has no program key, so its name maps to nothing.
  EXPECT_FALSE(key_for_terminfo_name("kf12"));
}

TEST(TerminalKeys, NoSequenceMeansTwoKeys) {
  std::set<std::string> seen;
  // insert's second member is false on a repeat, which catches a sequence listed twice.
  for (const TerminalKey& k : terminal_keys()) EXPECT_TRUE(seen.insert(k.sequence).second) << k.sequence + 1;
}

TEST(TerminalKeys, KeyCodesOfTheTerminalLibrary) {
  struct Case {
    int curses;
    int code;
  };
  const Case cases[] = {
      {KEY_UP, key::kUp},         {KEY_DOWN, key::kDown},     {KEY_LEFT, key::kLeft},  {KEY_RIGHT, key::kRight},
      {KEY_HOME, key::kHome},     {KEY_END, key::kEnd},       {KEY_PPAGE, key::kPgUp}, {KEY_NPAGE, key::kPgDn},
      {KEY_IC, key::kIns},        {KEY_DC, key::kDel},        {KEY_BACKSPACE, key::kBackspace},
      {KEY_ENTER, key::kEnter},   {KEY_F(1), key::kF1},       {KEY_F(2), key::kF2},    {KEY_F(10), key::kF10},
      {KEY_F(11), key::kF11},     {KEY_F(34), key::kCtrlF10}, {KEY_F(35), key::kCtrlF11},
      {KEY_BTAB, key::kShiftTab},
  };
  for (const auto& c : cases) EXPECT_EQ(key_for_curses(c.curses), c.code) << c.curses;
  EXPECT_FALSE(key_for_curses(KEY_F(12)));
  EXPECT_FALSE(key_for_curses(KEY_MOUSE));
}

TEST(TerminalKeys, TypedCharacters) {
  EXPECT_EQ(key_for_character(U'a'), 'a');
  EXPECT_EQ(key_for_character(U'ñ'), key::kLowerEnye);
  EXPECT_EQ(key_for_character(U'Ñ'), key::kUpperEnye);
  // A character in code page 850 becomes its byte in that page.
  EXPECT_EQ(key_for_character(U'é'), 0x82);
  EXPECT_EQ(key_for_character(13), key::kEnter);
  // Enter is carriage return 13; line feed 10, which Ctrl+J types, is taken as Ctrl+Enter.
  EXPECT_EQ(key_for_character(10), key::kCtrlEnter);   // Ctrl+J
  EXPECT_EQ(key_for_character(27), key::kEsc);
  EXPECT_EQ(key_for_character(23), key::kCtrlW);
  EXPECT_EQ(key_for_character(127), key::kBackspace);
  EXPECT_FALSE(key_for_character(0));
  EXPECT_FALSE(key_for_character(U'€'));               // not in code page 850
  EXPECT_FALSE(key_for_character(U'■'));               // the refresh code is never typed
}

TEST(TerminalGlyphs, CodePage850AsTheTerminalDrawsIt) {
  EXPECT_EQ(screen_glyph('A'), U'A');
  EXPECT_EQ(screen_glyph(0xDA), U'┌');
  EXPECT_EQ(screen_glyph(0xA4), U'ñ');
  // Control bytes such as 17 and 24 to 27 draw as symbols, while 0 draws as a space.
  EXPECT_EQ(screen_glyph(17), U'◄');
  EXPECT_EQ(screen_glyph(24), U'↑');
  EXPECT_EQ(screen_glyph(25), U'↓');
  EXPECT_EQ(screen_glyph(27), U'←');
  EXPECT_EQ(screen_glyph(0), U' ');
}

TEST(TerminalKeys, MouseClicksCarryTheirCell) {
  EXPECT_EQ(key_for_mouse(7, 42, false), key::click(7, 42));
  EXPECT_EQ(key_for_mouse(35, 99, true), key::double_click(35, 99));
  EXPECT_FALSE(key_for_mouse(-1, 3, false));
  // A click code carries its row and column, which click_row and click_col read back, plus a
  // double-click mark; a negative row gives no code.
  const int code = *key_for_mouse(12, 5, true);
  EXPECT_TRUE(key::is_click(code));
  EXPECT_TRUE(key::is_double_click(code));
  EXPECT_EQ(key::click_row(code), 12);
  EXPECT_EQ(key::click_col(code), 5);
  EXPECT_FALSE(key::is_double_click(key::click(12, 5)));
  EXPECT_FALSE(key::is_printable(key::click(0, 0)));
}
