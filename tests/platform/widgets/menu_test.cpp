/*
 * Checks light_bar_menu and light_bar_menu_from, which move a highlighted bar over prompts at
 * fixed screen positions and return the chosen prompt counting from 1, or 0 on Esc. The _from
 * variant also writes back where the bar was left, even after Esc. Letters match the first
 * non-blank character of each prompt: several matches only move the bar, while a single match
 * chooses at once.
 */
#include "platform/widgets/menu.h"

#include <gtest/gtest.h>

#include "platform/console/console.h"
#include "platform/console/headless_console.h"
#include "platform/scripted_console.h"
#include "platform/console/keys.h"

using namespace platform;
using namespace platform::literals;

namespace {

// All four prompts start with C once their leading blanks are skipped, so a 'c' only moves the
// bar.
std::vector<MenuPrompt> connection_menu() {
  return {{7, 11, " Conección Local  "_oem},
          {8, 11, " Conección Remota 1"_oem},
          {9, 11, " Conección Remota 2"_oem},
          {10, 11, "    Cancelar      "_oem}};
}

}  // namespace

TEST(Menu, KeysMoveTheBarAndWrapAround) {
  struct Case {
    std::vector<int> keys;
    int start;
    int chosen;
    int bar_left_on = -1;  // where light_bar_menu_from leaves the bar; the chosen prompt when -1
  };
  // A start outside 1 to 4 puts the bar on the first prompt, and Right and Left move like Down and
  // Up. 'x' matches nothing, and 'c' then 'C' step through the C prompts from 2 to 3.
  const Case cases[] = {
      {{key::kEnter}, 1, 1},
      {{key::kEnter}, 3, 3},                            // starts on the given prompt
      {{key::kEnter}, 9, 1},                            // out of range: the first
      {{key::kUp, key::kEnter}, 1, 4},                  // wraps to the last
      {{key::kDown, key::kEnter}, 4, 1},                // and back to the first
      {{key::kDown, key::kRight, key::kEnter}, 1, 3},
      {{key::kEnd, key::kLeft, key::kEnter}, 1, 3},
      {{key::kDown, key::kHome, key::kEnter}, 1, 1},
      {{key::kDown, key::kEsc}, 1, 0, 2},               // Esc still tells where the bar was
      {{key::kEsc}, 9, 0, 1},
      {{'c', key::kEnter}, 1, 2},                       // four prompts start with C: move only
      {{'x', 'c', 'C', key::kEnter}, 1, 3},
  };
  for (const auto& c : cases) {
    platformtest::ScriptedConsole hc;
    for (int k : c.keys) hc.keys({k});
    EXPECT_EQ(light_bar_menu(connection_menu(), c.start), c.chosen) << "start " << c.start;
    // The same keys run again on a fresh HeadlessConsole for the _from variant, whose bar argument
    // serves as both start and result.
    HeadlessConsole again;
    for (int k : c.keys) again.keys({k});
    int bar = c.start;
    EXPECT_EQ(light_bar_menu_from(connection_menu(), bar), c.chosen) << "start " << c.start;
    EXPECT_EQ(bar, c.bar_left_on == -1 ? c.chosen : c.bar_left_on) << "start " << c.start;
  }
}

TEST(Menu, ALetterThatOnlyOnePromptStartsWithChoosesIt) {
  platformtest::ScriptedConsole hc;
  std::vector<MenuPrompt> prompts = {{5, 2, "Archivo de Empleados"_oem}, {7, 2, "Definición de turnos"_oem},
                                     {16, 2, "Salir del sistema"_oem}};
  hc.keys({'s'});
  EXPECT_EQ(light_bar_menu(prompts, 1), 3);
  // The only prompt starting with 's' is the third; the bar is drawn on it, and the first prompt
  // returns to the standard colour.
  EXPECT_EQ(hc.attr(16, 2), console().enhanced());
  EXPECT_EQ(hc.attr(5, 2), console().standard());
}

TEST(Menu, PromptsInStandardColourAndTheBarInEnhanced) {
  platformtest::ScriptedConsole hc;
  console().set_colors("+g/n,+w/g");
  hc.checkpoint([&] {
    EXPECT_EQ(hc.text(8, 11, 19), " Conección Remota 1");
    EXPECT_EQ(hc.attr(8, 11), "+w/g"_color);
    EXPECT_EQ(hc.attr(7, 11), "+g/n"_color);
    // Column 28 is the last column of the 18-character Cancelar prompt at column 11, so the
    // standard colour covers the whole prompt width.
    EXPECT_EQ(hc.attr(10, 28), "+g/n"_color);
  });
  hc.keys({key::kEnter});
  EXPECT_EQ(light_bar_menu(connection_menu(), 2), 2);
}
