/*
 * Tests the shell's user check against the suite database's user table. One test checks which
 * answer each refusal gets. The other checks that the log-in statement never puts the password or
 * its server hash into the server's general log. Before each test the fixture replaces every row
 * with three users: one active and allowed in, one inactive, and one without the system right.
 */
#include "shell/user_checks.h"

#include <gtest/gtest.h>

#include "db/password_hash.h"
#include "shell_database.h"

namespace {

class UserChecks : public shelltest::ShellDatabaseTest {
 protected:
  void SetUp() override {
    ShellDatabaseTest::SetUp();
    run("delete from usuarios;"
        "insert into usuarios (usuario, clave, l_activo, acc_sistema_horalis3) values"
        " ('ana', password('Pi\xC3\xB1" "a-7q'), 1, 1), ('luis', password('luis1'), 0, 1),"
        " ('eva', password('eva1'), 1, 0);");
  }
  // This is the session connection that the shell fixture connected in SetUp, and check_user is
  // given it.
  db::Server& shared() { return shell::session().OSERVER; }
};

TEST_F(UserChecks, TellEachRefusalApart) {
  struct Case {
    std::string user, password;
    shell::UserCheck expected;
  };
  // An unknown user gets the same answer as a wrong password, and an empty password is refused.
  const Case cases[] = {
      {"ana", "Pi\xF1" "a-7q", shell::UserCheck::kAccepted},  // accented, in Windows-1252 as typed
      {"ana", "Pina-7q", shell::UserCheck::kWrongPassword},
      {"ana", "", shell::UserCheck::kWrongPassword},
      {"luis", "luis1", shell::UserCheck::kInactive},
      {"eva", "eva1", shell::UserCheck::kNotAuthorised},
      {"nadie", "luis1", shell::UserCheck::kWrongPassword},
  };
  for (const Case& c : cases) EXPECT_EQ(shell::check_user(shared(), c.user, c.password), c.expected) << c.user;
}

// The server writes every statement text to its general log when that is on: neither the
// password nor its unsalted hash (which stands for it) may be in it, whether the log-in
// succeeds or not.
TEST_F(UserChecks, NeverSendThePasswordNorItsHash) {
  run("insert into usuarios (usuario, clave, l_activo, acc_sistema_horalis3) values"
      " ('sentinel', password('zq7Sentinel'), 1, 1);");
  struct Case {
    std::string password;
    shell::UserCheck expected;
  };
  const Case cases[] = {{"zq7Sentinel", shell::UserCheck::kAccepted},
                        {"zq7Wrong", shell::UserCheck::kWrongPassword}};
  for (const Case& c : cases) {
    // The log is emptied and switched on only around the check, so any match the queries below
    // find comes from the check itself.
    run("truncate table mysql.general_log; set global log_output = 'TABLE'; set global general_log = 1;");
    const shell::UserCheck check = shell::check_user(shared(), "sentinel", c.password);
    // Logging stops before the searches, because each search's own text holds the secret and would
    // otherwise log itself and count.
    run("set global general_log = 0;");
    EXPECT_EQ(check, c.expected) << c.password;
    db::ResultSet logged = server().Query(db::Sql(
        "select count(*) as n from mysql.general_log where argument like ? and argument like '%sentinel%'",
        "%usuarios%"));
    ASSERT_FALSE(logged.NetErr()) << server().Error();
    // This requires at least one logged statement that names both the table and the user. It
    // proves the log was written, so a leak count of zero below means something.
    EXPECT_GE(logged.GetRow(1).FieldGet("n").as_number().integer(), 1) << "the log-in statement was not logged";
    const std::string hash = db::server_password_hash(c.password);
    // Each secret is also searched without its first character, so the hash is caught even if it
    // is sent without that character.
    for (const std::string& secret : {c.password, hash, hash.substr(1)}) {
      db::ResultSet leaked = server().Query(
          db::Sql("select count(*) as n from mysql.general_log where argument like ?", "%" + secret + "%"));
      ASSERT_FALSE(leaked.NetErr()) << server().Error();
      EXPECT_EQ(leaked.GetRow(1).FieldGet("n").as_number().integer(), 0) << secret;
    }
  }
}

}  // namespace
