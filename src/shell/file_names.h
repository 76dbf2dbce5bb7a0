// Names for scratch tables and report files that no existing file has, made from the clock.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/os/files_output.h"
#include "platform/base/system_result.h"

namespace shell {

// Day of the month (no leading zero) + HHMMSS + "." + extension, e.g. 7093015.dbf.
std::string NOMARCH(std::string_view extension, std::optional<std::string_view> folder = std::nullopt);
// Seconds since midnight with hundredths, right-aligned in 8 without the point: 4504512.txt.
std::string NOMARCH2(std::string_view extension, std::optional<std::string_view> folder = std::nullopt);

// A new report file in `folder`, named as NOMARCH2 names it. The name is taken by creating the
// file, in one step: a report of another program asking in the same hundredth of a second gets
// the next name instead of sharing this one.
platform::Result<platform::OutputFile> create_report_file(std::string_view extension, std::string_view folder);

}  // namespace shell
