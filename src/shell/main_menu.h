// The main menu of users who hold the configuration right.
#pragma once

namespace shell {

struct Screens;

// Runs the menu until the user confirms leaving. `first_entry` is where the light bar starts on
// the first display; `panel` is passed on to the employee browser.
void main_menu(const Screens& screens, int first_entry, bool panel);

}  // namespace shell
