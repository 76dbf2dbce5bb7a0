// The sections a user may see: the demo company's users, and codes that occur inside others.
#include "shell/user_sections.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "db/test_database.h"

namespace {

using Codes = std::vector<long long>;

// The codes of the sections `user` sees, in ascending order.
Codes codes_seen(db::Server& server, const std::string& user) {
  const auto sections = shell::visible_sections(server, user);
  EXPECT_TRUE(sections) << sections.error();
  Codes codes;
  for (const shell::Section& section : sections.value_or(std::vector<shell::Section>{})) codes.push_back(section.code);
  std::sort(codes.begin(), codes.end());
  return codes;
}

class DemoUserSections : public dbtest::DatabaseTest {
 protected:
  static void SetUpTestSuite() {
    DatabaseTest::SetUpTestSuite();
    if (ready()) load_demo();
  }
};

TEST_F(DemoUserSections, AdminSeesEverySectionAndTheOthersOnlyTheirOwn) {
  EXPECT_EQ(codes_seen(server(), "admin"), (Codes{1, 2, 3, 4, 5, 6, 12}));
  EXPECT_EQ(codes_seen(server(), "supervisor"), (Codes{2, 3}));
  EXPECT_EQ(codes_seen(server(), "jperez"), (Codes{4, 5}));
}

class UserSections : public dbtest::DatabaseTest {
 protected:
  static void SetUpTestSuite() {
    DatabaseTest::SetUpTestSuite();
    if (!ready()) return;
    run("insert into tablas (tipo_tabla, codigo_tab, nombre_tab) values"
        " (7, 1, 'Uno'), (7, 2, 'Dos'), (7, 3, 'Tres'), (7, 12, 'Doce'), (8, 12, 'Casa Matriz');"
        "insert into usuarios (usuario, acc_seccion_horalis) values ('doce', '12'), ('nadie', '')");
  }
};

// The list is text searched with the server's instr(): "12" also holds the codes 1 and 2.
TEST_F(UserSections, ACodeCountsWhereverItOccursInTheUsersList) {
  EXPECT_EQ(codes_seen(server(), "doce"), (Codes{1, 2, 12}));
  EXPECT_EQ(codes_seen(server(), "nadie"), Codes{});
  EXPECT_EQ(codes_seen(server(), "desconocido"), Codes{});
}

TEST_F(UserSections, AFailedStatementIsAnError) {
  db::Server disconnected;
  const auto sections = shell::visible_sections(disconnected, "doce");
  ASSERT_FALSE(sections);
  EXPECT_EQ(sections.error(), "No connection to server");
}

}  // namespace
