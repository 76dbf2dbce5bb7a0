// The hash the server's password() function gives, computed here so that a log-in sends only
// the hash and never the password itself (a statement text shows in the server's general log
// and process list).
#pragma once

#include <string>
#include <string_view>

namespace db {

// "*" and the upper-case hexadecimal SHA-1 of the SHA-1 of the password's bytes (in the
// connection's character set, Windows-1252); the empty text for an empty password, as the
// server gives.
std::string server_password_hash(std::string_view password);

}  // namespace db
