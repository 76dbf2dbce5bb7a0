#include <gtest/gtest.h>

#include "db/test_database.h"

namespace {

class ServerTest : public dbtest::DatabaseTest {};

// A failed connection keeps the library's reason, and tells a server that refused the account
// (where trying another server is pointless) from one that did not answer.
TEST_F(ServerTest, AFailedConnectionSaysWhyUntilTheTextIsRead) {
  const dbtest::ConnectionSettings good = settings();
  struct Case {
    std::string address, user, password;
    std::string reason;
    bool lost;
  };
  const Case cases[] = {
      {good.address, good.user, good.password + "x", "Access denied", false},  // wrong password
      {good.address, "nadie", good.password, "Access denied", false},          // unknown account
      {"127.0.0.1:1", good.user, good.password, "Can't connect", true},        // nothing listening
      {"127.0.0.1:port", good.user, good.password, "127.0.0.1:port", true},    // not an address
      {"", good.user, good.password, "address", true},
  };
  for (const Case& c : cases) {
    db::Server server;
    EXPECT_FALSE(server.New(c.address, c.user, c.password)) << c.address << " " << c.user;
    EXPECT_FALSE(server.connected());
    EXPECT_TRUE(server.NetErr());
    EXPECT_EQ(server.connection_lost(), c.lost) << c.address << " " << c.user;
    const std::string reason = server.Error();
    EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
    EXPECT_EQ(reason.find(c.password), std::string::npos) << reason;
    EXPECT_FALSE(server.NetErr());
    db::ResultSet rs = server.Query(db::Sql("select 1"));
    EXPECT_TRUE(rs.NetErr());
    EXPECT_TRUE(server.NetErr());
    EXPECT_TRUE(server.connection_lost());
    EXPECT_EQ(server.Error(), "No connection to server");
    EXPECT_FALSE(server.SelectDB("mysql"));
  }
}

TEST_F(ServerTest, ReconnectingReplacesTheConnection) {
  const dbtest::ConnectionSettings good = settings();
  db::Server server;
  ASSERT_TRUE(server.New(good.address, good.user, good.password));
  EXPECT_FALSE(server.NetErr());
  ASSERT_TRUE(server.SelectDB(database_name()));
  EXPECT_FALSE(server.New("127.0.0.1:1", good.user, good.password));
  EXPECT_FALSE(server.connected());
  ASSERT_TRUE(server.New(good.address, good.user, good.password));
  EXPECT_FALSE(server.NetErr());
  // A new connection has no database selected.
  EXPECT_TRUE(server.Query(db::Sql("select rut from operario")).NetErr());
  EXPECT_NE(server.Error().find("No database selected"), std::string::npos);
}

TEST_F(ServerTest, TheConnectionSpeaksLatin1) {
  db::ResultSet rs = server().Query(db::Sql("select @@character_set_client as c, @@character_set_results as r"));
  db::Row row = rs.GetRow(1);
  EXPECT_EQ(row.FieldGet("c").as_text().substr(0, 6), "latin1");
  EXPECT_EQ(row.FieldGet("r").as_text().substr(0, 6), "latin1");
}

TEST_F(ServerTest, SelectDBSetsTheFlagFromItsOwnOutcome) {
  EXPECT_FALSE(server().SelectDB("no_such_database_here"));
  EXPECT_TRUE(server().NetErr());
  EXPECT_TRUE(server().SelectDB(database_name()));
  EXPECT_FALSE(server().NetErr());
}

TEST_F(ServerTest, AFailedStatementLeavesTheFlagSetUntilErrorIsRead) {
  db::ResultSet failed = server().Query(db::Sql("select nothing from nowhere"));
  EXPECT_TRUE(failed.NetErr());
  EXPECT_TRUE(server().NetErr());
  db::ResultSet ok = server().Query(db::Sql("select 1"));
  EXPECT_FALSE(ok.NetErr());
  EXPECT_TRUE(server().NetErr());  // a good statement does not clear it
  std::string text = server().Error();
  EXPECT_NE(text.find("nowhere"), std::string::npos) << text;  // the text of the failure itself
  EXPECT_FALSE(server().NetErr());
  EXPECT_EQ(failed.Statement(), "select nothing from nowhere");
}

// A failed statement's message may be shown; the values it carried (a password) are not in it.
TEST_F(ServerTest, AResultSetKeepsTheStatementWithoutItsValues) {
  db::ResultSet rs = server().Query(db::Sql("select * from usuarios where usuario = ? and clave = password(?)",
                                            "admin", "secreto"));
  EXPECT_EQ(rs.Statement(), "select * from usuarios where usuario = ? and clave = password(?)");
}

}  // namespace

namespace {

class ServerFailures : public dbtest::DatabaseTest {};

// A statement the server refuses leaves the connection usable; a server that stops answering
// within the read timeout is a lost connection, like one that went away.
TEST_F(ServerFailures, TellARefusedStatementFromALostConnection) {
  const dbtest::ConnectionSettings good = settings();
  db::Server server;
  server.set_io_timeout(1);
  ASSERT_TRUE(server.New(good.address, good.user, good.password));
  EXPECT_TRUE(server.Query(db::Sql("select * from no_such_table")).NetErr());
  EXPECT_FALSE(server.connection_lost());
  server.Error();
  EXPECT_TRUE(server.Query(db::Sql("select sleep(4)")).NetErr());
  EXPECT_TRUE(server.connection_lost());
  EXPECT_NE(server.Error().find("Lost connection"), std::string::npos);
  EXPECT_TRUE(server.Query(db::Sql("select 1")).NetErr());
  EXPECT_TRUE(server.connection_lost());
}

// A connection the server ends itself is answered with the server's own error (here: a
// connection killed while its statement ran) rather than the library's: it is as lost as one that
// went away.
TEST_F(ServerFailures, AKilledConnectionIsLost) {
  db::Server victim;
  ASSERT_TRUE(connect(victim));
  EXPECT_TRUE(victim.Query(db::Sql("kill connection connection_id()")).NetErr());
  EXPECT_TRUE(victim.connection_lost());
  EXPECT_NE(victim.Error().find("killed"), std::string::npos);
  EXPECT_TRUE(victim.Query(db::Sql("select 1")).NetErr());
  EXPECT_TRUE(victim.connection_lost());
}

}  // namespace
