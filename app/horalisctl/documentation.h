// The texts made from the command and option tables: --help, the parts of the manual page that
// list them, and the bash completion. One source, so that they cannot disagree.
#pragma once

#include <string>

namespace horalisctl {

// Roff text of the manual's sections, to be put into the page's template where it says
// @ORDENES@, @OPCIONES@ and @ESTADO@.
std::string manual_commands();
std::string manual_options();
std::string manual_exit_statuses();

// A bash completion script for the commands and their options.
std::string bash_completion();

}  // namespace horalisctl
