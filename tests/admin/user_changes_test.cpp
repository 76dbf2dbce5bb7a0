/*
 * Tests the account changes in admin (first user, added user, rights, password, deactivation)
 * against a test database, judging each by its ChangeEnd result and then by what shell's
 * check_user and check_right report afterwards. Each test starts with the usuarios table emptied
 * by SetUp, so add_first_user sees an empty table. The audit test reads the auditoria rows these
 * changes leave. The last test makes the server refuse audit rows, to show that a change and its
 * audit row are stored together or not at all.
 */
#include "admin/user_changes.h"

#include <gtest/gtest.h>

#include "db/test_database.h"
#include "platform/text/codepage.h"
#include "platform/text/trim.h"
#include "shell/access_rights.h"
#include "shell/user_checks.h"

namespace {

using admin::ChangeEnd;

class UserChangesTest : public dbtest::DatabaseTest {
 protected:
  // The base setup runs first; only then is usuarios emptied. auditoria is not cleared here, so a
  // test that counts audit rows clears it itself.
  void SetUp() override {
    DatabaseTest::SetUp();
    run("delete from usuarios;");
  }
  // Any result of check_right other than kGranted counts as not holding the right.
  bool holds(const std::string& user, const char* right) {
    return shell::check_right(server(), user, right) == shell::RightCheck::kGranted;
  }
};

TEST_F(UserChangesTest, TheFirstUserLogsInWithEveryRightAndOnlyIntoAnEmptyTable) {
  const std::string password = platform::utf8_to_ansi("contraseña");
  EXPECT_EQ(admin::add_first_user(server(), "jefe", password), ChangeEnd::kStored);
  EXPECT_EQ(shell::check_user(server(), "jefe", password), shell::UserCheck::kAccepted);
  EXPECT_EQ(shell::check_user(server(), "jefe", "contrasena"), shell::UserCheck::kWrongPassword);
  for (const char* right : {shell::kRightConfig, shell::kRightAssignments, shell::kRightManualPunches,
                            shell::kRightDeleteClockPunches, shell::kRightOwnRecords})
    EXPECT_TRUE(holds("jefe", right)) << right;

  // A second first-user call for the same name reports kAlreadyThere. The next line proves the
  // first password was not overwritten.
  EXPECT_EQ(admin::add_first_user(server(), "jefe", "otra"), ChangeEnd::kAlreadyThere);
  EXPECT_EQ(shell::check_user(server(), "jefe", password), shell::UserCheck::kAccepted);
  // Once any user exists, another name gets kOthersThere, and user_exists confirms that no row was
  // added.
  EXPECT_EQ(admin::add_first_user(server(), "otro", "otra"), ChangeEnd::kOthersThere);
  EXPECT_EQ(admin::user_exists(server(), "otro"), false);
}

TEST_F(UserChangesTest, AnAddedUserEntersWithoutRightsUntilGivenThem) {
  // ASSERT because every later line needs ana to exist.
  ASSERT_EQ(admin::add_user(server(), "jefe", "ana", "clave1"), ChangeEnd::kStored);
  // A duplicate name is not re-stored: the original password clave1 still logs in on the next
  // line.
  EXPECT_EQ(admin::add_user(server(), "jefe", "ana", "clave2"), ChangeEnd::kAlreadyThere);
  EXPECT_EQ(shell::check_user(server(), "ana", "clave1"), shell::UserCheck::kAccepted);
  EXPECT_FALSE(holds("ana", shell::kRightConfig));

  // The edit is given as three parts: rights to give, rights to take away, and an optional
  // sections text (here "2,7").
  EXPECT_EQ(admin::edit_rights(server(), "jefe", "ana", {{shell::kRightConfig}, {}, "2,7"}), ChangeEnd::kStored);
  EXPECT_TRUE(holds("ana", shell::kRightConfig));
  // Sections left as nullopt; only the take-away list is set, which removes the configuration
  // right.
  EXPECT_EQ(admin::edit_rights(server(), "jefe", "ana", {{}, {shell::kRightConfig}, std::nullopt}), ChangeEnd::kStored);
  EXPECT_FALSE(holds("ana", shell::kRightConfig));

  EXPECT_EQ(admin::set_password(server(), "jefe", "ana", "nueva"), ChangeEnd::kStored);
  EXPECT_EQ(shell::check_user(server(), "ana", "nueva"), shell::UserCheck::kAccepted);
  EXPECT_EQ(admin::deactivate_user(server(), "jefe", "ana"), ChangeEnd::kStored);
  // The right password no longer gives kAccepted once the account is deactivated; it gives
  // kInactive.
  EXPECT_EQ(shell::check_user(server(), "ana", "nueva"), shell::UserCheck::kInactive);
}

// Each change of a user is on record with the row before and after it, and never with the
// password's hash.
TEST_F(UserChangesTest, EveryChangeIsOnRecordWithoutThePasswordsHash) {
  // Clears the trail so that only rows written by this test are counted.
  run("delete from auditoria;");
  ASSERT_EQ(admin::add_user(server(), "jefe", "ana", "clave1"), ChangeEnd::kStored);
  ASSERT_EQ(admin::edit_rights(server(), "jefe", "ana", {{shell::kRightConfig}, {}, "2,7"}), ChangeEnd::kStored);
  ASSERT_EQ(admin::set_password(server(), "jefe", "ana", "nueva"), ChangeEnd::kStored);
  // The failed edit on "nadie" must leave no audit row, which is why three rows are expected, not
  // four.
  ASSERT_EQ(admin::edit_rights(server(), "jefe", "nadie", {{shell::kRightConfig}, {}, std::nullopt}),
            ChangeEnd::kNoSuchUser);
  db::ResultSet rows = server().Query(
      db::Sql("select accion, tabla, antes, despues from auditoria where tabla = 'usuarios' order by n_auditoria"));
  // Rows are numbered from 1: row 1 is the insertion, row 2 the rights edit, row 3 the password
  // change.
  ASSERT_EQ(rows.LastRec(), 3);
  // The action is trimmed on the right before comparing, so trailing padding in the stored value
  // does not matter.
  EXPECT_EQ(platform::trim_right(rows.GetRow(1).FieldGet("accion").as_text()), "alta");
  EXPECT_EQ(rows.GetRow(1).FieldGet("antes").as_text(), "");
  // The after-image of the rights edit must carry the sections text it set.
  EXPECT_NE(rows.GetRow(2).FieldGet("despues").as_text().find("acc_seccion_horalis: 2,7"), std::string::npos)
      << rows.GetRow(2).FieldGet("despues").as_text();
  // Searching for "clave" in both images of every row also catches the plain first password
  // "clave1", not only a field labelled with that word.
  for (long n = 1; n <= rows.LastRec(); ++n)
    for (const char* column : {"antes", "despues"})
      EXPECT_EQ(rows.GetRow(n).FieldGet(column).as_text().find("clave"), std::string::npos) << n << column;
}

TEST_F(UserChangesTest, AnEditLandsWholeOrNotAtAll) {
  ASSERT_EQ(admin::add_user(server(), "jefe", "ana", "clave1"), ChangeEnd::kStored);
  // The sections do not fit their column: the right given before them is not kept either.
  EXPECT_EQ(admin::edit_rights(server(), "jefe", "ana", {{shell::kRightConfig}, {}, std::string(101, '1')}),
            ChangeEnd::kRefused);
  // The right given in the same refused edit is absent, so the edit was rolled back whole.
  EXPECT_FALSE(holds("ana", shell::kRightConfig));

  EXPECT_EQ(admin::edit_rights(server(), "jefe", "nadie", {{shell::kRightConfig}, {}, std::nullopt}),
            ChangeEnd::kNoSuchUser);
  // "clave" is not a known right, so the edit is refused rather than stored.
  EXPECT_EQ(admin::edit_rights(server(), "jefe", "ana", {{"clave"}, {}, std::nullopt}), ChangeEnd::kRefused);
  EXPECT_EQ(admin::deactivate_user(server(), "jefe", "nadie"), ChangeEnd::kNoSuchUser);
}

// A change whose audit row the server refuses stores nothing, and the server's reason is still on
// the connection for the command to print.
TEST_F(UserChangesTest, ARefusedAuditRowStoresNothingAndKeepsTheReason) {
  ASSERT_EQ(admin::add_user(server(), "jefe", "ana", "clave1"), ChangeEnd::kStored);
  // The check constraint makes the server reject any audit row whose table is usuarios.
  run("delete from auditoria; alter table auditoria add constraint sin_usuarios check (tabla <> 'usuarios')");
  EXPECT_EQ(admin::set_password(server(), "jefe", "ana", "nueva"), ChangeEnd::kRefused);
  // The reason is read right after the refused change, before any other statement runs.
  const std::string reason = server().Error();
  // The constraint is dropped again so that the auditoria table is back as it was before this
  // test.
  run("alter table auditoria drop constraint sin_usuarios");
  EXPECT_NE(reason.find("sin_usuarios"), std::string::npos) << reason;
  // The old password still works, so the new one was not stored.
  EXPECT_EQ(shell::check_user(server(), "ana", "clave1"), shell::UserCheck::kAccepted);
}

}  // namespace
