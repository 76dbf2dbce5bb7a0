// The order of names as the server's Spanish collation (latin1_spanish_ci) gives it, for
// lists sorted on the workstation: case and accents do not count, and Ñ is a letter of its own
// between N and O. A list sorted here then agrees with the same rows sorted by the server.
#pragma once

#include <string>

#include "platform/text/codepage.h"

namespace platform {

// A key whose byte order is that order: one weight byte per character of `text`.
std::string spanish_order_key(const Oem& text);

}  // namespace platform
