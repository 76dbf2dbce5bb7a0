/*
 * Drives run_attendance_listing through the screen against the suite's company, with
 * FakeDayEvaluator standing in for the day evaluation. The tests check the boxes, menus and alerts
 * the listing draws, the files it leaves or removes, the opener and printer ports it uses, and
 * what it asked the evaluator. Each test first queues keys and checkpoints on hc(), then calls
 * list(); the listing consumes them while it runs, and list() then checks that none was left over.
 * Many tests compare snapshots taken before and after to require that the listing restores the
 * screen it was called from.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "attendance/listing/attendance_listing.h"
#include "fake_day_evaluator.h"
#include "listing_rows.h"
#include "platform/console/console.h"
#include "platform/os/files.h"
#include "platform/console/keys.h"
#include "platform/console/screen.h"
#include "platform/screen_checks.h"
#include "report_lines.h"
#include "shell/session.h"
#include "shell/shell_database.h"
#include "working_folder.h"

namespace {

namespace fs = std::filesystem;
namespace key = platform::key;
using namespace listingtest;
using namespace platform::literals;

const std::string kRut = "12345678";
// The 96-column heading rule written with plain hyphens, as file outputs write it.
const std::string kRule96(96, '-');

class ListingScreenTest : public shelltest::ShellDatabaseTest {
 protected:
  static void SetUpTestSuite() {
    ShellDatabaseTest::SetUpTestSuite();
    if (ready()) run(kListingRows);
  }
  void SetUp() override {
    ShellDatabaseTest::SetUp();
    if (HasFatalFailure()) return;
    log_in_as("jefe");
    working_ = std::make_unique<WorkingFolder>();
    folder_ = working_->path();
    shell::session().CARPETA_TEMP = shell::kTempFolder;
    // No printer port has a setting unless a test gives it one; the unset-port test relies on
    // this.
    shell::session().settings.printer_ports.clear();
    // An opener that only writes down what it was asked to open.
    environment_.opener = (folder_ / "opener").string();
    // printf '%s' writes the path with no newline, so opened() can be compared with a path as it
    // is; owner_all below makes the script executable.
    std::ofstream(environment_.opener) << "#!/bin/sh\nprintf '%s' \"$1\" > '" << (folder_ / "opened").string() << "'\n";
    fs::permissions(environment_.opener, fs::perms::owner_all);
    // A system name other than Windows XP, so the question about opening the file is not asked
    // unless a test changes it.
    environment_.system_name = [] { return std::string("Linux 6.1.0"); };
    // The screen the listing is called from, which it must leave as it was.
    platformtest::fill_screen(hc(), "w/b,n/w", 3, 7);
  }
  void TearDown() override {
    working_.reset();
    ShellDatabaseTest::TearDown();
  }

  // An empty RUT lists the user's group and passes code 0; otherwise employee 42 is listed. Errors
  // go to alerts.
  void list(const std::string& rut, const std::string& output_file = {}) {
    attendance::run_attendance_listing({rut, rut.empty() ? 0 : 42, "", output_file, shell::session().COD_USUARIO},
                                       evaluator_, shell::alert_errors(), environment_);
    EXPECT_EQ(hc().script().pending(), 0u);
  }

  std::string snapshot() { return platformtest::snapshot(hc()); }
  std::string screen() { return platformtest::screen_text(hc()); }
  std::vector<fs::path> temp_files() const { return working_->reports(); }
  std::string opened() const {
    std::ifstream in(folder_ / "opened");
    return in ? std::string(std::istreambuf_iterator<char>(in), {}) : "<not run>";
  }
  // Accepts the proposed period and picks the output at `position` (1 to 5) of the menu.
  void choose_output(int position) {
    // Two Enters accept the proposed Desde and Hasta dates; position 4, for example, adds three
    // Downs and lands on Enviar a archivo.
    hc().keys({key::kEnter, key::kEnter});
    for (int i = 1; i < position; ++i) hc().keys({key::kDown});
    hc().keys({key::kEnter});
  }
  // Closes an alert with Enter after checking what it says.
  void expect_alert(const std::vector<std::string>& pieces) {
    // pieces is copied into the checkpoint because the checkpoint runs later, inside list(), when
    // the caller's temporary vector is already gone.
    hc().checkpoint([this, pieces] {
      const std::string shown = screen();
      for (const auto& piece : pieces) EXPECT_NE(shown.find(piece), std::string::npos) << piece << "\n" << shown;
    });
    hc().keys({key::kEnter});
  }

  std::unique_ptr<WorkingFolder> working_;
  fs::path folder_;
  FakeDayEvaluator evaluator_;
  shell::ReportEnvironment environment_;
};

TEST_F(ListingScreenTest, AsksForThePeriodInATitledBox) {
  struct Case {
    std::string rut, title;
  };
  for (const Case& c : {Case{kRut, "< Listado individual >"}, Case{"", "< Listado grupal >"}}) {
    SCOPED_TRACE(c.title);
    hc().checkpoint([&] {
      // The title takes the left part of the top border and rule fills the rest: '< Listado
      // individual >' is 22 characters, leaving 17 rule characters in a box 41 wide.
      EXPECT_EQ(hc().text(10, 40, 41), "┌" + c.title + rule(0, 39 - static_cast<int>(c.title.size())) + "┐");
      EXPECT_EQ(hc().attr(10, 41), "+gr/n"_color);
      EXPECT_EQ(hc().attr(10, 40), "+w/n"_color);
      EXPECT_EQ(hc().text(12, 40, 41), "│ Desde: 27/06/2019   Hasta: 27/07/2019 │");
      EXPECT_EQ(hc().text(14, 40, 41), "└" + rule(0, 39) + "┘");
      EXPECT_EQ(hc().console().cursor_shape(), platform::CursorShape::kNormal);
      // Row 12, column 49 is the first character of the Desde date: 40 for the box plus 9 for '│
      // Desde: '.
      EXPECT_EQ(hc().console().row(), 12);
      EXPECT_EQ(hc().console().col(), 49);
    });
    hc().keys({key::kEsc});
    list(c.rut);
  }
}

TEST_F(ListingScreenTest, EscOrNoAtAnyQuestionLeavesTheScreenAsItWas) {
  struct Case {
    const char* step;
    std::vector<int> keys;  // before the last question
    std::function<void()> check;
    int answer;
  };
  // Each case answers Esc or N at one question after the keys that reach it. Whichever question it
  // is, nothing is evaluated, written or printed, and the screen returns to its snapshot.
  const Case cases[] = {
      {"period", {}, nullptr, key::kEsc},
      {"output menu",
       {key::kEnter, key::kEnter},
       [this] {
         EXPECT_EQ(hc().text(14, 72, 20), "┌" + rule(0, 18) + "┐");
         EXPECT_EQ(hc().text(15, 73, 18), " Ver por pantalla ");
         EXPECT_EQ(hc().attr(15, 73), "+w/bg"_color);
         EXPECT_EQ(hc().text(16, 73, 18), " Imprimir en LPT1 ");
         EXPECT_EQ(hc().attr(16, 73), "+w/n"_color);
         EXPECT_EQ(hc().text(17, 73, 18), " Imprimir en LPT2 ");
         EXPECT_EQ(hc().text(18, 73, 18), " Enviar a archivo ");
         EXPECT_EQ(hc().text(19, 73, 18), " Enviar a MS-Word ");
         EXPECT_EQ(hc().text(20, 72, 20), "└" + rule(0, 18) + "┘");
       },
       key::kEsc},
      {"printer confirmation",
       {key::kEnter, key::kEnter, key::kDown, key::kEnter},
       [this] { EXPECT_NE(screen().find("Confirma imprimir listado"), std::string::npos); },
       'N'},
  };
  // LPT1 is given a setting so that choosing it reaches the confirmation instead of the unset-port
  // alert.
  shell::session().settings.printer_ports["LPT1"] = (folder_ / "lpt1.prn").string();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.step);
    const std::string before = snapshot();
    for (int k : c.keys) hc().keys({k});
    if (c.check) hc().checkpoint(c.check);
    hc().keys({c.answer});
    list(kRut);
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(evaluator_.asked.empty());
    EXPECT_TRUE(temp_files().empty());
    EXPECT_FALSE(fs::exists(folder_ / "lpt1.prn"));
  }
}

TEST_F(ListingScreenTest, PeriodMustStartAndNotEndBeforeItsStart) {
  // The cursor must stay on row 12, within the ten columns of the field that starts at first_col.
  // Row 15 must still hold the earlier 'p' characters, meaning the output menu has not opened.
  const auto in_field = [this](int first_col) {
    return [this, first_col] {
      EXPECT_EQ(hc().console().row(), 12);
      EXPECT_GE(hc().console().col(), first_col);
      EXPECT_LT(hc().console().col(), first_col + 10);
      EXPECT_EQ(hc().text(15, 73, 18), std::string(18, 'p')) << "no output menu yet";
    };
  };
  // An end before the start stays in the end field until it is mended.
  hc().type("01072019");
  hc().keys({key::kEnter});
  hc().type("30062019");
  hc().keys({key::kEnter});
  // 69 is the first column of Hasta: '│ Desde: 27/06/2019   Hasta: ' takes 29 characters from
  // column 40.
  hc().checkpoint(in_field(69));
  hc().type("02072019");
  hc().keys({key::kEnter, key::kEsc});
  list(kRut);

  // An emptied start stays in the start field; so does a start after an end that was skipped.
  hc().keys({key::kDel, key::kDel, key::kRight, key::kRight, key::kDel, key::kDel, key::kRight, key::kRight, key::kDel,
             key::kDel, key::kDel, key::kDel, key::kEnter});
  hc().checkpoint(in_field(49));
  hc().type("01082019");
  // The cursor stays in the start field, since 01/08/2019 falls after the proposed end of
  // 27/07/2019, which was never entered.
  hc().keys({key::kPgDn});
  hc().checkpoint(in_field(49));
  hc().keys({key::kEsc});
  list(kRut);
  EXPECT_TRUE(evaluator_.asked.empty());
}

TEST_F(ListingScreenTest, ScreenOutputShowsTheReportWithoutThePrinterSequenceAndDeletesIt) {
  // Checked inside begin_period, that is, while the report is being written and before the viewer
  // opens.
  evaluator_.on_begin = [this] {
    EXPECT_EQ(hc().text(21, 80, 15), " Procesando... ");
    EXPECT_EQ(hc().attr(21, 80), "+gr/r"_color);
  };
  choose_output(1);
  hc().checkpoint([this] {
    EXPECT_EQ(hc().text(0, 0, 28), "LISTADO DIARIO DE ASISTENCIA");
    EXPECT_EQ(hc().text(0, 72, 17), "Fecha: 27/07/2019");
    EXPECT_EQ(hc().text(1, 0, 96), rule(0, 96));
    EXPECT_EQ(hc().text(2, 0, 37), "Empleado: 12345678 MUÑOZ PÉREZ, JUAN ");
    EXPECT_EQ(hc().text(7, 0, 39), "Jue 27/06/2019   (Sin horario asignado)");
    EXPECT_EQ(hc().text(35).find("[\x18][\x19]    [Escape]Salir"), 38u);
    // A temporary .txt file exists while the report is on view; Esc removes it.
    ASSERT_EQ(temp_files().size(), 1u);
    EXPECT_EQ(temp_files()[0].extension(), ".txt");
  });
  hc().keys({key::kEsc});
  const std::string before = snapshot();
  list(kRut);
  EXPECT_EQ(snapshot(), before);
  EXPECT_TRUE(temp_files().empty());
  EXPECT_EQ(evaluator_.asked.front(), "begin 12345678 27/06/2019 27/07/2019");
}

TEST_F(ListingScreenTest, GroupWithoutEmployeesShowsAnEmptyReport) {
  // nadie has no sections, so the group has no employee: the viewer opens on a blank page, no file
  // remains and nothing is evaluated.
  log_in_as("nadie");
  choose_output(1);
  hc().checkpoint([this] {
    EXPECT_EQ(hc().text(0), std::string(100, ' '));
    EXPECT_NE(hc().text(35).find("[Escape]Salir"), std::string::npos);
  });
  hc().keys({key::kEsc});
  list("");
  EXPECT_TRUE(temp_files().empty());
  EXPECT_TRUE(evaluator_.asked.empty());
}

TEST_F(ListingScreenTest, ScreenOutputWritesTheGivenFileAndDeletesItAfterViewing) {
  const fs::path given = folder_ / "mine.txt";
  choose_output(1);
  hc().checkpoint([&] {
    const std::string written = platform::read_file(given.string()).value_or("");
    // With a given file, the report is written there, starting with kSetup, and no temporary file
    // is made.
    EXPECT_EQ(written.rfind(kSetup + "LISTADO DIARIO DE ASISTENCIA", 0), 0u);
    EXPECT_TRUE(temp_files().empty());
  });
  hc().keys({key::kEsc});
  list(kRut, given.string());
  EXPECT_FALSE(fs::exists(given));
}

// The given file is erased after viewing, so a file that was there before is never taken for it.
TEST_F(ListingScreenTest, ScreenOutputRefusesAGivenFileThatExists) {
  const fs::path given = folder_ / "mine.txt";
  std::ofstream(given) << "content of its own";
  choose_output(1);
  // The alert names the file, and the listing stops there: the file keeps its own content and
  // nothing temporary is made.
  expect_alert({"No se puede crear el archivo del listado", "mine.txt"});
  list(kRut, given.string());
  EXPECT_EQ(hc().script().pending(), 0u);
  EXPECT_EQ(platform::read_file(given.string()).value_or(""), "content of its own");
  EXPECT_TRUE(temp_files().empty());
}

TEST_F(ListingScreenTest, FileOutputsKeepAPlainTextFileAndSayWhereItIs) {
  struct Case {
    int position;
    std::string extension;
  };
  for (const Case& c : {Case{4, ".txt"}, Case{5, ".doc"}}) {
    SCOPED_TRACE(c.extension);
    for (const auto& old : temp_files()) fs::remove(old);
    choose_output(c.position);
    // The fixed clock stands at 12:30:00: the file is named after the hundredths since midnight.
    const fs::path file = folder_ / "temp" / ("4500000" + c.extension);
    // 12:30:00 is 45 000 seconds, or 4 500 000 hundredths; the alert shows the full path with a
    // space on each side.
    expect_alert({"Se ha creado el archivo", " " + file.string() + " "});
    list(kRut);

    ASSERT_EQ(temp_files(), std::vector<fs::path>{file});
    const std::string text = platform::read_file(file.string()).value_or("");
    EXPECT_EQ(text.find('\x1b'), std::string::npos);
    EXPECT_EQ(text.find('\xC4'), std::string::npos);
    const auto pages = pages_of(text);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0][0], line({{0, "LISTADO DIARIO DE ASISTENCIA"}, {72, "Fecha: 27/07/2019"}}));
    EXPECT_EQ(pages[0][1], kRule96);
    EXPECT_EQ(pages[0][5].rfind("Día  Fecha       Marcaje", 0), 0u);
    // Seven heading lines and 31 day lines (27 June to 27 July, one unscheduled line each) come
    // before the 36-hyphen rule at column 26.
    EXPECT_EQ(pages[0][7 + 31], line({{26, std::string(36, '-')}}));
    EXPECT_EQ(opened(), "<not run>");
  }
}

TEST_F(ListingScreenTest, OffersToOpenTheFileOnlyWhereTheSystemNameSaysWindowsXp) {
  struct Case {
    std::string system;
    std::optional<char> answer;  // nothing: the question is not asked
    bool opens;
  };
  // The match ignores case but needs XP: 'WINDOWS XP' is asked and answered N, while Windows 10 is
  // never asked.
  const Case cases[] = {{"Windows XP Professional", 'S', true},
                        {"windows xp", 's', true},
                        {"WINDOWS XP", 'N', false},
                        {"Windows 10", std::nullopt, false},
                        {"Linux 6.1.0", std::nullopt, false}};
  const fs::path file = folder_ / "temp" / "4500000.txt";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.system);
    for (const auto& old : temp_files()) fs::remove(old);
    fs::remove(folder_ / "opened");
    environment_.system_name = [&c] { return c.system; };
    choose_output(4);
    expect_alert({"Se ha creado el archivo"});
    if (c.answer) {
      hc().checkpoint([this] { EXPECT_NE(screen().find("Desea abrir el archivo automáticamente"), std::string::npos); });
      hc().keys({*c.answer});
    }
    list(kRut);
    // The opener receives the full path of the file that was created.
    EXPECT_EQ(opened(), c.opens ? file.string() : "<not run>");
  }
}

TEST_F(ListingScreenTest, PrinterPortSetToAFileReceivesTheReportAsPrinted) {
  const fs::path device = folder_ / "lpt2.prn";
  shell::session().settings.printer_ports["LPT2"] = device.string();
  // Position 3 is Imprimir en LPT2, which writes to the file given as that port's setting.
  choose_output(3);
  hc().checkpoint([this] { EXPECT_NE(screen().find("Confirma imprimir listado"), std::string::npos); });
  hc().keys({'S'});
  const std::string before = snapshot();
  // jefe's group covers the active employees under attendance control in sections 1 and 2: CASTRO
  // ROJAS, ARAYA SOTO and BRAVO DÍAZ, one page each, hence three pages.
  list("");

  EXPECT_EQ(snapshot(), before);
  const std::string printed = platform::read_file(device.string()).value_or("");
  const auto pages = pages_of(printed);
  ASSERT_EQ(pages.size(), 3u);
  for (const auto& page : pages) {
    // Unlike the file outputs, each printed page begins with kSetup and uses rule(0, 96) rather
    // than plain hyphens.
    EXPECT_EQ(page[0].rfind(kSetup + "LISTADO DIARIO DE ASISTENCIA", 0), 0u);
    EXPECT_EQ(page[1], rule(0, 96));
  }
  EXPECT_EQ(pages[1][2], "Empleado: 33333333 BRAVO DÍAZ, EVA");
  EXPECT_TRUE(temp_files().empty());
}

TEST_F(ListingScreenTest, PrinterThatTakesNothingIsReportedNotTakenForPrinted) {
  // A device on which every write fails, as on a full disk or a printer gone.
  shell::session().settings.printer_ports["LPT1"] = "/dev/full";
  choose_output(2);
  hc().keys({'S'});
  // The failed writes end in an alert that names the device, not in a listing taken as printed;
  // the screen is restored and no file is left.
  expect_alert({"El listado no se pudo completar", "/dev/full"});
  const std::string before = snapshot();
  list(kRut);
  EXPECT_EQ(snapshot(), before);
  EXPECT_TRUE(temp_files().empty());
}

TEST_F(ListingScreenTest, PrinterPortWithoutASettingSaysSoAndPrintsNothing) {
  choose_output(2);
  hc().keys({'S'});
  expect_alert({"LPT1", "no está configurado"});
  list(kRut);
  EXPECT_TRUE(evaluator_.asked.empty());
}

TEST_F(ListingScreenTest, FailedGroupStatementIsShownAndLeavesNoReport) {
  // A default-constructed server has no connection, so the statement that picks the group's
  // employees fails before any day is evaluated.
  shell::session().OSERVER = db::Server();
  choose_output(1);
  expect_alert({"Error:", "No connection to server"});
  const std::string before = snapshot();
  list("");
  EXPECT_EQ(snapshot(), before);
  EXPECT_TRUE(temp_files().empty());
  EXPECT_TRUE(evaluator_.asked.empty());
}

TEST_F(ListingScreenTest, FailedLeaveStatementEndsTheListingAndShowsWhatWasWritten) {
  // With alert_errors as its report, the fake's scripted leave failure appears as an alert, the
  // way a server error does.
  evaluator_.report = shell::alert_errors();
  evaluator_.leave_on(kRut, Date::ymd(2019, 6, 28), {true, std::nullopt});
  choose_output(1);
  expect_alert({"Error:", FakeDayEvaluator::kLeaveFailure});
  hc().checkpoint([this] {
    EXPECT_EQ(hc().text(7, 0, 39), "Jue 27/06/2019   (Sin horario asignado)");
    EXPECT_EQ(hc().text(8, 0, 39), "Vie 28/06/2019   (Sin horario asignado)");
    // Row 9 is blank: nothing is listed after Friday 28 June.
    EXPECT_EQ(hc().text(9), std::string(100, ' '));
    EXPECT_EQ(temp_files().size(), 1u);
  });
  hc().keys({key::kEsc});
  list(kRut);
  EXPECT_TRUE(temp_files().empty());
  // The last thing asked is that failed leave, so no later day was evaluated.
  EXPECT_EQ(evaluator_.asked.back(), "leave 12345678 28/06/2019");
}

}  // namespace
