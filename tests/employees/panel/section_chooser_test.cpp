#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "employees/panel/employee_panel.h"
#include "platform/console/console.h"
#include "platform/console/keys.h"
#include "platform/screen_checks.h"
#include "shell/session.h"
#include "shell/shell_database.h"

namespace {

namespace key = platform::key;
using employees::SELECTSECCION;
using namespace platform::literals;

// Sections are seen when their code occurs in the user's text, so the codes here are chosen
// not to occur inside one another. Workplace 3 (table 8) is not a section.
constexpr const char* kRows = R"(
insert into tablas (tipo_tabla, codigo_tab, nombre_tab) values
  (7, 3, 'Mantención'), (7, 12, 'Bodega'), (7, 45, 'Administración de Personal y Finanzas'), (7, 7, 'Producción'),
  (8, 3, 'Casa Matriz');
insert into usuarios (usuario, acc_seccion_horalis) values
  ('nadie', ''), ('uno', '3'), ('dos', '3,12'), ('todas', '3,7,12,45');
)";

constexpr int kTop = 12, kLeft = 38;

class SectionChooser : public shelltest::ShellDatabaseTest {
 protected:
  static void SetUpTestSuite() {
    ShellDatabaseTest::SetUpTestSuite();
    if (ready()) run(kRows);
  }
  // The browser's colours and a screen that shows whatever is left drawn on it.
  void SetUp() override {
    ShellDatabaseTest::SetUp();
    if (HasFatalFailure()) return;
    platformtest::fill_screen(hc(), "n/bg,r/w,,,n/w", 5, 9);
    before_ = snapshot();
  }

  std::string snapshot() { return platformtest::snapshot(hc()); }

  // Runs the chooser for `user` with the keys given, checks that it used them all and left the
  // screen as it found it.
  std::string choose(const std::string& user, std::initializer_list<int> keys) {
    log_in_as(user);
    hc().keys(keys);
    std::string code = SELECTSECCION(kTop, kLeft);
    EXPECT_EQ(hc().script().pending(), 0u);
    EXPECT_EQ(snapshot(), before_);
    return code;
  }

  // The lines of the pick list's window.
  std::vector<std::string> lines(int count) {
    std::vector<std::string> shown;
    for (int row = kTop + 1; row <= kTop + count; ++row) shown.push_back(hc().text(row, kLeft + 1, 19));
    return shown;
  }

  std::string before_;
};

TEST_F(SectionChooser, FewerThanTwoSectionsAsksNothing) {
  for (const char* user : {"uno", "nadie", "unknown"}) {
    SCOPED_TRACE(user);
    EXPECT_EQ(choose(user, {}), "");
  }
}

TEST_F(SectionChooser, OffersTodosThenTheSectionsByName) {
  hc().checkpoint([this] {
    EXPECT_EQ(hc().text(kTop, kLeft, 21), "┌<Secciones>────────┐");
    EXPECT_EQ(hc().attr(kTop, kLeft + 1), "+gr/n"_color);
    EXPECT_EQ(lines(4), (std::vector<std::string>{"TODOS              ", "Bodega             ", "Mantención         ",
                                                  std::string(19, ' ')}));
    EXPECT_EQ(hc().attr(kTop + 1, kLeft + 1), "+w/g"_color);  // the current line
    EXPECT_EQ(hc().attr(kTop + 2, kLeft + 1), "w/n"_color);
    EXPECT_EQ(hc().text(kTop + 12, kLeft, 21), "└───────────────────┘");
    EXPECT_NE(hc().text(35).find("- Seleccione sección a procesar -"), std::string::npos) << hc().text(35);
  });
  EXPECT_EQ(choose("dos", {key::kEsc}), "");
}

TEST_F(SectionChooser, ReturnsTheCodeOfThePickedSection) {
  struct Case {
    std::initializer_list<int> keys;
    const char* expected;
  };
  const Case cases[] = {
      {{key::kDown, key::kEnter}, "12"},          // Bodega
      {{key::kDown, key::kDown, key::kEnter}, "3"},  // Mantención
      {{key::kEnter}, ""},                        // TODOS
      {{key::kDown, key::kEsc}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(choose("dos", c.keys), c.expected);
  }
}

TEST_F(SectionChooser, LongNameIsCutToTheWindow) {
  hc().checkpoint([this] {
    EXPECT_EQ(lines(5), (std::vector<std::string>{"TODOS              ", "Administración de P", "Bodega             ",
                                                  "Mantención         ", "Producción         "}));
    EXPECT_EQ(hc().text(kTop + 2, kLeft + 20, 1), "│");
  });
  EXPECT_EQ(choose("todas", {key::kDown, key::kEnter}), "45");
}

TEST_F(SectionChooser, FailedReadIsShownAndChoosesNothing) {
  hc().checkpoint([this] {
    EXPECT_NE(hc().text(16).find("Error:"), std::string::npos) << hc().text(16);
  });
  hc().keys({key::kEnter});  // closes the message
  run("rename table tablas to hidden_table");
  log_in_as("dos");
  const std::string code = SELECTSECCION(kTop, kLeft);
  run("rename table hidden_table to tablas");
  EXPECT_EQ(code, "");
  EXPECT_EQ(hc().script().pending(), 0u);
  EXPECT_EQ(snapshot(), before_);
}

}  // namespace
