// The leave authorisation, read back line by line from its text file (the test console's clock
// says 27/07/2019).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "leaves/assignments/leave_fixture.h"
#include "leaves/assignments/leave_printout.h"

namespace {

using namespace leavestest;

class LeavePrintout : public LeaveTest {
 protected:
  // Prints leave `number` to a text file and gives its lines in UTF-8, blanks at their ends cut.
  Rows printed(long long number) {
    // Scripts the menu's third entry and the Enter that closes the message, before the print runs.
    hc().keys({key::kDown, key::kDown, key::kEnter});
    hc().checkpoint([&] { EXPECT_TRUE(on_screen("Se ha creado el archivo")); });
    hc().keys({key::kEnter});
    leaves::PRINT_PERMISO(number);
    platformtest::expect_script_used_up(hc().script());
    // Exactly one report must appear; with none or more, the copy comparison is skipped by
    // returning no lines.
    const auto files = working_->reports();
    EXPECT_EQ(files.size(), 1u);
    if (files.size() != 1) return {};
    std::stringstream content;
    content << std::ifstream(files.front(), std::ios::binary).rdbuf();
    Rows lines;
    std::string text = content.str(), line;
    // Splits on CRLF: "a\r\nb" gives "a", then at is 3 and no CRLF remains, so "b" is taken whole
    // and break ends the loop; a text ending in CRLF stops when at reaches its size, adding no
    // empty line.
    for (std::size_t at = 0; at < text.size(); at = text.find("\r\n", at) + 2) {
      // The file's bytes are read as OEM and converted so they compare with the UTF-8 literals.
      lines.push_back(platform::trim_right(platform::oem_to_utf8(platform::Oem::raw(text.substr(at, text.find("\r\n", at) - at)))));
      if (text.find("\r\n", at) == std::string::npos) break;
    }
    return lines;
  }
  static Rows copy(const std::string& period, const std::string& hours, const std::string& type,
                   const Rows& notes) {
    const std::string rule(96, '-');
    Rows lines = {"Autorización de permisos" + std::string(55, ' ') + "Fecha: 27/07/2019",
                  rule,
                  "Empresa : Refractarios Brelvo Ltda.",
                  "Empleado: 12345678 Núñez Pérez Ana",
                  rule,
                  period,
                  "Horario asignado : " + hours,
                  type,
                  rule,
                  ""};
    lines.insert(lines.end(), notes.begin(), notes.end());
    // Pads the observations to ten lines, so the signature block sits on the same line for any
    // count up to ten.
    lines.resize(lines.size() + 10 - notes.size(), "");
    lines.push_back(std::string(15, ' ') + std::string(15, '-') + std::string(30, ' ') + std::string(14, '-'));
    lines.push_back(std::string(15, ' ') + "Núñez Pérez Ana");
    lines.push_back(std::string(60, ' ') + "Autorizado por");
    return lines;
  }
  static Rows two_copies(const Rows& one) {
    Rows both = one;
    // Nine blank lines separate the two copies on the page.
    both.resize(both.size() + 9, "");
    both.insert(both.end(), one.begin(), one.end());
    return both;
  }
};

TEST_F(LeavePrintout, APeriodWithItsObservationsTwiceOnOnePage) {
  // In the SQL literal the two escapes become CR LF, one line break inside the stored notes.
  run("update permisos_asignacion set observaciones = 'Viaje al sur.\\r\\nVuelve el \"lunes\" 9.' where n_permiso = 1");
  const std::string type = "Tipo de permiso  : Vacaciones" + std::string(30, ' ') + "  (Con goce de sueldo)";
  Rows first = copy("Periodo asignado : 02/03/2026 - 06/03/2026", "08:00 a 18:00", type,
                    {"Viaje al sur.", "Vuelve el \"lunes\" 9."});
  // The observations' line break is one more line on paper, which the printer's row count does not
  // see: everything after it comes one line lower.
  first.insert(first.begin() + 20, "");
  EXPECT_EQ(printed(1), two_copies(first));
}

TEST_F(LeavePrintout, AOneDayUnpaidLeave) {
  // 16 characters of description and 24 blanks fill the same 40 columns as Vacaciones and its 30
  // blanks, keeping the right-hand text aligned.
  const std::string type = "Tipo de permiso  : Permiso personal" + std::string(24, ' ') + "  (Sín goce de sueldo)";
  // Start and end fall on the same date, so a single date is printed instead of a period.
  EXPECT_EQ(printed(2), two_copies(copy("Fecha asignada   : 04/05/2026", "09:00 a 13:00", type, {})));
}

TEST_F(LeavePrintout, EscInTheMenuPrintsNothing) {
  // Esc on the menu before the print, so no file is written.
  hc().keys({key::kEsc});
  leaves::PRINT_PERMISO(1);
  platformtest::expect_script_used_up(hc().script());
  EXPECT_TRUE(working_->reports().empty());
}

}  // namespace
