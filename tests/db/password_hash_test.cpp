#include "db/password_hash.h"

#include <gtest/gtest.h>

#include "db/test_database.h"

namespace {

class PasswordHash : public dbtest::DatabaseTest {};

// The log-in compares the stored password() hash with ours, so the two must agree byte for byte,
// accented letters (Windows-1252 on the latin1 connection) included.
TEST_F(PasswordHash, EqualsTheServersPasswordFunction) {
  const std::string passwords[] = {"super1", "admin1", "a", "0123456789", "Clave Con Blancos ",
                                   "\xF1" "and\xFA\xD1", "'\"\\;--", std::string("x\0y", 3)};
  for (const std::string& password : passwords) {
    db::ResultSet rs = server().Query(db::Sql("select password(?) as h", password));
    ASSERT_FALSE(rs.NetErr()) << server().Error();
    EXPECT_EQ(db::server_password_hash(password), rs.GetRow(1).FieldGet("h").as_text()) << password;
  }
}

TEST_F(PasswordHash, OfTheEmptyPasswordIsEmptyAsOnTheServer) {
  db::ResultSet rs = server().Query(db::Sql("select length(password('')) as n"));
  ASSERT_FALSE(rs.NetErr()) << server().Error();
  EXPECT_EQ(rs.GetRow(1).FieldGet("n").as_number().integer(), 0);
  EXPECT_EQ(db::server_password_hash(""), "");
}

TEST(PasswordHashValue, IsTheKnownDoubleSha1) {
  // The server's documented value for "mypass".
  EXPECT_EQ(db::server_password_hash("mypass"), "*6C8989366EAF75BB670AD8EA7A7FC1176A95CEF4");
}

TEST(PasswordHashValue, MatchesOnlyTheWholeHashOfThePassword) {
  const std::string stored = "*6C8989366EAF75BB670AD8EA7A7FC1176A95CEF4";  // of "mypass"
  struct Case {
    std::string password, stored;
    bool matches;
  };
  const Case cases[] = {
      {"mypass", stored, true},
      {"mypasS", stored, false},
      {"mypass", stored.substr(0, 40), false},   // a cut stored hash
      {"mypass", stored + " ", false},
      {"mypass", "*6c8989366eaf75bb670ad8ea7a7fc1176a95cef4", false},  // password() never writes these
      {"", "", true},  // the empty password, whose hash is empty as on the server
      {"mypass", "", false},
      {"", stored, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(db::password_matches_hash(c.password, c.stored), c.matches) << c.password << " / " << c.stored;
}

}  // namespace
