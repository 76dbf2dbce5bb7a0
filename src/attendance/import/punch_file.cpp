/*
 * Cuts the clock's punch file into lines wrapped at 79 columns and reads one line's fixed columns
 * into a FilePunch. The offset helpers map a wrapped line number back to a byte position in the
 * file text and find where the finished lines end.
 */
#include "attendance/import/punch_file.h"

#include "platform/base/clock_time.h"
#include "platform/text/word_wrap.h"

namespace attendance {
namespace {

// `width` characters from 1-based column `first`, or as many of them as the line has.
std::string_view columns(std::string_view line, std::size_t first, std::size_t width) {
  const std::size_t start = first - 1;
  // A start past the line's end gives empty text, and substr shortens a width that runs past the
  // end.
  return start < line.size() ? line.substr(start, width) : std::string_view{};
}


}  // namespace

std::vector<std::string> punch_file_lines(std::string_view file_text) {
  return platform::wrap_lines(file_text, kPunchLineWidth);
}

std::size_t line_end_after(std::string_view text, std::size_t from) {
  const std::size_t end = text.find_first_of("\r\n", from);
  if (end == std::string_view::npos) return end;
  // A CR followed by LF counts as one two-byte end: "ab\r\ncd" from 0 gives 4.
  return end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
}

std::size_t whole_lines_end(std::string_view text) {
  const std::size_t last = text.find_last_of("\r\n");
  return last == std::string_view::npos ? 0 : last + 1;
}

std::size_t offset_of_wrapped_line(std::string_view text, std::size_t n) {
  std::size_t start = 0, line = 0;
  while (line < n && start < text.size()) {
    const std::size_t end = line_end_after(text, start);
    // The length leaves the line end out; a file line of 100 characters may count as two wrapped
    // lines.
    const std::size_t length = (end == std::string_view::npos ? text.size() : text.find_first_of("\r\n", start)) - start;
    line += platform::wrap_pieces(text.substr(start, length), kPunchLineWidth).size();
    start = end == std::string_view::npos ? text.size() : end;
  }
  // Reaching n exactly means wrapped line n starts a file line; overshooting means it lies inside
  // a line that was cut.
  return line == n ? start : std::string_view::npos;
}

bool is_blank_line(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

std::optional<FilePunch> read_punch_line(std::string_view line) {
  // The year, month and day are joined from columns 20, 17 and 14 into the yyyymmdd form that
  // parse_compact reads.
  std::string yyyymmdd(columns(line, 20, 4));
  yyyymmdd += columns(line, 17, 2);
  yyyymmdd += columns(line, 14, 2);
  const platform::Date date = platform::Date::parse_compact(yyyymmdd);
  const std::string_view time = columns(line, 25, 5);
  if (date.empty() || !platform::is_clock_time(time)) return std::nullopt;

  const std::string_view event = columns(line, 31, 2);
  FilePunch punch;
  punch.clock_code = columns(line, 5, 8);
  punch.date = date;
  punch.time = time;
  punch.type = event == "IN" ? "E" : "S";
  punch.lunch = event == "30";
  return punch;
}

}  // namespace attendance
