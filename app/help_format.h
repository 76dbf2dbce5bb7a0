// How both programs lay out their help and manual texts, which come from their option tables.
#pragma once

#include <string>
#include <string_view>

namespace horalis {

// `text` in lines of at most 96 characters (UTF-8 counted as the terminal shows it), every line
// but the first indented by `indent` blanks; the first continues `lead`, padded to the indent,
// or a longer `lead` stands on a line of its own.
std::string wrapped(std::string lead, std::string_view text, std::size_t indent);

// Text made safe for a roff line: backslashes and hyphens escaped, a leading dot protected.
std::string roff(std::string_view text);

// A roff tagged paragraph for an option: bold name, italic value (when any), then its help.
std::string roff_option(std::string_view name, std::string_view value, std::string_view help);

}  // namespace horalis
