/*
 * Tests the shell's text-screen dialogs on a scripted console that replays queued keys: the red
 * message box, the yes/no confirmation, the centred status line with bracketed keys, box lines,
 * the title band and masked password entry. Checkpoints read the screen while a dialog waits for a
 * key. Assertions after the call check what the dialog left behind: tones, cleared rows and keys
 * consumed.
 */
#include "shell/dialogs.h"

#include <gtest/gtest.h>

#include "platform/console/headless_console.h"
#include "platform/scripted_console.h"
#include "platform/console/keys.h"

using namespace platform;
using namespace platform::literals;
namespace k = platform::key;

TEST(Msgbox2, DrawsTheRedBoxCentredAndRestoresTheScreen) {
  platformtest::ScriptedConsole hc;
  console().say(16, 40, Oem::raw("underneath"));
  hc.checkpoint([&] {
    // The text "  Error " loses its leading spaces to "Error " (6 columns). The box is 8 wide and
    // centred: (100 - 8) / 2 = 46.
    EXPECT_EQ(hc.text(15, 46, 8), "┌──────┐");
    EXPECT_EQ(hc.text(16, 46, 8), "│Error │");
    EXPECT_EQ(hc.text(17, 46, 8), "└──────┘");
    EXPECT_EQ(hc.attr(15, 46), "+W/R"_color);
    EXPECT_EQ(hc.attr(16, 47), "+GR/R"_color);
    EXPECT_EQ(hc.attr(16, 52), "+W/R"_color);
  });
  hc.keys({'x'});
  // Any key closes the box, and the function returns false.
  EXPECT_FALSE(shell::MSGBOX2("  Error "));
  EXPECT_EQ(hc.tones(), (std::vector<Tone>{{100, 3}}));
  EXPECT_EQ(hc.text(16, 40, 10), "underneath");
  EXPECT_EQ(hc.script().pending(), 0u);  // the key was consumed
}

TEST(Msgbox2, ClosesByItselfWhenNoKeyComes) {
  platformtest::ScriptedConsole hc;
  shell::MSGBOX2("Usuario y/o password incorrecto");  // a timed wait on an empty script returns
  EXPECT_EQ(hc.text(16, 0, 100), std::string(100, ' '));
}

TEST(Msgbox2, ClipsTextsWiderThanTheScreen) {
  platformtest::ScriptedConsole hc;
  hc.checkpoint([&] {
    // 150 characters do not fit, so the text is cut at column 97 and the right border stays at
    // column 99.
    EXPECT_EQ(hc.text(16, 0, 2), "│x");
    EXPECT_EQ(hc.text(16, 97, 3), "x │");
  });
  hc.keys({k::kEnter});
  shell::MSGBOX2(std::string(150, 'x'));
}

TEST(Confirma, OnlySOrNAnswer) {
  struct Case { std::vector<int> keys; bool answer; };
  // Esc, Enter and Up are ignored. Only s/S answers yes and only n/N answers no, in either case.
  for (const Case& c : {Case{{k::kEsc, k::kEnter, k::kUp, 's'}, true}, Case{{'S'}, true},
                        Case{{k::kEsc, 'n'}, false}, Case{{'N'}, false}}) {
    platformtest::ScriptedConsole hc;
    for (int key : c.keys) hc.keys({key});
    EXPECT_EQ(shell::CONFIRMA("Desea salir del sistema"), c.answer);
    EXPECT_EQ(hc.script().pending(), 0u);
    // The message row is blanked once the dialog closes.
    EXPECT_EQ(hc.text(11, 0, 100), std::string(100, ' '));
  }
}

TEST(Confirma, Layout) {
  platformtest::ScriptedConsole hc;
  // "Desea salir del sistema": 23 characters, X = 38, answers at 38 + 11 - 4 = 45.
  hc.checkpoint([&] {
    EXPECT_EQ(hc.text(10, 37, 1), "┌");
    // The right corner sits just past the text: 38 + 23 + 1 = 62.
    EXPECT_EQ(hc.text(10, 62, 1), "┐");
    EXPECT_EQ(hc.text(11, 38, 23), "Desea salir del sistema");
    EXPECT_EQ(hc.attr(11, 38), "+gr/r"_color);
    EXPECT_EQ(hc.text(12, 38, 23), std::string(23, ' '));
    EXPECT_EQ(hc.text(13, 45, 8), "[ S ] SI");
    EXPECT_EQ(hc.text(14, 45, 8), "[ N ] NO");
    EXPECT_EQ(hc.attr(13, 45), "W/R"_color);
    EXPECT_EQ(hc.attr(13, 47), "+W/R"_color);
    EXPECT_EQ(hc.attr(14, 49), "W/R"_color);
  });
  hc.keys({'n'});
  shell::CONFIRMA("Desea salir del sistema");
  EXPECT_EQ(hc.tones(), (std::vector<Tone>{{500, 2}}));
}

TEST(Msg, HighlightsBracketedKeysAndCentres) {
  platformtest::ScriptedConsole hc;
  // 38 columns are centred at (100 - 38) / 2 = 31. "[Escape]" begins 24 columns in, at 55, and its
  // "]" lands at 62.
  shell::MSG("Seleccione opci\xF3n   -   [Escape] Salir", 35, 0, 100, "w/b", "n/w");
  const std::string text = "Seleccione opción   -   [Escape] Salir";  // 38 columns
  EXPECT_EQ(hc.text(35, 31, 38), text);
  EXPECT_EQ(hc.attr(35, 0), "w/b"_color);
  EXPECT_EQ(hc.attr(35, 55), "n/w"_color);   // "["
  EXPECT_EQ(hc.attr(35, 62), "n/w"_color);   // "]"
  EXPECT_EQ(hc.attr(35, 63), "w/b"_color);
  // With no highlight colour given, the bracketed key is drawn in the bright form of the band's
  // colour. "[F1]" is at 45 to 48 and the blank at 49 is plain.
  shell::MSG("[F1] Ayuda", 34, 0, 100, "w/bg");
  EXPECT_EQ(hc.attr(34, 45), "+w/bg"_color);
  EXPECT_EQ(hc.attr(34, 49), "w/bg"_color);
  shell::MSG("[x]", 33);
  // "[x]" is centred at (100 - 3) / 2 = 48. With no colours given, the key takes bright yellow on
  // red.
  EXPECT_EQ(hc.attr(33, 48), "+GR/R"_color);
  // An empty message blanks the whole row in the default w/b.
  shell::MSG("", 34);
  EXPECT_EQ(hc.text(34, 0, 100), std::string(100, ' '));
  EXPECT_EQ(hc.attr(34, 10), "w/b"_color);
}

TEST(Lines, JoinTheSidesOfABox) {
  platformtest::ScriptedConsole hc;
  shell::BOX(4, 1, 17, 24, "g/n");
  // The horizontal line replaces the box's sides at row 6 with tees.
  shell::DISPLINEA(6, 1, 24, "g/n");
  // The vertical line turns the top and bottom edges at column 10 into tees. Where it crosses row
  // 6 it overwrites the horizontal line with '│'.
  shell::DISPVLINEA(4, 17, 10);
  EXPECT_EQ(hc.text(6, 1, 24), "├────────│─────────────┤");
  EXPECT_EQ(hc.text(4, 10, 1), "┬");
  EXPECT_EQ(hc.text(17, 10, 1), "┴");
  // Drawing the vertical line leaves the cursor on its last row.
  EXPECT_EQ(console().row(), 17);
  EXPECT_EQ(hc.attr(6, 1), "g/n"_color);
}

TEST(Pantalla, TitleBand) {
  platformtest::ScriptedConsole hc;
  shell::PANTALLA("Refractarios Brelvo Ltda.", "Marcas reloj-control", "Admin");
  EXPECT_EQ(hc.text(0, 0, 25), "Refractarios Brelvo Ltda.");
  EXPECT_EQ(hc.text(1, 0, 20), "Marcas reloj-control");
  // The date comes from the test clock and ends at column 99, as the user name does on row 1.
  EXPECT_EQ(hc.text(0, 90, 10), "27/07/2019");
  EXPECT_EQ(hc.text(1, 95, 5), "Admin");
  EXPECT_EQ(hc.attr(1, 50), "15/5"_color);
  EXPECT_EQ(hc.attr(2, 50), "b/b"_color);
}

TEST(Getpass, MasksChecksTheMinimumAndFiltersCharacters) {
  platformtest::ScriptedConsole hc;
  shell::GetpassOptions options;
  options.row = 14;
  options.col = 17;
  hc.type("abc");
  hc.keys({k::kEnter});
  // Three characters are below the four-character minimum, so Enter shows the error and keeps the
  // prompt open.
  hc.checkpoint([&] { EXPECT_EQ(hc.text(16, 36, 26), "ERROR: Mínimo 4 caracteres"); });
  hc.keys({'x'});  // closes the message
  // The typed characters are masked, one '*' each.
  hc.checkpoint([&] { EXPECT_EQ(hc.text(14, 17, 10), "***       "); });
  hc.keys({k::kDel, k::kEnter});  // Enter on nothing beeps
  // "é" and "-" are refused with a beep. Then only ten characters fit, so "9", "0" and "1" of the
  // digits beep and Backspace drops the "8".
  hc.type("ñÑé-"_oem);
  hc.type("12345678901");
  hc.keys({k::kBackspace, k::kEnter});
  EXPECT_EQ(shell::GETPASS(options), "ñÑ1234567"_oem);
  const auto& tones = hc.tones();
  // Enter on nothing, "é", "-", and the three characters past the tenth.
  EXPECT_EQ(std::count(tones.begin(), tones.end(), Tone{300, 1}), 6);
}

TEST(Getpass, EscGivesEmptyText) {
  platformtest::ScriptedConsole hc;
  hc.type("secret");
  hc.keys({k::kEsc});
  // Esc returns an empty text and discards what was typed.
  EXPECT_TRUE(shell::GETPASS().empty());
}
