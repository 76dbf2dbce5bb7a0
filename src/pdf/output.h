// Writing to the document's file while counting every byte, so that the cross-reference
// table can point at each object. Lines end with CR LF.
#pragma once

#include <cstddef>
#include <string_view>

#include "pdf/report.h"

namespace pdf {

inline constexpr std::string_view kEol = "\r\n";

// Appends bytes to the file (when it is open) and adds their count to the offset.
void write_bytes(AREPORT& report, std::string_view bytes);
void write_line(AREPORT& report, std::string_view text);
// Records where object `number` starts and writes its "<number> 0 obj" line.
void begin_object(AREPORT& report, int number);
// Records the current offset as object `number`'s, without writing anything.
void record_offset(AREPORT& report, int number);

}  // namespace pdf
