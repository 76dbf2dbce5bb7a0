// How the terminal's keys become the system's key codes. Kept apart from the terminal backend so
// that the tables are tested without a terminal.
//
// xterm-like terminals (and tmux, which speaks to programs as one) send function and editing keys
// as escape sequences that terminfo names: kf1..kf11 for F1..F11, kf34/kf35 for Ctrl+F10/Ctrl+F11,
// kIC3 for Alt+Ins, kPRV5/kNXT5 for Ctrl+PgUp/Ctrl+PgDn. Control characters map to the codes the
// system gives them (Ctrl+J 10 is Ctrl+Enter, Ctrl+M 13 Enter, ...); typed characters map from
// Unicode to code page 850.
#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace platform {

struct TerminalKey {
  const char* terminfo_name;  // nullptr when terminfo has no name for it
  const char* sequence;       // as xterm (and tmux) send it
  int code;
};

// Every sequence the backend teaches the terminal library, with its terminfo name where there is
// one. A key may appear more than once (Home is "\x1b[1~", "\x1b[H" or "\x1bOH").
std::span<const TerminalKey> terminal_keys();

std::optional<int> key_for_terminfo_name(std::string_view name);
std::optional<int> key_for_sequence(std::string_view sequence);
// A key code of the terminal library (KEY_UP, KEY_F(34), ...).
std::optional<int> key_for_curses(int curses_code);
// A click of the left button on the cell at `row`, `col` (key::click, key::double_click).
std::optional<int> key_for_mouse(int row, int col, bool double_click);
// A character the terminal delivered: control characters, Unicode text. nullopt for what the
// system has no key for (characters outside code page 850, and the refresh code's character).
std::optional<int> key_for_character(char32_t ch);

}  // namespace platform
