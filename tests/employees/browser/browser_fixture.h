// A small company for the employee browser's screen tests, a working folder with its "temp"
// folder, and readers of what the browser shows.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "attendance/listing/working_folder.h"
#include "employees/browser/employee_browser.h"
#include "platform/console/keys.h"
#include "platform/text/trim.h"
#include "shell/session.h"
#include "shell/settings.h"
#include "shell/shell_database.h"

namespace browsertest {

namespace key = platform::key;

inline constexpr const char* kSupervisorPassword = "Jefe2019";

// Users: jefe sees sections 1 and 2, diez "10" (so also 1 and 0), nadie nothing; admin sees 1
// and 2 and holds the configuration right. Listed for jefe, in name order:
//   ANA MARIA ROJAS, ANA PEREZ LUISA, BACK\SLASH DIEGO, MIL DOSCIENTOS, O'HIGGINS PEDRO,
//   PEDRO 100% REAL, PEÑA MUÑOZ TOMAS, PEREZ SOTO JUAN, ROJAS PINTO ANA, ROJO LUIS
inline constexpr const char* kCompany = R"sql(
delete from usuarios; delete from operario; delete from tablas; delete from marcas_reloj;
update nombre_accesos set l_activo = 1;
insert into usuarios (usuario, l_activo, acc_sistema_horalis3, l_full_accesos, acc_config_horalis, acc_seccion_horalis)
  values ('jefe', 1, 1, 0, 0, '1,2'), ('diez', 1, 1, 0, 0, '10'), ('nadie', 1, 1, 0, 0, ''),
         ('admin', 1, 1, 0, 1, '1,2');
insert into tablas (tipo_tabla, codigo_tab, nombre_tab) values
  (7, 1, 'Mantención'), (7, 2, 'Producción y Control de Calidad'), (7, 10, 'Bodega'),
  (8, 1, 'Planta Norte'), (8, 2, 'Oficina Central de Administración');
insert into operario (rut, digito_verif, codi_oper, nom_oper, codi_seccion, codi_lugar, ope_activo, codi_reloj) values
  ('15345678', '5', 42, 'PEREZ SOTO JUAN', 1, 1, 1, null),
  ('87654321', 'K', 43, 'ANA MARIA ROJAS', 2, 2, 1, null),
  ('11222333', '1', 44, 'ROJAS PINTO ANA', 1, 1, 1, null),
  ('22333444', '2', 45, 'ANA PEREZ LUISA', 2, 1, 1, null),
  ('33444555', '3', 46, 'ROJO LUIS', 1, 2, 1, 'VIEJO'),
  ('55512399', '9', 47, 'PEÑA MUÑOZ TOMAS', 1, 1, 1, null),
  ('44555666', '4', 48, 'O''HIGGINS PEDRO', 2, 1, 1, null),
  ('66777888', '6', 49, 'BACK\\SLASH DIEGO', 1, 1, 1, null),
  ('77888999', '7', 50, 'PEDRO 100% REAL', 2, 2, 1, null),
  ('88999000', '8', 51, 'PEREZ INACTIVO', 1, 1, 0, null),
  ('99000111', '0', 52, 'CERO SIN SECCION', 0, 0, 1, null),
  ('10101010', '1', 53, 'DIEZ BODEGA', 10, 1, 1, null),
  ('12121212', '2', 1234, 'MIL DOSCIENTOS', 1, 1, 1, null);
)sql";

inline const std::vector<std::string> kListedForJefe = {
    "ANA MARIA ROJAS", "ANA PEREZ LUISA", "BACK\\SLASH DIEGO", "MIL DOSCIENTOS",  "O'HIGGINS PEDRO",
    "PEDRO 100% REAL", "PEÑA MUÑOZ TOMAS", "PEREZ SOTO JUAN", "ROJAS PINTO ANA", "ROJO LUIS"};

class BrowserTest : public shelltest::ShellDatabaseTest {
 protected:
  void SetUp() override {
    ShellDatabaseTest::SetUp();
    if (HasFatalFailure()) return;
    run(kCompany);
    log_in_as("jefe");
    working_ = std::make_unique<listingtest::WorkingFolder>();
    shell::session().CARPETA_TEMP = shell::kTempFolder;
    shell::session().settings.supervisor_hash = shell::hash_password(kSupervisorPassword);
  }
  void TearDown() override {
    working_.reset();
    ShellDatabaseTest::TearDown();
  }

  // Runs the browser over the keys scripted so far, which it must use up.
  void browse(bool panel = false, bool only_screen = false, const employees::BrowserScreens& screens = {}) {
    employees::ABM_EMPLEADOS(false, panel, only_screen, screens);
    platformtest::expect_script_used_up(hc().script());
  }

  // The names of the list's lines, top to bottom (the lines of employees start on row 5).
  std::vector<std::string> names_listed(int bottom = 30) {
    std::vector<std::string> names;
    for (int row = 5; row <= bottom && hc().text(row, 4, 8) != std::string(8, ' '); ++row)
      names.push_back(platform::trim(hc().text(row, 15, 34)));
    return names;
  }
  // Types `typed` and searches it with Enter; when the script gets there, the search line
  // must show `shown`, and the list and the count exactly `listed`.
  void search_and_expect(const platform::Oem& typed, const std::string& shown, const std::vector<std::string>& listed) {
    hc().type(typed);
    hc().keys({key::kEnter});
    hc().checkpoint([this, shown, listed] {
      EXPECT_EQ(search_text(), shown);
      EXPECT_EQ(names_listed(), listed);
      EXPECT_EQ(count_shown(), "(" + std::to_string(listed.size()) + ")");
    });
  }
  // The found count over the rule, "(3)".
  std::string count_shown() {
    const std::string shown = hc().text(31, 45, 8);
    return shown.substr(0, shown.find(')') + 1);
  }
  std::string search_text() { return platform::trim(hc().text(32, 28, 50)); }
  // Whether any row of the screen shows `text`.
  bool screen_shows(const std::string& text) {
    for (int row = 0; row < platform::kScreenRows; ++row)
      if (hc().text(row).find(text) != std::string::npos) return true;
    return false;
  }
  // The text of the message box on row 16, between its sides (inside the frame's, if drawn).
  std::string message() {
    const std::string row = hc().text(16);
    const std::string side = "│";
    std::vector<std::size_t> sides;
    for (auto at = row.find(side); at != std::string::npos; at = row.find(side, at + 1)) sides.push_back(at);
    if (sides.size() < 2) return "";
    const std::size_t skip = sides.size() >= 4 ? 1 : 0;
    const std::size_t left = sides[skip] + side.size();
    return platform::trim(row.substr(left, sides[sides.size() - 1 - skip] - left));
  }
  unsigned char char_at(int row, int col) { return hc().console().screen().cell(row, col).ch; }

  static std::string repeated(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
  }

  const listingtest::WorkingFolder& folder() const { return *working_; }

 private:
  std::unique_ptr<listingtest::WorkingFolder> working_;
};

}  // namespace browsertest
