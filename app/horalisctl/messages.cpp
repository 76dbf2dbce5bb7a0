/*
 * `fail` prefixes a message, writes it to standard error and returns `kFailed`; `utf8` converts
 * Windows-1252 text for the terminal.
 */
#include "messages.h"

#include <iostream>

#include "platform/text/codepage.h"

namespace horalisctl {

int fail(const std::string& message) {
  std::cerr << "horalisctl: " << message << "\n";
  return kFailed;
}

std::string utf8(const std::string& ansi) { return platform::ansi_to_utf8(ansi); }

}  // namespace horalisctl
