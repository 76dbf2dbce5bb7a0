/*
 * Turns what the terminal library delivers into the system's key codes. kTerminalKeys lists each
 * escape sequence with its terminfo name, where one exists, and the lookups scan it in order and
 * return the first match. key_for_curses covers the library's own key codes, key_for_mouse covers
 * left clicks and key_for_character covers typed characters.
 */
#include "platform/console/terminal/terminal_keys.h"

#include <curses.h>

#include <array>

#include "platform/text/codepage.h"
#include "platform/console/keys.h"

namespace platform {
namespace {

// The array size must equal the number of entries. Extra entries would be filled with null
// pointers, and key_for_sequence compares against every entry's sequence.
constexpr std::array<TerminalKey, 44> kTerminalKeys = {{
    {"kf1", "\x1bOP", key::kF1},
    {nullptr, "\x1b[11~", key::kF1},
    {"kf2", "\x1bOQ", key::kF2},
    {nullptr, "\x1b[12~", key::kF2},
    {"kf3", "\x1bOR", key::kF3},
    {nullptr, "\x1b[13~", key::kF3},
    {"kf4", "\x1bOS", key::kF4},
    {nullptr, "\x1b[14~", key::kF4},
    {"kf5", "\x1b[15~", key::kF5},
    {"kf6", "\x1b[17~", key::kF6},
    {"kf7", "\x1b[18~", key::kF7},
    {"kf8", "\x1b[19~", key::kF8},
    {"kf9", "\x1b[20~", key::kF9},
    {"kf10", "\x1b[21~", key::kF10},
    {"kf11", "\x1b[23~", key::kF11},
    {"kf34", "\x1b[21;5~", key::kCtrlF10},
    {"kf35", "\x1b[23;5~", key::kCtrlF11},
    {"kIC3", "\x1b[2;3~", key::kAltIns},
    {"kPRV5", "\x1b[5;5~", key::kCtrlPgUp},
    {"kNXT5", "\x1b[6;5~", key::kCtrlPgDn},
    {"kich1", "\x1b[2~", key::kIns},
    {"kdch1", "\x1b[3~", key::kDel},
    {"khome", "\x1b[1~", key::kHome},
    {nullptr, "\x1b[H", key::kHome},
    {nullptr, "\x1bOH", key::kHome},
    {nullptr, "\x1b[7~", key::kHome},
    {"kend", "\x1b[4~", key::kEnd},
    {nullptr, "\x1b[F", key::kEnd},
    {nullptr, "\x1bOF", key::kEnd},
    {nullptr, "\x1b[8~", key::kEnd},
    {"kpp", "\x1b[5~", key::kPgUp},
    {"knp", "\x1b[6~", key::kPgDn},
    {"kcuu1", "\x1b[A", key::kUp},
    {nullptr, "\x1bOA", key::kUp},
    {"kcud1", "\x1b[B", key::kDown},
    {nullptr, "\x1bOB", key::kDown},
    {"kcuf1", "\x1b[C", key::kRight},
    {nullptr, "\x1bOC", key::kRight},
    {"kcub1", "\x1b[D", key::kLeft},
    {nullptr, "\x1bOD", key::kLeft},
    {"kent", "\x1bOM", key::kEnter},
    // Ctrl+Enter where the terminal reports modified keys (CSI u, or xterm's modifyOtherKeys).
    {nullptr, "\x1b[13;5u", key::kCtrlEnter},
    {nullptr, "\x1b[27;5;13~", key::kCtrlEnter},
    {"kcbt", "\x1b[Z", key::kShiftTab},
}};

}  // namespace

std::span<const TerminalKey> terminal_keys() { return kTerminalKeys; }

// Entries without a terminfo name are skipped.
std::optional<int> key_for_terminfo_name(std::string_view name) {
  for (const TerminalKey& k : kTerminalKeys)
    if (k.terminfo_name && name == k.terminfo_name) return k.code;
  return std::nullopt;
}

std::optional<int> key_for_sequence(std::string_view sequence) {
  for (const TerminalKey& k : kTerminalKeys)
    if (sequence == k.sequence) return k.code;
  return std::nullopt;
}

std::optional<int> key_for_curses(int code) {
  switch (code) {
    case KEY_UP: return key::kUp;
    case KEY_DOWN: return key::kDown;
    case KEY_LEFT: return key::kLeft;
    case KEY_RIGHT: return key::kRight;
    // The keypad's corner keys A1, C1, A3 and C3 act as Home, End, PgUp and PgDn.
    case KEY_HOME: case KEY_A1: return key::kHome;
    case KEY_END: case KEY_C1: return key::kEnd;
    case KEY_PPAGE: case KEY_A3: return key::kPgUp;
    case KEY_NPAGE: case KEY_C3: return key::kPgDn;
    case KEY_IC: return key::kIns;
    case KEY_DC: return key::kDel;
    case KEY_BACKSPACE: return key::kBackspace;
    case KEY_ENTER: return key::kEnter;
    case KEY_BTAB: return key::kShiftTab;
    default: break;
  }
  if (code >= KEY_F(1) && code <= KEY_F(63)) {
    const int n = code - KEY_F0;
    if (n == 1) return key::kF1;
    // For F2 through F10 the code is computed rather than named: F5 gives n 5 and code -4.
    if (n >= 2 && n <= 10) return 1 - n;  // F2 -1 ... F10 -9
    if (n == 11) return key::kF11;
    if (n == 34) return key::kCtrlF10;
    if (n == 35) return key::kCtrlF11;
  }
  // Any other function key reaches here and gives nullopt, as do all other unknown codes. That
  // covers F12 to F63 except F34 and F35.
  return std::nullopt;
}

std::optional<int> key_for_mouse(int row, int col, bool double_click) {
  // A cell outside 0 to kMouseCellSpan-1 in either direction has no click code.
  if (row < 0 || col < 0 || row >= key::kMouseCellSpan || col >= key::kMouseCellSpan) return std::nullopt;
  return double_click ? key::double_click(row, col) : key::click(row, col);
}

std::optional<int> key_for_character(char32_t ch) {
  // This is checked before the code page lookup, so 127 never maps to a code page byte.
  if (ch == 127) return key::kBackspace;  // what most terminals send for Backspace
  if (ch == 0) return std::nullopt;  // Ctrl+Space: nothing the system uses
  // Values 1 to 31 pass through unchanged; for example, Ctrl+M arrives as 13 and stays 13.
  if (ch < 32) return static_cast<int>(ch);  // Ctrl+letter: the system's codes are these bytes
  bool ok = false;
  const unsigned char byte = byte_for(kCp850HighTable, ch, ok);
  // A character with no code page byte, or whose byte equals the refresh key's code, is not a key.
  if (!ok || byte == key::kRefresh) return std::nullopt;
  return byte;
}

}  // namespace platform
