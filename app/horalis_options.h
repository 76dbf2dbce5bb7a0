// The options of the horalis program as a table, from which its --help and its manual page
// are both made.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace horalis {

struct ProgramOption {
  std::string_view name;   // "--clave-supervisor"
  std::string_view value;  // placeholder of its value; empty for a switch
  std::string_view help;   // one paragraph, UTF-8
};

const std::vector<ProgramOption>& horalis_options();

// The text of horalis --help (UTF-8).
std::string horalis_help();

// The roff paragraphs of the options, for the manual page's @OPCIONES@.
std::string horalis_manual_options();

}  // namespace horalis
