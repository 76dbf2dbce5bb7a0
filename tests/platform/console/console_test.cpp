/*
 * Tests the Console through a HeadlessConsole, which while it lives replaces the console() the
 * program reaches, records screen cells and tones, and feeds keys and checkpoints from a script.
 * It covers writing and cursor moves, pushed keys read ahead of typed ones, refusal of characters
 * the database's code page lacks, key handlers bound with their routine, line and field context,
 * and routine names taken from signatures.
 */
#include "platform/console/console.h"

#include <gtest/gtest.h>

#include "platform/console/headless_console.h"
#include "platform/console/keys.h"

using namespace platform;
using namespace platform::literals;

TEST(Console, SayUsesTheStandardColourAndMovesTheCursor) {
  HeadlessConsole hc;
  Console& con = console();
  EXPECT_EQ(&con, &hc.console());
  con.set_colors("w/b,+w/r");
  con.say(3, 7, "Versión:"_oem);
  EXPECT_EQ(hc.text(3, 7, 8), "Versión:");
  EXPECT_EQ(hc.attr(3, 7), "w/b"_color);
  EXPECT_EQ(con.row(), 3);
  // The cursor ends just after the text: column 7 plus eight characters gives 15.
  EXPECT_EQ(con.col(), 15);
  con.write(Oem::raw("2707"), "+gr/b"_color);
  EXPECT_EQ(hc.text(3, 15, 4), "2707");
  EXPECT_EQ(hc.attr(3, 15), "+gr/b"_color);

  con.box(2, 5, 4, 34, kSingleFrame, "+g/n"_color);
  // Drawing a box leaves the cursor at the box's top-left corner.
  EXPECT_EQ(con.row(), 2);
  EXPECT_EQ(con.col(), 5);
  con.clear_screen();
  // Clearing fills every cell with the standard colour, so even the last cell at row 35, column 99
  // reads w/b.
  EXPECT_EQ(hc.attr(35, 99), "w/b"_color);
  EXPECT_EQ(hc.text(3), std::string(100, ' '));
}

TEST(Console, CharactersTheStoredPageLacksAreRefusedWithATone) {
  HeadlessConsole hc;
  // "─", "ı", "‗" and "█" are shown by the screen's page but not stored by the database's.
  hc.keys({'a', 0xC4, 0xD5, 0xF2, 0xDB, key::kLowerEnye, 0xB5, key::kEnter});
  EXPECT_EQ(console().wait_key(), 'a');
  EXPECT_EQ(console().wait_key(), key::kLowerEnye);
  EXPECT_EQ(console().wait_key(), 0xB5);  // "Á"
  EXPECT_EQ(console().wait_key(), key::kEnter);
  // Each of the four refused characters sounded one tone and was not returned.
  EXPECT_EQ(hc.tones().size(), 4u);
  // A screen's own pushed keys are not typed text.
  console().push_key(key::kRefresh);
  EXPECT_EQ(console().wait_key(), key::kRefresh);
}

TEST(Console, PushedKeysComeBeforeTypedOnesAndSetTheLastKey) {
  HeadlessConsole hc;
  hc.keys({'a', key::kEnter});
  // Pushed keys are read before any scripted key, in the order they were pushed.
  console().push_keys({key::kHome, 'X'});
  EXPECT_EQ(console().wait_key(), key::kHome);
  EXPECT_EQ(console().wait_key(), 'X');
  EXPECT_EQ(console().last_key(), 'X');
  EXPECT_EQ(console().poll_key(), 'a');
  EXPECT_EQ(console().wait_key_for(3), key::kEnter);
  EXPECT_EQ(console().last_key(), key::kEnter);
  // With the script spent, timed waits and polls find no key; a wait without limit is a fault.
  EXPECT_EQ(console().wait_key_for(3), key::kNone);
  EXPECT_EQ(console().poll_key(), key::kNone);
  EXPECT_EQ(console().last_key(), key::kEnter);
  EXPECT_THROW(console().wait_key(), ScriptExhausted);
}

TEST(Console, CheckpointsRunWhenTheScriptReachesThem) {
  HeadlessConsole hc;
  std::string seen;
  hc.keys({'1'});
  // The checkpoint sits between '1' and '2' and runs only when the wait for '2' reaches it, after
  // say has drawn.
  hc.checkpoint([&] { seen = hc.text(0, 0, 3); });
  hc.keys({'2'});
  console().wait_key();
  console().say(0, 0, Oem::raw("mid"));
  EXPECT_EQ(seen, "");
  console().wait_key();
  EXPECT_EQ(seen, "mid");
}

TEST(Console, TheScriptTellsWhatWasNeverReached) {
  HeadlessConsole hc;
  EXPECT_EQ(hc.script().unused(), "");
  hc.keys({'1', '2'});
  hc.checkpoint([] {});
  hc.keys({'3'});
  EXPECT_EQ(hc.script().unused(), "3 keys and 1 checkpoint were never reached in the key script");
  console().wait_key();
  console().wait_key();
  EXPECT_EQ(hc.script().unused(), "1 key and 1 checkpoint were never reached in the key script");
  console().wait_key();  // runs the checkpoint, then reads its key
  EXPECT_EQ(hc.script().unused(), "");
  hc.checkpoint([] {});
  EXPECT_EQ(hc.script().unused(), "1 checkpoint was never reached in the key script");
  EXPECT_EQ(console().wait_key_for(1), key::kNone);  // a timed wait reaches it too
  EXPECT_EQ(hc.script().unused(), "");
}

TEST(Console, BoundKeysGoToTheirHandlerWithRoutineLineAndField) {
  HeadlessConsole hc;
  std::vector<KeyContext> calls;
  console().bind_key(key::kF1, [&](const KeyContext& ctx) {
    calls.push_back(ctx);
    EXPECT_EQ(console().last_key(), key::kF1);
  });
  hc.keys({key::kF1, 'a', key::kF1});
  int line = 0;
  int got = 0;
  {
    Console::FieldScope field(console(), "CODITURNO");
    // The handler must report the line of the wait_key call, so line is taken as the next source
    // line.
    line = __LINE__ + 1;
    got = console().wait_key();
  }
  EXPECT_EQ(got, 'a');
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].field, "CODITURNO");
  EXPECT_EQ(calls[0].line, line);
  // The routine is the function that gtest generates for the test body, TestBody.
  EXPECT_EQ(calls[0].routine, "TestBody");
  // A timed wait hands the bound key over too, and then finds the time run out.
  EXPECT_EQ(console().wait_key_for(1), key::kNone);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1].field, "");

  EXPECT_TRUE(console().key_handler(key::kF1));
  console().unbind_key(key::kF1);
  EXPECT_FALSE(console().key_handler(key::kF1));
  hc.keys({key::kF1});
  // Once unbound, F1 comes back from wait_key like any other key.
  EXPECT_EQ(console().wait_key(), key::kF1);
}

TEST(Console, AHandlerMayUnbindItselfAndReadKeys) {
  HeadlessConsole hc;
  KeyHandler help;
  std::vector<int> inside;
  help = [&](const KeyContext&) {
    // Taking the handler before unbinding lets it bind itself again afterwards; while it is
    // unbound, its nested wait returns the second F1 as a plain key.
    auto self = console().key_handler(key::kF1);
    console().unbind_key(key::kF1);
    inside.push_back(console().wait_key());  // F1 here is an ordinary key
    console().bind_key(key::kF1, self);
    // The pushed 'z' is what the outer wait returns, ahead of the scripted 'q'.
    console().push_key('z');
  };
  console().bind_key(key::kF1, help);
  hc.keys({key::kF1, key::kF1, 'q'});
  EXPECT_EQ(console().wait_key(), 'z');
  EXPECT_EQ(inside, std::vector<int>{key::kF1});
  EXPECT_TRUE(console().key_handler(key::kF1));
  EXPECT_EQ(console().wait_key(), 'q');
}

TEST(Console, AHandlerFeedingItselfItsOwnKeyIsStopped) {
  HeadlessConsole hc;
  console().bind_key(key::kF2, [](const KeyContext&) {
    console().push_key(key::kF2);
    console().wait_key();
  });
  console().push_key(key::kF2);
  // The handler pushes F2 and waits, which would call itself again without end; the console throws
  // logic_error instead.
  EXPECT_THROW(console().wait_key(), std::logic_error);
}

TEST(Console, TonesAreRecorded) {
  HeadlessConsole hc;
  console().tone(100, 3);
  console().tone(500, 2);
  EXPECT_EQ(hc.tones(), (std::vector<Tone>{{100, 3}, {500, 2}}));
}

TEST(Console, OverrideRestoresTheProgramConsole) {
  Console* program = &console();
  {
    HeadlessConsole hc;
    EXPECT_NE(&console(), program);
  }
  EXPECT_EQ(&console(), program);
  Console bare;
  bare.say(0, 0, Oem::raw("drawing works"));
  // A plain Console draws without any key source but refuses to wait for a key.
  EXPECT_THROW(bare.wait_key(), std::logic_error);
}

TEST(Console, RoutineNamesComeFromSignatures) {
  // routine_name keeps the bare function name and drops the return type, namespaces, template
  // arguments and parameters.
  EXPECT_EQ(routine_name("void shell::MAIN(std::string)"), "MAIN");
  EXPECT_EQ(routine_name("int platform::Menu::choose(int) const"), "choose");
  EXPECT_EQ(routine_name("std::vector<int> shifts::EDIT_TURNO<int>(int)"), "EDIT_TURNO");
  EXPECT_EQ(routine_name("F1_HELP"), "F1_HELP");
}
