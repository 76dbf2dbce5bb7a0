#include "attendance/import/punch_file.h"

#include "platform/base/clock_time.h"
#include "platform/text/word_wrap.h"

namespace attendance {
namespace {

// `width` characters from 1-based column `first`, or as many of them as the line has.
std::string_view columns(std::string_view line, std::size_t first, std::size_t width) {
  const std::size_t start = first - 1;
  return start < line.size() ? line.substr(start, width) : std::string_view{};
}


}  // namespace

std::vector<std::string> punch_file_lines(std::string_view file_text) {
  return platform::wrap_lines(file_text, kPunchLineWidth);
}

bool is_blank_line(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

std::optional<FilePunch> read_punch_line(std::string_view line) {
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
