/*
 * Tests the shell's access checks against a test database that each test seeds with five users and
 * two employees. SISTEMA_PERMITE answers whether the logged-in user holds a right.
 * CTR_AUTOASIGNACION answers whether the user may change a given employee's records.
 * may_change_employee answers both in one statement. PASSROOT compares a typed password with the
 * stored hash. A refusal shows as a message box whose text the tests read from screen row 16.
 */
#include "shell/access_rights.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/console/keys.h"
#include "platform/text/trim.h"
#include "shell/session.h"
#include "shell/settings.h"
#include "shell_database.h"

namespace k = platform::key;

namespace {

// Each test starts from the same users. The log_in_as call in each test picks which user's rights
// SISTEMA_PERMITE and the own-records check read.
class AccessRights : public shelltest::ShellDatabaseTest {
 protected:
  void SetUp() override {
    ShellDatabaseTest::SetUp();
    // 'full' has every right. 'plain' has only the assignments right. 'self' has that right and is
    // linked to employee 42, rut 12345678. 'selfok' also holds the self-assignment right. 'ghost'
    // is linked to code 77, which has no employee.
    run("delete from usuarios; delete from operario;"
        "update nombre_accesos set l_activo = 1;"
        "insert into usuarios (usuario, l_activo, acc_sistema_horalis3, l_full_accesos, acc_config_horalis,"
        " acc_add_asignaciones_horalis, acc_autoasignaciones_horalis, codi_oper_horalis) values"
        " ('full', 1, 1, 1, 0, 0, 0, 0),"
        " ('plain', 1, 1, 0, 0, 1, 0, 0),"
        " ('self', 1, 1, 0, 0, 1, 0, 42),"
        " ('selfok', 1, 1, 0, 0, 1, 1, 42),"
        " ('ghost', 1, 1, 0, 0, 1, 0, 77);"
        "insert into operario (rut, digito_verif, codi_oper, nom_oper, ope_activo) values"
        " ('12345678', '5', 42, 'PEREZ SOTO JUAN', 1), ('87654321', 'K', 43, 'ROJAS ANA', 1);");
  }

  // The text of the message box the call raised. The box closes by itself: a timed wait on an
  // empty script returns at once. A call that raises none leaves the checkpoint unreached.
  template <typename F>
  std::string message_of(F&& call) {
    std::string shown;
    hc().checkpoint([&] { shown = hc().text(16, 0, 100); });
    call();
    // The row holds the box's borders and the padding around its text, so trimming spaces and '│'
    // leaves just the message.
    return platform::trim(shown, " │");
  }
};

}  // namespace

TEST_F(AccessRights, FullAccessHoldsEveryRightThatIsSwitchedOn) {
  log_in_as("full");
  EXPECT_TRUE(shell::SISTEMA_PERMITE(shell::kRightConfig));
  run("update nombre_accesos set l_activo = 0 where cod_acceso = 'acc_config_horalis'");
  bool granted = true;
  // Passing false does not hide this message: a right switched off for all users is reported even
  // when the caller asked for no refusal box.
  EXPECT_EQ(message_of([&] { granted = shell::SISTEMA_PERMITE(shell::kRightConfig, false); }),
            "Acceso desactivado para todos los usuarios");
  EXPECT_FALSE(granted);
}

TEST_F(AccessRights, RefusalIsShownOnlyWhenAsked) {
  log_in_as("plain");
  bool granted = true;
  EXPECT_EQ(message_of([&] { granted = shell::SISTEMA_PERMITE(shell::kRightConfig); }), "- Acceso no permitido -");
  EXPECT_FALSE(granted);
  // Not asked to show it: no box comes up, and so no box's tone is heard.
  const std::size_t tones_before = hc().tones().size();
  // With false, the plain refusal raises no box, so the tone count stays as it was.
  granted = shell::SISTEMA_PERMITE(shell::kRightConfig, false);
  EXPECT_EQ(hc().tones().size(), tones_before);
  EXPECT_FALSE(granted);
  EXPECT_TRUE(shell::SISTEMA_PERMITE(shell::kRightAssignments));
}

TEST_F(AccessRights, MissingRightRowAndMissingUser) {
  log_in_as("full");
  run("delete from nombre_accesos where cod_acceso = 'acc_config_horalis'");
  // A right with no row in nombre_accesos is reported even though false was passed.
  EXPECT_EQ(message_of([] { shell::SISTEMA_PERMITE(shell::kRightConfig, false); }),
            "Acceso inexistente - Consulte con el administrador del sistema");
  log_in_as("nobody");
  bool granted = true;
  EXPECT_EQ(message_of([&] { granted = shell::SISTEMA_PERMITE(shell::kRightAssignments); }), "- Acceso no permitido -");
  EXPECT_FALSE(granted);
}

TEST_F(AccessRights, FailingStatementRefusesWithTheConnectionMessage) {
  log_in_as("full");
  // Renaming the table makes the rights statement fail, so the check refuses and shows the
  // connection message. It does not fall back to a refusal for lack of rights.
  run("alter table nombre_accesos rename to nombre_accesos_viejo");
  bool granted = true;
  EXPECT_EQ(message_of([&] { granted = shell::SISTEMA_PERMITE(shell::kRightConfig); }),
            "ERROR: No se puede conectar a usuarios");
  EXPECT_FALSE(granted);
  // The rename is undone so that later statements in the shared database find the table again.
  run("alter table nombre_accesos_viejo rename to nombre_accesos");
}

TEST_F(AccessRights, OwnEmployeeNeedsTheExtraRight) {
  log_in_as("self");
  bool granted = true;
  // 'self' is linked to employee 42, whose rut is 12345678, so changing its own records needs the
  // self-assignment right it lacks.
  EXPECT_EQ(message_of([&] { granted = shell::CTR_AUTOASIGNACION("12345678"); }), "- Acceso no permitido -");
  EXPECT_FALSE(granted);
  EXPECT_TRUE(shell::CTR_AUTOASIGNACION("87654321"));
  log_in_as("selfok");
  EXPECT_TRUE(shell::CTR_AUTOASIGNACION("12345678"));
  for (const char* unlinked : {"plain", "ghost"}) {  // code 0, and a code with no employee
    log_in_as(unlinked);
    EXPECT_TRUE(shell::CTR_AUTOASIGNACION("12345678")) << unlinked;
  }
}

TEST_F(AccessRights, OwnEmployeeCheckRefusesWhenItCannotAsk) {
  log_in_as("selfok");
  run("alter table operario rename to operario_viejo");
  // When the employee lookup fails, the check refuses, even for a rut that is not the user's own.
  EXPECT_FALSE(shell::CTR_AUTOASIGNACION("87654321"));
  run("alter table operario_viejo rename to operario");
}

// The guard of a change to one employee's records asks in one statement what the right and the
// own-records check asked one after the other, and answers and refuses as they do.
TEST_F(AccessRights, EmployeeChangeGuardAnswersAsBothChecksInOneStatement) {
  struct Case {
    const char* user;
    const char* rut;
    bool allowed;
    const char* message;  // of the refusal; none when allowed
  };
  const Case cases[] = {
      {"full", "12345678", true, ""},
      {"plain", "12345678", true, ""},
      {"self", "12345678", false, "- Acceso no permitido -"},
      {"self", "87654321", true, ""},
      {"selfok", "12345678", true, ""},
      {"ghost", "12345678", true, ""},
      {"nobody", "12345678", false, "- Acceso no permitido -"},
  };
  // allowed starts as the opposite of the expected answer, so the final comparison only passes if
  // the guard really returned. With no message expected, the tones are cleared first and must stay
  // empty, which shows that no box came up.
  const auto check = [this](const Case& c, const std::function<bool()>& guard) {
    bool allowed = !c.allowed;
    if (*c.message != '\0') {
      EXPECT_EQ(message_of([&] { allowed = guard(); }), c.message);
    } else {
      hc().script().clear_tones();
      allowed = guard();
      EXPECT_TRUE(hc().tones().empty());
    }
    EXPECT_EQ(allowed, c.allowed);
  };
  auto& server = shell::session().OSERVER;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.user) + " " + c.rut);
    log_in_as(c.user);
    const auto sent = server.statements_sent();
    check(c, [&c] { return shell::may_change_employee(shell::kRightAssignments, c.rut); });
    // Exactly one statement per call, whatever the user. For the 'nobody' case this means the
    // refusal is decided from that single answer too.
    EXPECT_EQ(server.statements_sent(), sent + 1);
    check(c, [&c] { return shell::SISTEMA_PERMITE(shell::kRightAssignments) && shell::CTR_AUTOASIGNACION(c.rut); });
  }
  log_in_as("self");
  run("update nombre_accesos set l_activo = 0 where cod_acceso = 'acc_autoasignaciones_horalis'");
  // Switching off the self-assignment right for everyone turns the silent own-records refusal into
  // the "desactivado" box.
  check({"self", "12345678", false, "Acceso desactivado para todos los usuarios"},
        [] { return shell::may_change_employee(shell::kRightAssignments, "12345678"); });
  // A statement that fails asks each check on its own: the own-records check refuses silently.
  run("alter table operario rename to operario_viejo");
  check({"self", "87654321", false, ""}, [] { return shell::may_change_employee(shell::kRightAssignments, "87654321"); });
  run("alter table operario_viejo rename to operario");
  // The failed statement above must not leave the connection marked as broken.
  EXPECT_FALSE(server.NetErr());
}

TEST_F(AccessRights, PassrootComparesWithTheStoredHash) {
  auto& settings = shell::session().settings;
  settings.supervisor_hash = shell::hash_password("Jefe2019");
  struct Case { const char* typed; bool ok; };
  // The comparison is case-sensitive: only the exact password matches the hash.
  for (const Case& c : {Case{"Jefe2019", true}, Case{"jefe2019", false}}) {
    hc().checkpoint([&] { EXPECT_EQ(hc().text(17, 51, 17), "Ingrese password:"); });
    hc().type(c.typed);
    hc().keys({k::kEnter});
    EXPECT_EQ(shell::PASSROOT(), c.ok) << c.typed;
    // Whatever the outcome, the prompt is wiped from the screen afterwards.
    EXPECT_EQ(hc().text(17, 51, 17), std::string(17, ' '));
  }
  hc().type("Jefe2019");
  // Esc abandons the prompt, so PASSROOT refuses even though the right password was typed.
  hc().keys({k::kEsc});
  EXPECT_FALSE(shell::PASSROOT());
}
