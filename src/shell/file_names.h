// Names for scratch tables and report files that no existing file has, made from the clock.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace shell {

// Day of the month (no leading zero) + HHMMSS + "." + extension, e.g. 7093015.dbf.
std::string NOMARCH(std::string_view extension, std::optional<std::string_view> folder = std::nullopt);
// Seconds since midnight with hundredths, right-aligned in 8 without the point: 4504512.txt.
std::string NOMARCH2(std::string_view extension, std::optional<std::string_view> folder = std::nullopt);

}  // namespace shell
