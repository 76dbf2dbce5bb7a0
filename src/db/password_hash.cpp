/*
 * Computes the server's password() hash in the program: SHA-1 over the SHA-1 of the password,
 * written as upper-case hexadecimal after a "*". Checking a typed password compares the two hashes
 * with OpenSSL's CRYPTO_memcmp.
 */
#include "db/password_hash.h"

#include <openssl/crypto.h>
#include <openssl/sha.h>

#include <array>

namespace db {

std::string server_password_hash(std::string_view password) {
  if (password.empty()) return {};
  std::array<unsigned char, SHA_DIGEST_LENGTH> once{}, twice{};
  SHA1(reinterpret_cast<const unsigned char*>(password.data()), password.size(), once.data());
  SHA1(once.data(), once.size(), twice.data());
  static constexpr char kHex[] = "0123456789ABCDEF";
  // The 20-byte digest becomes 40 hexadecimal digits, so the whole hash is 41 characters.
  std::string hash = "*";
  for (const unsigned char byte : twice) {
    hash += kHex[byte >> 4];
    hash += kHex[byte & 0x0F];
  }
  return hash;
}

bool password_matches_hash(std::string_view password, std::string_view stored_hash) {
  // An empty password hashes to the empty text, so it matches an empty stored hash (both have
  // length 0) and fails against a 41-character one at the length check.
  const std::string typed_hash = server_password_hash(password);
  // Every hash has the same length; only a malformed stored one differs in it.
  if (typed_hash.size() != stored_hash.size()) return false;
  return CRYPTO_memcmp(typed_hash.data(), stored_hash.data(), typed_hash.size()) == 0;
}

}  // namespace db
