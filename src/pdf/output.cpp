/*
 * Writes bytes to the document's output and keeps report.offset equal to every byte written;
 * record_offset stores that offset per object number for the cross-reference table.
 */
#include "pdf/output.h"

#include "pdf/numbers.h"

namespace pdf {

void write_bytes(AREPORT& report, std::string_view bytes) {
  if (report.output) report.output(bytes);
  report.offset += bytes.size();
}

void write_line(AREPORT& report, std::string_view text) {
  write_bytes(report, text);
  write_bytes(report, kEol);
}

void record_offset(AREPORT& report, int number) {
  auto index = static_cast<std::size_t>(number);
  // Unrecorded slots hold 0.
  if (report.offsets.size() <= index) report.offsets.resize(index + 1, 0);
  report.offsets[index] = report.offset;
}

void begin_object(AREPORT& report, int number) {
  record_offset(report, number);
  write_line(report, integer_text(number) + " 0 obj");
}

}  // namespace pdf
