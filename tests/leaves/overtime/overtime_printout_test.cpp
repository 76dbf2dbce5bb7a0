// The overtime authorisation read back line by line from its text file, and the file opened with
// the desktop's program (the test console's clock says 27/07/2019).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "leaves/overtime/overtime_printout.h"
#include "overtime_fixture.h"
#include "platform/file_size_limit.h"

namespace overtimetest {
namespace {

const std::string kRule(96, '-');
const std::string kName = "PEÑA MUÑOZ TOMAS";

// Puts `column` blanks in front of the text. The blanks count from wherever the previous piece
// ends, not from the start of the line: at(15, sixteen dashes) + at(29, fourteen dashes) starts
// the second rule 29 blanks after the first one ends.
std::string at(std::size_t column, const std::string& text) { return std::string(column, ' ') + text; }

class OvertimePrintout : public OvertimeTest {
 protected:
  void SetUp() override {
    OvertimeTest::SetUp();
    // A fatal failure in the base setup leaves the test without a database, so no opener script is
    // written.
    if (HasFatalFailure()) return;
    // The desktop's program: it notes which file it was asked to open.
    std::ofstream("opener.sh") << "#!/bin/sh\nprintf '%s' \"$1\" > opened.txt\n";
    // owner_all replaces the script's permissions with read, write and execute for the owner only,
    // which is enough for the printout to run it.
    std::filesystem::permissions("opener.sh", std::filesystem::perms::owner_all);
  }
  // The text must be one or more parenthesised tuples of thirteen values, in the column order
  // listed below.
  void add(const std::string& values) {
    run("insert into extras_asignacion (rut, tipo, fecha_maestro, fecha, detalle, hora_ent_fab, hora_sal_col,"
        " hora_ent_col, hora_sal_fab, hora_sal_ext, l_mar_col, l_laborable, usuario) values " + values);
  }
  // Prints the entry of that day to a text file and gives its lines in UTF-8, blanks at their ends cut.
  Rows printed(const char* day, const std::string& detail) {
    // Down, Down, Enter picks the third output, " Crear archivo TXT". The checkpoint expects the
    // "file created" notice while it is on screen, and the second Enter dismisses it.
    hc().keys({key::kDown, key::kDown, key::kEnter});
    hc().checkpoint([&] { EXPECT_TRUE(on_screen("Se ha creado el archivo")); });
    hc().keys({key::kEnter});
    const std::string opener = (std::filesystem::current_path() / "opener.sh").string();
    // The justification goes in as OEM text fitted to 50 characters, the column's width. The
    // opener is passed by absolute path.
    leaves::PRINT_EXTRA(kRut, platform::Date::parse_dmy(day), platform::utf8_to_oem(detail).fit(50), opener);
    // Every scripted key and checkpoint must have been consumed by the printout; otherwise the
    // scripted dialog did not go as expected.
    platformtest::expect_script_used_up(hc().script());
    std::vector<std::filesystem::path> files;
    for (const auto& file : folder().reports())
      if (file.extension() == ".txt") files.push_back(file);
    EXPECT_EQ(files.size(), 1u);
    // With no file or several files there is nothing sound to compare, so empty rows are returned
    // and the caller's equality check fails as well.
    if (files.size() != 1) return {};
    std::stringstream opened;
    opened << std::ifstream("opened.txt").rdbuf();
    // opener.sh writes its argument without a newline, so the whole of opened.txt is the path the
    // printout handed over, and it must name the file found.
    EXPECT_EQ(std::filesystem::path(opened.str()), std::filesystem::absolute(files.front()));
    std::stringstream content;
    // The file is read in binary so the CRLF line ends reach the split below unchanged.
    content << std::ifstream(files.front(), std::ios::binary).rdbuf();
    Rows lines;
    std::string text = content.str();
    // Splits on CRLF. The last piece, which has no CRLF, runs to the end because substr clamps the
    // npos length. For "a\r\nb" the lines are "a" and "b"; for "a\r\n" they are "a" and "".
    for (std::size_t at = 0; at < text.size();) {
      const std::size_t end = text.find("\r\n", at);
      lines.push_back(platform::trim_right(platform::oem_to_utf8(platform::Oem::raw(text.substr(at, end - at)))));
      if (end == std::string::npos) break;
      at = end + 2;
    }
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
  }
  // One copy: its kind line, schedule heading and times, the "retirarse" time.
  static Rows copy(const std::string& day, const std::string& kind, const std::string& schedule_label,
                   const std::string& heading, const std::string& times, const std::string& leave_at,
                   const std::string& detail) {
    // The heading carries the console's printing date, not the entry's day, which appears only in
    // the "Fecha asignada" and "retirarse" lines.
    Rows lines = {"Autorización de horas extras" + at(51, "Fecha: 27/07/2019"),
                  kRule,
                  "Empresa : Refractarios Brelvo Ltda.",
                  "Empleado: 15345678 " + kName,
                  kRule,
                  "Fecha asignada : " + day,
                  "Tipo horario   : " + kind,
                  schedule_label + heading,
                  at(19, times),
                  kRule,
                  "Justificación  : " + detail,
                  "",
                  "Se autoriza al empleado señalado en el presente formulario para realizar horas extras, debiendo",
                  "retirarse a más tardar a las " + leave_at + " del día " + day,
                  "Esta autorización se extiende únicamente para realizar las tareas señaladas, debiendo el empleado",
                  "marcar el libro de asistencia y retirarse de la empresa tan pronto termine dichas tareas."};
    // The sixteen text lines are padded with nine blanks to 25, so the signature rule and the
    // names under it become the 26th and 27th lines of each copy.
    lines.resize(25, "");
    lines.push_back(at(15, std::string(16, '-')) + at(29, std::string(14, '-')));
    lines.push_back(at(15, kName) + at(29, "Autorizado por"));
    return lines;
  }
  static Rows two_copies(const Rows& first, const Rows& second) {
    Rows both = first;
    both.resize(both.size() + 9, "");
    both.insert(both.end(), second.begin(), second.end());
    return both;
  }
};

constexpr const char* kLunchHeading = "Entrada  Sal.Colación  Ent.Colación   Salida";
constexpr const char* kWorkingKind = "Horas extras (extensión a su horario)";
constexpr const char* kExtraKind = "Día extra (No laborable según horario)";

// Lunch punched (l_mar_col 1) on a working day (l_laborable 1) with a 20:00 overtime exit. Both
// copies show the overtime exit column, and the employee must leave by 20:00.
TEST_F(OvertimePrintout, AWorkingDayWithItsLunchAndTheOvertimeExit) {
  add("('15345678', 'E', '2026-06-02', '2026-06-02', 'Inventario', '08:00', '13:00', '14:00', '18:00', '20:00', 1, 1, 'x')");
  const std::string heading = std::string(kLunchHeading) + "  Salida H.Extras";
  const std::string times = "08:00         13:00         14:00    18:00            20:00";
  // Quotes, a backslash and an ñ in the justification must come out as typed.
  const std::string detail = "Inventario \"anual\" \\ ñandú";
  EXPECT_EQ(printed("02/06/2026", detail),
            two_copies(copy("02/06/2026", kWorkingKind, "Horario        : ", heading, times, "20:00", detail),
                       copy("02/06/2026", kWorkingKind, "Horario normal : ", heading, times, "20:00", detail)));
}

// With no punched lunch on a non-working day and no overtime exit (00:00), the first copy shows
// entry and exit only. The leave-by time falls back to the factory exit, 15:00.
TEST_F(OvertimePrintout, AnExtraDayWithoutPunchedLunchUsesTheLunchLayoutOnlyInTheSecondCopy) {
  add("('15345678', 'E', '2026-06-10', '2026-06-10', 'Balance', '09:00', '12:00', '12:30', '15:00', '00:00', 0, 0, 'x')");
  EXPECT_EQ(printed("10/06/2026", "Balance"),
            two_copies(copy("10/06/2026", kExtraKind, "Horario        : ", "Entrada  Salida", "09:00   15:00", "15:00",
                            "Balance"),
                       copy("10/06/2026", kExtraKind, "Horario normal : ", kLunchHeading,
                            "09:00         12:00         12:30    15:00", "15:00", "Balance")));
}

TEST_F(OvertimePrintout, ADayWithoutALunchBreakPrintsBlanksUnderTheLunchHeadings) {
  add("('15345678', 'E', '2026-06-06', '2026-06-06', 'Carga', '08:00', '08:00', '08:00', '16:00', '00:00', 1, 0, 'x')");
  // All four times equal 08:00 except the exit, so the lunch columns are blank. The 32 blanks
  // replace "         13:00         14:00    ", which is 9 + 5 + 9 + 5 + 4 characters.
  const std::string times = "08:00" + std::string(32, ' ') + "16:00";
  EXPECT_EQ(printed("06/06/2026", "Carga"),
            two_copies(copy("06/06/2026", kExtraKind, "Horario        : ", kLunchHeading, times, "16:00", "Carga"),
                       copy("06/06/2026", kExtraKind, "Horario normal : ", kLunchHeading, times, "16:00", "Carga")));
}

TEST_F(OvertimePrintout, AFailingReadPrintsNothing) {
  // A missing table makes the read fail. The table is renamed back before the file checks, so
  // later tests find it.
  run("rename table extras_asignacion to extras_apartadas");
  hc().keys({key::kDown, key::kDown, key::kEnter});
  expect_alert("doesn't exist");
  // /bin/false as the opener, and opened.txt absent at the end, show that no opening was
  // attempted.
  leaves::PRINT_EXTRA(kRut, platform::Date::ymd(2026, 6, 2), platform::Oem::raw("x"), "/bin/false");
  platformtest::expect_script_used_up(hc().script());
  run("rename table extras_apartadas to extras_asignacion");
  for (const auto& file : folder().reports()) EXPECT_NE(file.extension(), ".txt") << file;
  // The error_code overload keeps exists from throwing.
  std::error_code absent;
  EXPECT_FALSE(std::filesystem::exists("opened.txt", absent));
}

// A disk that takes no more bytes, as a file size limit makes it: the notice is told not
// completed, and its file is already gone while the user reads why.
TEST_F(OvertimePrintout, ANoticeTheDiskCannotTakeLeavesNoFile) {
  add("('15345678', 'E', '2026-06-02', '2026-06-02', 'Inventario', '08:00', '13:00', '14:00', '18:00', '20:00', 1, 1, 'x')");
  const auto text_files = [this] {
    std::size_t files = 0;
    // Each .txt file adds one, since the bool converts to 0 or 1.
    for (const auto& file : folder().reports()) files += file.extension() == ".txt";
    return files;
  };
  hc().keys({key::kDown, key::kDown, key::kEnter});  // " Crear archivo TXT"
  // The check runs while the notice is on screen, which shows that the file is removed before the
  // user dismisses the notice.
  hc().checkpoint([&] {
    EXPECT_TRUE(on_screen("El listado no se pudo completar"));
    EXPECT_EQ(text_files(), 0u);
  });
  hc().keys({key::kEnter});
  {
    // The limit lasts only for the printout call; the scope ends before the final count, so the
    // test's own file access runs without it.
    platformtest::FileSizeLimit full_disk(256);
    leaves::PRINT_EXTRA(kRut, platform::Date::ymd(2026, 6, 2), platform::Oem::raw("x"), "/bin/false");
  }
  platformtest::expect_script_used_up(hc().script());
  EXPECT_EQ(text_files(), 0u);
}

TEST_F(OvertimePrintout, F5OnAnOvertimeRowOffersTheOutputs) {
  add("('15345678', 'E', '2026-06-02', '2026-06-02', 'Inventario', '08:00', '13:00', '14:00', '18:00', '20:00', 1, 1, 'x')");
  hc().keys({key::kF5});
  hc().checkpoint([&] { EXPECT_TRUE(on_screen(" Crear archivo TXT")); });
  // Two Escapes close the outputs menu and then the list itself, which open_list() then runs on
  // these scripted keys.
  hc().keys({key::kEsc, key::kEsc});
  open_list();
}

}  // namespace
}  // namespace overtimetest
