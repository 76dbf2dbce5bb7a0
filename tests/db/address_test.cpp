/*
 * Checks db::parse_address: a host with an optional port, defaulting to 3306, with IPv6 bare or in
 * brackets and outer spaces trimmed. It also checks refusal of empty hosts, missing, zero,
 * out-of-range or non-numeric ports, and unbalanced brackets.
 */
#include <gtest/gtest.h>

#include "db/address.h"

namespace {

TEST(AddressTest, TakesThePortAfterTheHost) {
  struct Case {
    const char* text;
    const char* host;
    unsigned int port;
  };
  const Case cases[] = {
      {"db.brelvo.cl", "db.brelvo.cl", 3306}, {"10.0.0.5:3307", "10.0.0.5", 3307}, {" localhost ", "localhost", 3306},
      {"[::1]:3310", "::1", 3310},            {"[fe80::1]", "fe80::1", 3306},      {"fe80::1", "fe80::1", 3306},
  };
  for (const Case& c : cases) {
    auto address = db::parse_address(c.text);
    ASSERT_TRUE(address) << c.text;
    EXPECT_EQ(address->host, c.host) << c.text;
    EXPECT_EQ(address->port, c.port) << c.text;
  }
}

TEST(AddressTest, RefusesWhatCannotBeReached) {
  // "host:0" and "host:65536" bound accepted ports to 1 through 65535.
  for (const char* text : {"", "   ", ":3306", "host:", "host:0", "host:65536", "host:33o6", "[::1", "[::1]x"})
    EXPECT_FALSE(db::parse_address(text)) << text;
}

}  // namespace
