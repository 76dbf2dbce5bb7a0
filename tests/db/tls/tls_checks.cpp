// The database layer against the server that tls.sh starts with a certificate of its own test
// authority: an encrypted connection when asked for, and none at all to a server that cannot
// prove who it is.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "db/cutting_proxy.h"
#include "db/server.h"

namespace {

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

class Tls : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const std::string* value : {&address_, &ca_, &other_ca_, &user_})
      ASSERT_FALSE(value->empty()) << "run through tests/db/tls/tls.sh after sourcing tools/db-test-env.sh";
  }
  // Connects to `address` asking for TLS verified by `ca_file`.
  bool connect(db::Server& server, const std::string& address, const std::string& ca_file) {
    server.set_tls({true, ca_file});
    return server.New(address, user_, password_);
  }

  const std::string address_ = environment("HORALIS_TEST_TLS_ADDRESS");
  const std::string ca_ = environment("HORALIS_TEST_TLS_CA");
  const std::string other_ca_ = environment("HORALIS_TEST_TLS_OTHER_CA");
  const std::string user_ = environment("HORALIS_TEST_DB_USER");
  const std::string password_ = environment("HORALIS_TEST_DB_PASSWORD");
};

std::string cipher_of(db::Server& server) {
  db::ResultSet rs = server.Query(db::Sql("show session status like 'Ssl_cipher'"));
  if (rs.NetErr()) return "<" + server.Error() + ">";
  const std::string cipher = rs.GetRow(1).FieldGet(2).as_text();
  return cipher.substr(0, cipher.find_last_not_of(' ') + 1);  // the column comes padded
}

TEST_F(Tls, TheServerOfTheGivenAuthorityGivesAnEncryptedConnection) {
  db::Server server;
  ASSERT_TRUE(connect(server, address_, ca_)) << server.Error();
  EXPECT_NE(cipher_of(server), "");
}

TEST_F(Tls, WithoutTheSettingTheConnectionIsAsBefore) {
  db::Server server;
  ASSERT_TRUE(server.New(address_, user_, password_)) << server.Error();
  EXPECT_EQ(cipher_of(server), "");
}

// Each is a server that answered but could not be trusted: a refusal with the library's reason,
// not a server to pass over.
TEST_F(Tls, NoConnectionToAServerThatCannotProveWhoItIs) {
  dbtest::CuttingProxy relay(address_, dbtest::CuttingProxy::kNeverCut);  // 127.0.0.1, a name the certificate does not hold
  const std::string plain = environment("HORALIS_TEST_DB_HOST") + ":" + environment("HORALIS_TEST_DB_PORT");
  struct Case {
    const char* what;
    std::string address, ca_file, reason;
  };
  const Case cases[] = {
      {"another authority", address_, other_ca_, "issuer certificate"},
      {"a certificate for another address", relay.address(), ca_, "certificate"},
      {"no authority file", address_, ca_ + ".missing", "TLS/SSL"},
      {"a server without TLS", plain, ca_, "SSL"},
  };
  for (const Case& c : cases) {
    db::Server server;
    EXPECT_FALSE(connect(server, c.address, c.ca_file)) << c.what;
    EXPECT_FALSE(server.connected()) << c.what;
    EXPECT_FALSE(server.connection_lost()) << c.what;
    const std::string reason = server.Error();
    EXPECT_NE(reason.find(c.reason), std::string::npos) << c.what << ": " << reason;
  }
}

}  // namespace
