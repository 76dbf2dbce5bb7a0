/*
 * Drives shell::MAIN on a headless console against the test database. Each test first queues keys
 * and typed text through hc(), with checkpoints between them, and then calls run_main. MAIN
 * consumes the keys in order, and each checkpoint runs when the script reaches it. So checks are
 * written before the call that shows the screen, and settings changed after the script still
 * apply. SetUp seeds users with different rights and a stored version, and replaces the employee
 * browser and the folder screen with recorders. Runs that end the program throw
 * shell::ProgramExit.
 */
#include "shell/main_program.h"

#include <gtest/gtest.h>

#include "platform/console/keys.h"
#include "shell/exit.h"
#include "shell/session.h"
#include "platform/text/trim.h"
#include "shell_database.h"

namespace k = platform::key;
using namespace platform::literals;

namespace {

class MainProgram : public shelltest::ShellDatabaseTest {
 protected:
  void SetUp() override {
    ShellDatabaseTest::SetUp();
    // admin has every right; clerk lacks full access and the configuration right; boss has full
    // access but not the configuration right; asleep is inactive; outsider lacks the system
    // access; blank has an empty password.
    run("delete from usuarios; delete from accesos;"
        "update nombre_accesos set l_activo = 1;"
        "delete from paramet;"
        "insert into paramet (version_sistema_horalis) values ('2707191230');"
        "insert into usuarios (usuario, clave, l_activo, acc_sistema_horalis3, l_full_accesos, acc_config_horalis)"
        " values ('admin', password('admin1'), 1, 1, 1, 1),"
        " ('clerk', password('clerk1'), 1, 1, 0, 0),"
        " ('boss', password('boss1'), 1, 1, 1, 0),"
        " ('asleep', password('asleep1'), 0, 1, 1, 1),"
        " ('outsider', password('outsider1'), 1, 0, 1, 1),"
        " ('blank', password(''), 1, 1, 1, 1);");
    auto& s = shell::session();
    // Makes admin the developer, who is asked a question instead of being refused when the stored
    // version differs.
    s.settings.developer_user = "admin";
    s.OSERVER.New("", "", "");  // MAIN opens its own connection
    // Records the three flags of each call instead of opening the browser.
    screens_.ABM_EMPLEADOS = [this](bool first, bool panel, bool confirm) {
      browser_calls_.push_back({first, panel, confirm});
    };
    screens_.PATHARCHIVO = [this] { ++folder_screen_calls_; };
  }

  void log_in(const std::string& user, const std::string& password, int connection = 1) {
    // The light bar starts on the first connection, so connection N takes N-1 Down presses.
    for (int i = 1; i < connection; ++i) hc().keys({k::kDown});
    hc().keys({k::kEnter});
    hc().type(user);
    hc().keys({k::kEnter});
    hc().type(password);
    hc().keys({k::kEnter});
  }
  // Esc in the connection menu ends the program.
  void then_cancel() { hc().keys({k::kEsc}); }
  // The 's' answers yes to the "Desea salir del sistema" question that Esc raises.
  void leave_menu() { hc().keys({k::kEsc, 's'}); }
  // Checks, when the script reaches this point, that a message box shows `text`, then closes
  // it with a key (a timed box takes the next scripted key).
  void expect_message(const std::string& text) {
    hc().checkpoint([this, text] {
      // Row 16 is where these tests read message boxes.
      EXPECT_NE(hc().text(16, 0, 100).find(text), std::string::npos) << hc().text(16, 0, 100);
    });
    hc().keys({k::kEnter});
  }
  void run_main(std::optional<std::string> argument = std::nullopt) { shell::MAIN(argument, screens_); }
  // For runs that must end the program; a run that returns fails the test.
  void run_main_until_exit() { EXPECT_THROW(run_main(), shell::ProgramExit); }
  long count(const std::string& table) {
    // The table name goes in as an identifier, not as a bound value.
    auto r = server().Query(db::Sql("select count(*) from ?", db::Ident(table)));
    return static_cast<long>(r.GetRow(1).FieldGet(1).as_number().integer());
  }

  struct BrowserCall {
    bool first, panel, confirm;
  };
  shell::Screens screens_;
  std::vector<BrowserCall> browser_calls_;
  int folder_screen_calls_ = 0;
};

TEST_F(MainProgram, StartScreenConnectionMenuAndLoginForm) {
  hc().checkpoint([&] {
    EXPECT_EQ(hc().text(3, 7, 25), "- Horalis Reloj-Control -");
    EXPECT_EQ(hc().text(2, 5, 1), "┌");
    EXPECT_EQ(hc().text(4, 34, 1), "┘");
    EXPECT_EQ(hc().text(1, 80, 18), "Versión:2707191230");
    EXPECT_EQ(hc().attr(1, 80), "w/n"_color);
    EXPECT_EQ(hc().attr(1, 88), "+g/+n"_color);
    EXPECT_EQ(hc().text(7, 11, 18), " Conección Local  ");
    EXPECT_EQ(hc().text(10, 11, 18), "    Cancelar      ");
    EXPECT_EQ(hc().attr(7, 11), "+w/+n"_color);  // the light bar
  });
  // Enter on the first connection opens the login form.
  hc().keys({k::kEnter});
  hc().checkpoint([&] {
    EXPECT_EQ(hc().text(13, 7, 9), "Usuario :");
    EXPECT_EQ(hc().text(14, 7, 9), "PassWord:");
    EXPECT_EQ(hc().text(12, 5, 1), "┌");
  });
  hc().keys({k::kEsc});  // back to the start screen
  then_cancel();
  run_main_until_exit();
  // Leaving from the connection menu prints this text on row 1.
  EXPECT_EQ(hc().text(1, 0, 28), "Salida normal del sistema...");
}

TEST_F(MainProgram, AdminReachesTheMainMenuAndLeaves) {
  log_in("admin", "admin1");
  hc().checkpoint([&] {
    EXPECT_EQ(hc().text(0, 0, 25), "Refractarios Brelvo Ltda.");
    EXPECT_EQ(hc().text(1, 0, 20), "Marcas reloj-control");
    EXPECT_EQ(hc().text(1, 95, 5), "admin");
    EXPECT_EQ(hc().text(5, 2, 22), "Archivo de Empleados  ");
    EXPECT_EQ(hc().text(6, 1, 3), "├──");
    EXPECT_EQ(hc().text(14, 2, 22), "Ubicación de archivo  ");
    EXPECT_EQ(hc().text(16, 2, 22), "Salir del sistema     ");
    // With connection 1 the lit entry is entry 1 on row 5; the other entries show unlit, as on row
    // 7.
    EXPECT_EQ(hc().attr(5, 2), "+w/g"_color);   // first display: entry of the connection
    EXPECT_EQ(hc().attr(7, 2), "+g/n"_color);
    EXPECT_EQ(hc().attr(4, 1), "g/n"_color);
    EXPECT_NE(hc().text(35, 0, 100).find("Seleccione opción   -   [Escape] Salir"), std::string::npos);
  });
  hc().keys({k::kEsc});
  hc().checkpoint([&] { EXPECT_NE(hc().text(11, 0, 100).find("Desea salir del sistema"), std::string::npos); });
  hc().keys({'n', k::kUp, k::kEnter, k::kEsc, 's'});  // entry 8 asks too
  run_main();
  // A successful log-in writes exactly one audit row.
  EXPECT_EQ(count("accesos"), 1);
  auto audit = server().Query(db::Sql("select usuario, acceso, accion from accesos"));
  const auto row = audit.GetRow(1);
  EXPECT_EQ(platform::trim(row.FieldGet(1).as_text()), "admin");
  // The access column holds the date and time as one text, with two blanks between them.
  EXPECT_EQ(row.FieldGet(2).as_text(), "27/07/19  12:30");
  EXPECT_EQ(platform::trim(row.FieldGet(3).as_text()), "Ingreso sistema HORALIS");
  // The session keeps the lower-case code of the user who logged in.
  EXPECT_EQ(shell::session().COD_USUARIO, "admin");
}

TEST_F(MainProgram, MenuEntrySevenOpensTheFolderScreenAndTheBarRemembers) {
  log_in("admin", "admin1", 2);
  hc().checkpoint([&] { EXPECT_EQ(hc().attr(7, 2), "+w/g"_color); });  // connection 2 -> entry 2
  // From entry 2, five Down presses reach entry 7 on row 14.
  for (int i = 0; i < 5; ++i) hc().keys({k::kDown});
  hc().keys({k::kEnter});
  // After the folder screen returns, the bar is still on entry 7.
  hc().checkpoint([&] { EXPECT_EQ(hc().attr(14, 2), "+w/g"_color); });
  leave_menu();
  // Set after the script but before run_main, which is when MAIN connects, so connection 2 reaches
  // the same server as connection 1.
  shell::session().settings.servers[1] = shell::session().settings.servers[0];
  run_main();
  EXPECT_EQ(folder_screen_calls_, 1);
}

TEST_F(MainProgram, UpperCaseCodeLogsInAsLowerCaseAndShowsAsTyped) {
  log_in("ADMIN", "admin1");
  // The header shows the code as typed, while the session keeps it in lower case.
  hc().checkpoint([&] { EXPECT_EQ(hc().text(1, 95, 5), "ADMIN"); });
  leave_menu();
  run_main();
  EXPECT_EQ(shell::session().COD_USUARIO, "admin");
}

TEST_F(MainProgram, UsersWithoutTheConfigurationRightGetTheBrowser) {
  log_in("clerk", "clerk1");
  // The clerk goes straight to the recorded browser; this run's argument is a blank.
  run_main(" ");
  log_in("boss", "boss1");  // full access without the column: menu
  leave_menu();
  run_main("x");
  log_in("clerk", "clerk1");
  // The same clerk with "x" as the argument; the two recorded calls differ in the panel flag.
  run_main("x");
  ASSERT_EQ(browser_calls_.size(), 2u);
  EXPECT_TRUE(browser_calls_[0].panel);
  EXPECT_TRUE(browser_calls_[0].confirm);
  EXPECT_FALSE(browser_calls_[0].first);
  EXPECT_FALSE(browser_calls_[1].panel);
}

TEST_F(MainProgram, ConfigurationRightSwitchedOffSendsEvenAdminToTheBrowser) {
  // Switches the configuration right off for every user in nombre_accesos.
  run("update nombre_accesos set l_activo = 0 where cod_acceso = 'acc_config_horalis'");
  log_in("admin", "admin1");
  expect_message("Acceso desactivado para todos los usuarios");
  run_main();
  // After the message, even admin gets the browser.
  EXPECT_EQ(browser_calls_.size(), 1u);
}

TEST_F(MainProgram, RefusedLogInsReturnToTheStartScreen) {
  struct Case { const char* user; const char* password; const char* message; };
  // The last two user names carry quote, backslash and comment characters; they must be refused
  // like any wrong pair and leave both tables as they were.
  for (const Case& c : {Case{"admin", "wrong1", "Usuario y/o password incorrecto"},
                        Case{"nobody", "admin1", "Usuario y/o password incorrecto"},
                        Case{"asleep", "asleep1", "ERROR: Usuario no activo en el sistema"},
                        Case{"outsider", "outsider1", "ERROR: Usuario no autorizado para ingresar al sistema"},
                        Case{"admin' or '1'='1", "admin1", "Usuario y/o password incorrecto"},
                        Case{"admin\\", "x' or 1=1 -- ", "Usuario y/o password incorrecto"}}) {
    // Each refusal returns to the start screen, so the next case's script starts from the
    // connection menu again.
    log_in(c.user, c.password);
    expect_message(c.message);
  }
  then_cancel();
  run_main_until_exit();
  EXPECT_EQ(count("accesos"), 0);
  // Still the six users that SetUp inserted.
  EXPECT_EQ(count("usuarios"), 6);
}

TEST_F(MainProgram, EscInThePasswordSubmitsAnEmptyPassword) {
  hc().keys({k::kEnter});
  hc().type("blank");
  hc().keys({k::kEnter});
  hc().type("abc");
  // Esc drops the typed "abc"; blank's stored password is empty, so the log-in succeeds.
  hc().keys({k::kEsc});
  leave_menu();
  run_main();
  EXPECT_EQ(count("accesos"), 1);
}

TEST_F(MainProgram, UnreachableServerShowsTheConnectionError) {
  // Port 1 on the loopback address; the third connection is made to use it.
  shell::session().settings.servers[2] = "127.0.0.1:1";
  log_in("admin", "admin1", 3);
  expect_message("No se puede conectar con servidor");
  // After the box closes, a viewer shows the connection error on row 7.
  hc().checkpoint([&] { EXPECT_NE(hc().text(7, 3, 94).find("ERROR==>Can't connect to server"), std::string::npos); });
  hc().keys({k::kEsc});  // leaves the viewer
  hc().checkpoint([&] { EXPECT_EQ(hc().attr(9, 11), "+w/+n"_color); });  // the bar stays on Remota 2
  then_cancel();
  run_main_until_exit();
}

TEST_F(MainProgram, MissingDatabaseShowsTheAlert) {
  shell::session().database = "no_such_database_here";
  log_in("admin", "admin1");
  hc().checkpoint([&] {
    std::string all;
    // The alert may span several rows, so all 36 rows are joined before searching.
    for (int r = 0; r < 36; ++r) all += hc().text(r) + "\n";
    EXPECT_NE(all.find("No se puede conectar con"), std::string::npos) << all;
    EXPECT_NE(all.find(" base de datos no_such_database_here"), std::string::npos) << all;
  });
  hc().keys({k::kEnter});
  then_cancel();
  run_main_until_exit();
}

TEST_F(MainProgram, FailingLoginQuery) {
  // Makes the log-in query fail; the rename is undone at the end of the test.
  run("alter table usuarios rename to usuarios_viejo");
  log_in("admin", "admin1");
  expect_message("Error al validar usuario");
  then_cancel();
  run_main_until_exit();
  run("alter table usuarios_viejo rename to usuarios");
}

TEST_F(MainProgram, VersionGate) {
  struct Case { const char* stored; bool passes; };
  // Trailing blanks and a suffix after the ten characters pass; nine characters or an empty value
  // are refused.
  for (const Case& c : {Case{"2707191230   ", true}, Case{"2707191230-b", true}, Case{"270719123", false},
                        Case{"", false}}) {
    server().Query(db::Sql("update paramet set version_sistema_horalis = ?", std::string(c.stored)));
    log_in("boss", "boss1");
    if (c.passes) {
      leave_menu();
      // A passing case leaves through the menu, so MAIN returns without throwing.
      EXPECT_NO_THROW(run_main()) << c.stored;
    } else {
      expect_message("Existe una nueva versión de este sistema - debe actualizarla para continuar");
      // A failing case shows the message and ends the program before the menu.
      EXPECT_THROW(run_main(), shell::ProgramExit) << c.stored;
    }
  }
}

TEST_F(MainProgram, DeveloperMayGoOnWithAnotherVersion) {
  run("update paramet set version_sistema_horalis = '0000000000'");
  log_in("admin", "admin1");
  // Only the developer is asked this question instead of being refused.
  hc().checkpoint([&] { EXPECT_NE(hc().text(11, 0, 100).find("Sistema modificado - Desea salir"), std::string::npos); });
  // Answering no goes on to the menu and records the log-in.
  hc().keys({'n'});
  leave_menu();
  run_main();
  EXPECT_EQ(count("accesos"), 1);
  log_in("admin", "admin1");
  // Answering yes shows the refusal and ends the program, so no second audit row is written.
  hc().keys({'s'});
  expect_message("Existe una nueva versión");
  run_main_until_exit();
  EXPECT_EQ(count("accesos"), 1);
}

TEST_F(MainProgram, MissingVersionRowOrFailingQueryEndsTheProgram) {
  run("delete from paramet");
  log_in("boss", "boss1");
  // With no version row, the log-in is refused as if the version were newer.
  expect_message("Existe una nueva versión");
  run_main_until_exit();
  run("alter table paramet rename to paramet_viejo");
  log_in("boss", "boss1");
  // With the table missing, the query's error shows in the viewer; Esc leaves the viewer and the
  // program ends.
  hc().checkpoint([&] { EXPECT_NE(hc().text(7, 3, 94).find("ERROR==>"), std::string::npos); });
  hc().keys({k::kEsc});
  run_main_until_exit();
  run("alter table paramet_viejo rename to paramet");
}

TEST_F(MainProgram, FailingAuditEndsTheProgram) {
  run("alter table accesos rename to accesos_viejo");
  log_in("admin", "admin1");
  // The audit insert fails, so the log-in goes no further.
  expect_message("Error al registrar su ingreso - reintente nuevamente");
  run_main_until_exit();
  run("alter table accesos_viejo rename to accesos");
}

}  // namespace

// Answering N to "Desea salir del sistema" shows the menu again with the bar where it was: on
// entry 8 when that was chosen, and on the entry the bar had reached when Esc was pressed.
TEST_F(MainProgram, NotLeavingKeepsTheBarWhereItWas) {
  // Index 0 is unused so that entries count from 1; each value is the row where that entry's bar
  // shows.
  constexpr int kBarRowOfEntry[] = {0, 5, 7, 8, 9, 11, 13, 14, 16};
  auto bar_on = [this, kBarRowOfEntry](int entry) {
    hc().checkpoint([this, entry, kBarRowOfEntry] {
      EXPECT_EQ(hc().attr(kBarRowOfEntry[entry], 2), "+w/g"_color) << "entry " << entry;
    });
  };
  log_in("admin", "admin1");
  // Six Down presses move the bar from entry 1 to entry 7.
  hc().keys({k::kDown, k::kDown, k::kDown, k::kDown, k::kDown, k::kDown, k::kEnter});  // entry 7 runs
  bar_on(7);
  hc().keys({k::kDown, k::kEnter, 'n'});  // entry 8, not confirmed
  bar_on(8);
  // Three Up presses go from entry 8 to entry 5; Esc there asks the same question.
  hc().keys({k::kUp, k::kUp, k::kUp, k::kEsc, 'n'});  // Esc with the bar on entry 5
  bar_on(5);
  leave_menu();
  run_main();
  EXPECT_EQ(folder_screen_calls_, 1);
}
