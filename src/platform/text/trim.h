// Cutting characters off the ends of a text: the one trim of the program. By default only
// blanks go, since fixed-width fields, typed fields and stored columns are filled with them.
#pragma once

#include <string>
#include <string_view>

namespace platform {

inline constexpr std::string_view kBlank = " ";
// What std::isspace calls white space in the "C" locale.
inline constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";

// `text` without the characters of `strip` at either end; a view into `text`, for parsers that
// keep cutting it.
std::string_view trim_view(std::string_view text, std::string_view strip = kBlank);
// The same as a text of its own.
std::string trim(std::string_view text, std::string_view strip = kBlank);
// Without the characters of `strip` at the end only: the leading ones are part of the layout.
std::string trim_right(std::string_view text, std::string_view strip = kBlank);

}  // namespace platform
