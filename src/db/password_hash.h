// The hash the server's password() function gives, computed here so that a log-in compares the
// stored hash in the program and sends neither the password nor its hash (a statement text shows
// in the server's general log and process list, and an unsalted hash is as good as the password
// to whoever can look it up).
#pragma once

#include <string>
#include <string_view>

namespace db {

// "*" and the upper-case hexadecimal SHA-1 of the SHA-1 of the password's bytes (in the
// connection's character set, Windows-1252); the empty text for an empty password, as the
// server gives.
std::string server_password_hash(std::string_view password);

// Whether `password` is the one whose server_password_hash is `stored_hash`, compared in a time
// that does not depend on where they differ. An empty stored hash is that of the empty password,
// as the server's password('') gives.
bool password_matches_hash(std::string_view password, std::string_view stored_hash);

}  // namespace db
