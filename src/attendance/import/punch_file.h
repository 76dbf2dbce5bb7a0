// The punch file that the clock terminal's software writes: how it is cut into lines and what one
// line says. Pure functions over the file's text; storing the punches is punch_import.h's job.
//
// A punch line is read by fixed columns (1-based): clock code 5-12, day 14-15, month 17-18,
// year 20-23, time 25-29, event code 31-32. Everything else on the line is ignored.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/date.h"

namespace attendance {

// The width at which the file's lines are cut, as a text viewer of that width shows them.
inline constexpr int kPunchLineWidth = 79;

// One punch as a line of the file carries it, ready for a row of marcas_reloj.
struct FilePunch {
  std::string clock_code;  // columns 5-12 as they stand (the rut column)
  platform::Date date;     // year 20-23, month 17-18, day 14-15
  std::string time;        // columns 25-29 as they stand, "HH:MM"
  std::string type;        // "E" when the event code is exactly "IN", otherwise "S"
  bool lunch = false;      // the event code is exactly "30"

  friend bool operator==(const FilePunch&, const FilePunch&) = default;
};

// The lines of the file without their ends (CR LF, a lone LF or CR; the last may have none),
// each longer one cut into further lines at the last blank that fits.
std::vector<std::string> punch_file_lines(std::string_view file_text);

// Where the line that starts at `from` ends, its line end (CR LF, a lone LF or CR) included;
// npos when the text ends before a line end.
std::size_t line_end_after(std::string_view text, std::size_t from);

// Where the text's last line end ends. The lines before it are whole; what follows is a line the
// clock has not finished writing yet.
std::size_t whole_lines_end(std::string_view text);

// Where wrapped line `n` (0-based, as punch_file_lines counts) begins, when it begins a line of
// the file; npos for a piece inside a line that was cut, or one beyond the text.
std::size_t offset_of_wrapped_line(std::string_view text, std::size_t n);

// A line of nothing but blanks and tabs (or nothing at all) is no punch.
bool is_blank_line(std::string_view line);

// The punch of a line; nothing when its date is not a real calendar date written in digits or its
// time is not HH:MM of the 24-hour clock. A line cut short, say, would otherwise leave a few
// digits that the server happily reads as some other date.
std::optional<FilePunch> read_punch_line(std::string_view line);

}  // namespace attendance
