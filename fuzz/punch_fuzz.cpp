// The punch file reader over arbitrary bytes: every line it cuts must fit the viewer's width and
// hold no line end, and every punch it reads must be one that marcas_reloj can take.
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
  return 0;
}
