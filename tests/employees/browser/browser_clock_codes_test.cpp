// The four maintenance actions on clock codes: confirmations, password and right, what they
// store, "Listo", and failures.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "browser_fixture.h"
#include "shell/exit.h"

namespace browsertest {
namespace {

using namespace platform::literals;
using Rows = std::vector<std::string>;

class BrowserClockCodes : public BrowserTest {
 protected:
  void SetUp() override {
    BrowserTest::SetUp();
    if (HasFatalFailure()) return;
    // Punches stored before clock codes existed, under the plain RUT; one already re-keyed.
    run("insert into marcas_reloj (rut, fecha, hora, tipo) values"
        " ('87654321', '2019-07-01', '08:00', 'E'), ('15345678', '2019-07-01', '08:00', 'E'),"
        " ('12121212', '2019-07-01', '08:00', 'E'), ('77888999', '2019-07-01', '08:00', 'E'),"
        " ('88999000', '2019-07-01', '08:00', 'E'), ('21000043', '2019-07-02', '08:00', 'E')");
  }

  Rows punch_keys() { return column_of(db::Sql("select rut from marcas_reloj order by rut, fecha")); }
  Rows clock_codes() {
    return column_of(
        db::Sql("select concat(rut, '=', codi_reloj) from operario where codi_reloj is not null order by rut"));
  }
  Rows column_of(const db::Sql& statement) {
    Rows values;
    auto result = server().Query(statement);
    for (; !result.Eof(); result.Skip()) values.push_back(platform::trim(result.GetRow().FieldGet(1).as_text()));
    return values;
  }

  // The supervisor password typed into its box, and Enter.
  void type_password(const std::string& password) {
    hc().type(password);
    hc().keys({key::kEnter});
  }
  // "Listo" is up; Enter closes it.
  void expect_done() {
    hc().checkpoint([&] { EXPECT_TRUE(screen_shows("Listo")); });
    hc().keys({key::kEnter});
  }

  const Rows untouched_punches_ = {"12121212", "15345678", "21000043", "77888999", "87654321", "88999000"};
};

TEST_F(BrowserClockCodes, EachActionAsksFirstAndDoesNothingOnNo) {
  struct Case {
    int key;
    const char* question;
  };
  for (const Case c : {Case{key::kF10, "Reemplazar individualmente marcas antiguas en reloj"},
                       Case{key::kF11, "Reemplazar marcas antiguas en reloj"},
                       Case{key::kCtrlF10, "registrar codigo de reloj de todos los operarios"},
                       Case{key::kCtrlF11, "registrar codigo de reloj de operario seleccionado"}}) {
    SCOPED_TRACE(c.question);
    log_in_as("admin");
    hc().keys({c.key});
    hc().checkpoint([&] { EXPECT_NE(hc().text(11).find(c.question), std::string::npos); });
    hc().keys({'n', key::kEsc});
    browse();
    EXPECT_EQ(punch_keys(), untouched_punches_);
    EXPECT_EQ(clock_codes(), Rows{"33444555=VIEJO"});
  }
}

TEST_F(BrowserClockCodes, RekeyingNeedsTheSupervisorPassword) {
  hc().keys({key::kF10, 's'});
  type_password("Otra2019");
  hc().keys({key::kF10, 's'});
  hc().type(kSupervisorPassword);
  hc().keys({key::kEsc});
  hc().checkpoint([&] { EXPECT_FALSE(screen_shows("Listo")); });
  hc().keys({key::kEsc});
  browse();
  EXPECT_EQ(punch_keys(), untouched_punches_);
}

TEST_F(BrowserClockCodes, F10RekeysTheCurrentEmployeeAndF11EveryListedOne) {
  // ANA MARIA ROJAS (43) is the current employee.
  hc().keys({key::kF10, 's'});
  type_password(kSupervisorPassword);
  expect_done();
  // Listed: PEDRO 100% REAL (50), PEÑA MUÑOZ TOMAS (47, no punches), PEREZ SOTO JUAN (42).
  hc().type("pe");
  hc().keys({key::kEnter, key::kDown, key::kF11, 's'});
  type_password(kSupervisorPassword);
  expect_done();
  hc().checkpoint([&] { EXPECT_EQ(hc().attr(6, 4), "+w/r"_color); });  // still on PEÑA
  hc().keys({key::kEsc});
  browse();
  EXPECT_EQ(punch_keys(), (Rows{"12121212", "21000043", "21000043", "78000042", "88999000", "99000050"}));
}

// From the last key of the action to "Listo", a distant server makes the user wait for each round
// trip: each action keeps to its figure, however many employees it changes. Registering reads the
// user's configuration right first (one of its three).
TEST_F(BrowserClockCodes, EachActionKeepsToItsRoundTrips) {
  struct Case {
    const char* name;
    int key;
    bool password;
    int figure;
  };
  const auto sent = [] { return shell::session().OSERVER.round_trips_sent(); };
  for (const Case c : {Case{"F10", key::kF10, true, 2}, Case{"F11", key::kF11, true, 2},
                       Case{"Ctrl+F10", key::kCtrlF10, false, 3}, Case{"Ctrl+F11", key::kCtrlF11, false, 3}}) {
    SCOPED_TRACE(c.name);
    log_in_as("admin");
    std::uint64_t before = 0;
    hc().keys({c.key});
    if (c.password) hc().keys({'s'});
    hc().checkpoint([&] { before = sent(); });
    if (c.password) type_password(kSupervisorPassword);
    else hc().keys({'s'});
    hc().checkpoint([&] {
      EXPECT_TRUE(screen_shows("Listo"));
      EXPECT_LE(static_cast<int>(sent() - before), c.figure);
    });
    hc().keys({key::kEnter, key::kEsc});
    browse();
  }
  EXPECT_NE(punch_keys(), untouched_punches_);
}

TEST_F(BrowserClockCodes, RegisteringNeedsTheConfigurationRight) {
  hc().keys({key::kCtrlF10, 's'});
  hc().checkpoint([&] { EXPECT_EQ(message(), "- Acceso no permitido -"); });
  hc().keys({key::kLeft, key::kEsc});
  browse();
  EXPECT_EQ(clock_codes(), Rows{"33444555=VIEJO"});
}

TEST_F(BrowserClockCodes, CtrlF10RegistersTheMissingCodesOfTheListAndCtrlF11ReplacesTheCurrentOne) {
  log_in_as("admin");
  hc().keys({key::kCtrlF10, 's'});
  expect_done();
  hc().keys({key::kCtrlPgDn, key::kCtrlF11, 's'});  // ROJO LUIS, whose old code is replaced
  expect_done();
  hc().keys({key::kEsc});
  browse();
  // Not listed, so not registered: the inactive employee and the one of section 0 and 10.
  EXPECT_EQ(clock_codes(), (Rows{"11222333=33000044", "12121212=12001234", "15345678=78000042",
                                 "22333444=44000045", "33444555=55000046", "44555666=66000048",
                                 "55512399=99000047", "66777888=88000049", "77888999=99000050",
                                 "87654321=21000043"}));
}

TEST_F(BrowserClockCodes, EmployeeCodesAboveThreeDigitsKeepAllSix) {
  log_in_as("admin");
  // MIL DOSCIENTOS, code 1234, fourth in the list.
  hc().keys({key::kDown, key::kDown, key::kDown, key::kF10, 's'});
  type_password(kSupervisorPassword);
  expect_done();
  hc().keys({key::kCtrlF11, 's'});
  expect_done();
  hc().keys({key::kEsc});
  browse();
  EXPECT_EQ(punch_keys().front(), "12001234");
  EXPECT_EQ(clock_codes().front(), "12121212=12001234");
}

TEST_F(BrowserClockCodes, CurrentEmployeeActionsNeedAnEmployee) {
  log_in_as("nadie");
  hc().keys({key::kF10, key::kCtrlF11});
  hc().checkpoint([&] { EXPECT_FALSE(screen_shows("Reemplazar")); });
  hc().keys({key::kEsc});
  browse();
  EXPECT_EQ(punch_keys(), untouched_punches_);
}

// Failures get suites of their own: they change tables under the browser.
class BrowserFailures : public BrowserClockCodes {
 protected:
  void SetUp() override {
    BrowserClockCodes::SetUp();
    run("alter table marcas_reloj drop constraint if exists sin_clave_78000042;"
        "alter table operario drop constraint if exists sin_clave_21000043");
  }
};

// The rows of one action land together: a refused one leaves every row as it was.
TEST_F(BrowserFailures, AFailureStoresNothingOfTheListAndIsShownInsteadOfListo) {
  struct Case {
    const char* name;
    const char* constraint;
    int key;
    bool password;
  };
  const Case cases[] = {
      {"F11", "alter table marcas_reloj add constraint sin_clave_78000042 check (rut <> '78000042')", key::kF11, true},
      {"Ctrl+F10", "alter table operario add constraint sin_clave_21000043 check (codi_reloj <> '21000043')",
       key::kCtrlF10, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log_in_as("admin");
    run(c.constraint);
    hc().keys({c.key, 's'});
    if (c.password) type_password(kSupervisorPassword);
    hc().checkpoint([&] {
      EXPECT_TRUE(screen_shows("Error:"));
      EXPECT_TRUE(screen_shows("sin_clave_"));
      EXPECT_FALSE(screen_shows("Listo"));
    });
    hc().keys({key::kEnter});
    hc().checkpoint([&] { EXPECT_FALSE(screen_shows("sin_clave_")); });
    hc().keys({key::kEsc});
    browse();
  }
  EXPECT_EQ(punch_keys(), untouched_punches_);
  EXPECT_EQ(clock_codes(), Rows{"33444555=VIEJO"});
}

// Another console changed the current employee's code after the list was read: his punches are
// not re-keyed under a clock code made from the old one, and the list is read again.
TEST_F(BrowserClockCodes, AnEmployeeChangedMeanwhileIsNotRekeyed) {
  hc().keys({key::kF10, 's'});
  hc().checkpoint([&] { run("update operario set codi_oper = 143 where rut = '87654321'"); });
  type_password(kSupervisorPassword);
  hc().checkpoint([&] {
    EXPECT_TRUE(screen_shows("Otro usuario modificó o eliminó este registro"));
    EXPECT_FALSE(screen_shows("Listo"));
  });
  hc().keys({key::kEnter, key::kEsc});
  browse();
  EXPECT_EQ(punch_keys(), untouched_punches_);
}

TEST_F(BrowserFailures, FailingSearchKeepsThePreviousList) {
  hc().type("pe");
  hc().keys({key::kEnter});
  hc().checkpoint([&] { run("alter table tablas rename to tablas_fuera"); });
  hc().keys({key::kBackspace});
  hc().checkpoint([&] {
    // The busy box (rows 15 to 19) stays under the message until the list is drawn again.
    EXPECT_EQ(hc().attr(18, 40), "+w/r"_color);
    EXPECT_EQ(hc().attr(19, 55), "+w/r"_color);
    EXPECT_EQ(message().find("Error:"), 0u);
    EXPECT_NE(message().find("tablas"), std::string::npos);
  });
  hc().keys({key::kLeft});  // closes the message
  hc().checkpoint([&] {
    EXPECT_EQ(names_listed(), (Rows{"PEDRO 100% REAL", "PEÑA MUÑOZ TOMAS", "PEREZ SOTO JUAN"}));
    EXPECT_EQ(count_shown(), "(3)");
    run("alter table tablas_fuera rename to tablas");
  });
  hc().keys({key::kF8});
  hc().checkpoint([&] { EXPECT_EQ(names_listed().size(), 6u); });  // "P" anywhere
  hc().keys({key::kEsc});
  browse();
}

TEST_F(BrowserFailures, ScratchTableThatCannotBeCreatedEndsTheProgram) {
  std::filesystem::remove_all(folder().path() / "temp");
  hc().checkpoint([&] { EXPECT_EQ(message(), "ERROR: No se puede abrir archivo de OPERARIOS"); });
  EXPECT_THROW(browse(), shell::ProgramExit);
  EXPECT_EQ(hc().text(1, 0, 28), "Salida normal del sistema...");
}

TEST_F(BrowserFailures, LeftoverFileOfTheSameNameIsPassedOver) {
  std::ofstream(folder().path() / "temp" / "4500000.dbf") << "leftover";
  hc().checkpoint([&] { EXPECT_EQ(names_listed(), kListedForJefe); });
  hc().keys({key::kEsc});
  browse();
  EXPECT_EQ(folder().reports(), std::vector<std::filesystem::path>{folder().path() / "temp" / "4500000.dbf"});
}

}  // namespace
}  // namespace browsertest
