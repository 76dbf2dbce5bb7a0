// Case of ASCII letters only: names of columns and settings, user codes. Other bytes (accented
// letters of either code page) stay as they are; console text has its own rules (oem_case.h).
#pragma once

#include <string>
#include <string_view>

namespace platform {

std::string ascii_lower(std::string_view text);
std::string ascii_upper(std::string_view text);
bool same_ignoring_ascii_case(std::string_view a, std::string_view b);

}  // namespace platform
