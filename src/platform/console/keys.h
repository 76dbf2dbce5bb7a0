// Key codes as every screen sees them (the README lists which terminal keys send each one).
// Printable characters are their code page 850 byte (164 ñ, 165 Ñ); 0 means "no key".
#pragma once

namespace platform::key {

constexpr int kNone = 0;
constexpr int kHome = 1;
constexpr int kPgDn = 3;
constexpr int kRight = 4;
constexpr int kUp = 5;
constexpr int kEnd = 6;
constexpr int kDel = 7;
constexpr int kBackspace = 8;
constexpr int kTab = 9;
constexpr int kCtrlEnter = 10;
constexpr int kEnter = 13;
constexpr int kPgUp = 18;
constexpr int kLeft = 19;
constexpr int kIns = 22;
constexpr int kCtrlW = 23;
constexpr int kDown = 24;
constexpr int kEsc = 27;
constexpr int kF1 = 28;
constexpr int kCtrlPgDn = 30;
constexpr int kCtrlPgUp = 31;
constexpr int kSpace = 32;
constexpr int kLowerEnye = 164;  // ñ
constexpr int kUpperEnye = 165;  // Ñ
// The system's own "redraw" code: pushed by screens, never typed.
constexpr int kRefresh = 254;
constexpr int kAltIns = 418;
constexpr int kF2 = -1;
constexpr int kF3 = -2;
constexpr int kF4 = -3;
constexpr int kF5 = -4;
constexpr int kF6 = -5;
constexpr int kF7 = -6;
constexpr int kF8 = -7;
constexpr int kF9 = -8;
constexpr int kF10 = -9;
constexpr int kCtrlF10 = -29;
constexpr int kF11 = -40;
constexpr int kCtrlF11 = -44;
constexpr int kShiftTab = 271;

// Mouse clicks travel the key queue as codes of their own that carry the cell clicked, so that a
// wait reads them like any key and a key script can hold them. Only the windows of the window
// toolkit ask the terminal to report the mouse; every other screen ignores these codes.
constexpr int kClickBase = 100000;
constexpr int kDoubleClickBase = 200000;
constexpr int kMouseCellSpan = 1000;  // row * span + column
constexpr int click(int row, int col) { return kClickBase + row * kMouseCellSpan + col; }
constexpr int double_click(int row, int col) { return kDoubleClickBase + row * kMouseCellSpan + col; }
constexpr bool is_click(int code) { return code >= kClickBase && code < kDoubleClickBase + kClickBase; }
constexpr bool is_double_click(int code) { return code >= kDoubleClickBase && code < kDoubleClickBase + kClickBase; }
constexpr int click_row(int code) { return (code % kClickBase) / kMouseCellSpan; }
constexpr int click_col(int code) { return (code % kClickBase) % kMouseCellSpan; }

// A key that stands for a character typed into a field or a search text.
constexpr bool is_printable(int code) { return code >= 32 && code <= 255 && code != 127 && code != kRefresh; }

}  // namespace platform::key
