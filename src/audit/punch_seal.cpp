/*
 * A link's seal is the lowercase hex SHA-256 of the previous seal followed by the link's fields,
 * so each seal depends on every link before it. stored_form trims the text fields so that values
 * sealed before storing and values read back give the same seal. link_text renders a link for
 * audit rows.
 */
#include "audit/punch_seal.h"

#include <openssl/evp.h>

#include <array>
#include <stdexcept>
#include <string_view>

#include "platform/text/trim.h"

namespace audit {
namespace {

// Each byte becomes two digits, high nibble first; for example 0x3A gives "3a", so SHA-256's 32
// bytes give 64 characters.
std::string hex(const unsigned char* bytes, std::size_t size) {
  static const char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(size * 2);
  for (std::size_t i = 0; i < size; ++i) {
    text += kDigits[bytes[i] >> 4];
    text += kDigits[bytes[i] & 0x0F];
  }
  return text;
}

// Every field in a fixed order, separated by a byte that no field holds.
std::string sealed_text(const std::string& previous, const Link& link) {
  const PunchValues& p = link.punch;
  std::string text;
  text.reserve(previous.size() + p.rut.size() + 48);
  // The first link of a chain has an empty previous seal, so its text starts with the separator.
  text += previous;
  const auto field = [&text](std::string_view value) {
    text += '\x1F';
    text += value;
  };
  field(p.rut);
  field(std::to_string(link.number));
  field(std::string_view(&link.action, 1));
  field(p.date.compact());
  field(p.time);
  field(p.type);
  field(p.original ? "1" : "0");
  field(p.lunch ? "1" : "0");
  field(std::to_string(link.removes));
  field(link.late ? "1" : "0");
  return text;
}

// The digest, looked up once: a lookup for each seal costs more than the hash itself, and an
// import seals every punch it stores.
const EVP_MD& sha256() {
  // The lookup runs once; if it returns null, every call throws, not only the first.
  static const EVP_MD* const digest = EVP_MD_fetch(nullptr, "SHA256", nullptr);
  if (digest == nullptr) throw std::runtime_error("SHA-256 no disponible");
  return *digest;
}

}  // namespace

PunchValues stored_form(PunchValues punch) {
  punch.rut = platform::trim_right(punch.rut);
  punch.time = platform::trim_right(punch.time);
  punch.type = platform::trim_right(punch.type);
  return punch;
}

std::string link_text(const Link& link) {
  const PunchValues& p = link.punch;
  return "rut: " + p.rut + "\nfecha: " + p.date.dmy() + "\nhora: " + p.time + "\ntipo: " + p.type +
         "\nl_original: " + (p.original ? "1" : "0") + "\nl_almuerzo: " + (p.lunch ? "1" : "0") +
         "\nn_sello: " + std::to_string(link.action == kStored ? link.number : link.removes) +
         (link.action == kStored ? "\nsello: " + link.seal : "") + "\n";
}

std::string seal_of(const std::string& previous, const Link& link) {
  const std::string text = sealed_text(previous, link);
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int length = 0;
  if (EVP_Digest(text.data(), text.size(), digest.data(), &length, &sha256(), nullptr) != 1)
    throw std::runtime_error("SHA-256 no disponible");
  return hex(digest.data(), length);
}

}  // namespace audit
