/*
 * Wraps an OpenSSL SHA-256 digest context that can be copied, so a running hash can be read at any
 * point and then fed further. Every OpenSSL call goes through check, which throws on failure
 * instead of letting a partial result through.
 */
#include "attendance/import/punch_fingerprint.h"

#include <openssl/evp.h>

#include <array>
#include <stdexcept>

namespace attendance {
namespace {

// Failures here are the library's own (out of memory): nothing the import could go on with.
void check(int done) {
  if (done != 1) throw std::runtime_error("SHA-256 no disponible");
}

}  // namespace

void ContentHash::Free::operator()(evp_md_ctx_st* context) const { EVP_MD_CTX_free(context); }

ContentHash::ContentHash() : context_(EVP_MD_CTX_new()) {
  if (!context_) check(0);
  check(EVP_DigestInit_ex(context_.get(), EVP_sha256(), nullptr));
}

ContentHash::~ContentHash() = default;

ContentHash::ContentHash(const ContentHash& other) : context_(EVP_MD_CTX_new()) {
  if (!context_) check(0);
  check(EVP_MD_CTX_copy_ex(context_.get(), other.context_.get()));
}

ContentHash& ContentHash::operator=(const ContentHash& other) {
  // Copies the other hash's state into the existing context; assigning a hash to itself is
  // skipped.
  if (this != &other) check(EVP_MD_CTX_copy_ex(context_.get(), other.context_.get()));
  return *this;
}

void ContentHash::add(std::string_view bytes) { check(EVP_DigestUpdate(context_.get(), bytes.data(), bytes.size())); }

std::string ContentHash::hex() const {
  // Finishing happens on a copy, so the running context stays open for further add calls.
  ContentHash finished(*this);
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int length = 0;
  check(EVP_DigestFinal_ex(finished.context_.get(), digest.data(), &length));
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  for (unsigned int i = 0; i < length; ++i) {
    // The high four bits come first: the byte 0x3a becomes "3a".
    text += kDigits[digest[i] >> 4];
    text += kDigits[digest[i] & 15];
  }
  return text;
}

std::string content_hash(std::string_view bytes) {
  ContentHash hash;
  hash.add(bytes);
  return hash.hex();
}

}  // namespace attendance
