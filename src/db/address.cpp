/*
 * Splits a settings address, after trimming, into a host and an optional port. A leading bracket
 * marks an IPv6 host, and a port may follow the closing bracket. Exactly one colon splits host and
 * port. Any other text, including an IPv6 address with several colons, is the whole host and keeps
 * kDefaultPort.
 */
#include "db/address.h"

#include <algorithm>

#include "platform/text/trim.h"

namespace db {
namespace {

std::optional<unsigned int> parse_port(std::string_view text) {
  // At most five digits are allowed, so the value stays at 99999 or below and cannot overflow
  // before the range check.
  if (text.empty() || text.size() > 5) return std::nullopt;
  unsigned int port = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    port = port * 10 + static_cast<unsigned int>(c - '0');
  }
  // For example, "70000" parses to 70000 and is refused, and "0" is refused too.
  if (port == 0 || port > 65535) return std::nullopt;
  return port;
}

}  // namespace

std::optional<Address> parse_address(std::string_view text) {
  std::string_view t = platform::trim_view(text);
  Address address;
  std::string_view host = t;
  std::optional<std::string_view> port;
  if (t.starts_with('[')) {
    std::size_t close = t.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    // "[::1]:8080" gives the host "::1" and the rest ":8080". "[::1]" alone leaves the rest empty
    // and keeps the default port.
    host = t.substr(1, close - 1);
    std::string_view rest = t.substr(close + 1);
    if (!rest.empty()) {
      if (!rest.starts_with(':')) return std::nullopt;
      port = rest.substr(1);
    }
  } else if (std::ranges::count(t, ':') == 1) {
    std::size_t colon = t.find(':');
    host = t.substr(0, colon);
    port = t.substr(colon + 1);
  }
  // Both "[]" and ":3306" give an empty host and are refused.
  if (host.empty()) return std::nullopt;
  address.host = std::string(host);
  if (port) {
    auto number = parse_port(*port);
    if (!number) return std::nullopt;
    address.port = *number;
  }
  return address;
}

}  // namespace db
