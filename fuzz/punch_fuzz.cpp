// The punch file reader over arbitrary bytes: every line it cuts must fit the viewer's width and
// hold no line end, every punch it reads must be one that marcas_reloj can take, and the places
// between whole lines that the import keeps lie within the text, in order.
#include <cstdlib>
#include <string_view>

#include "attendance/import/punch_file.h"

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::size_t characters = 0;
  for (const std::string& line : attendance::punch_file_lines(text)) {
    characters += line.size();
    check(line.size() <= static_cast<std::size_t>(attendance::kPunchLineWidth));
    check(line.find_first_of("\r\n") == std::string::npos);
    const auto punch = attendance::read_punch_line(line);
    if (!punch) continue;
    check(!attendance::is_blank_line(line));
    check(punch->clock_code.size() <= 8 && punch->time.size() == 5 && !punch->date.empty());
    check(punch->type == "E" || punch->type == "S");
    check(!punch->lunch || punch->type == "S");
  }
  check(characters <= size);
  const std::size_t whole = attendance::whole_lines_end(text);
  check(whole <= size && (whole == 0 || text[whole - 1] == '\r' || text[whole - 1] == '\n'));
  std::size_t previous = 0;
  const std::size_t lines = attendance::punch_file_lines(text).size();
  for (std::size_t n = 0; n <= lines && n < 64; ++n) {
    const std::size_t offset = attendance::offset_of_wrapped_line(text, n);
    if (offset == std::string_view::npos) continue;
    check(offset >= previous && offset <= size);
    previous = offset;
  }
  check(attendance::offset_of_wrapped_line(text, lines + 1) == std::string_view::npos);
  return 0;
}
