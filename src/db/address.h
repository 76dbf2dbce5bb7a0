// Server addresses as the settings write them: "host", "host:port" or "[ipv6]:port".
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace db {

constexpr unsigned int kDefaultPort = 3306;

struct Address {
  std::string host;
  unsigned int port = kDefaultPort;
};

// Nothing for an empty host or a port that is not 1..65535. An address with several colons
// and no brackets is an IPv6 address without a port.
std::optional<Address> parse_address(std::string_view text);

}  // namespace db
