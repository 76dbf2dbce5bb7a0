// The totals window on the headless console: the previous month at first, a search of the
// user's sections, Enter on an employee for the days to correct, "Planilla", and a failing
// search that shows nothing but its error.
#include "attendance/totals/totals_window.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "attendance/listing/section_four_fixture.h"
#include "platform/console/keys.h"
#include "platform/files_test_folder.h"
#include "platform/screen_reading.h"
#include "platform/text/trim.h"
#include "platform/window/xlsx_reading.h"
#include "shell/shell_database.h"

namespace {

namespace key = platform::key;

constexpr int kFirstGridRow = 8;  // under the headings on row 7

// MUÑOZ PÉREZ, JUAN (section 4, the only one gerente sees) works the day shift through July
// 2019; the listing rows give him punches on the 1st and the 4th (three), a leave on the 2nd
// and a holiday on the 3rd. LARA MORA, IVÁN of the same section has no shift.
class TotalsWindowTest : public listingtest::SectionFourTest {
 protected:
  void SetUp() override {
    SectionFourTest::SetUp();
    if (HasFatalFailure()) return;
    hc().clock().set(platform::Date::ymd(2019, 8, 15), 9 * 3600);
    shell::session().CARPETA_TEMP = folder_.path() + "/";
  }

  std::string box_text() {
    std::string text;
    for (int row = 0; row < platform::kScreenRows; ++row) text += platformtest::boxed_text(hc(), row) + " ";
    return text;
  }

  platform::testing::TestFolder folder_;
};

TEST_F(TotalsWindowTest, SearchShowsTheMonthsTotalsEnterTheDaysToCorrectPlanillaTheWorkbook) {
  const std::string opener = folder_.path("abrir.sh");
  std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << folder_.path("abiertos.txt") << "'\n";
  ::chmod(opener.c_str(), 0755);
  hc().checkpoint([&] {
    EXPECT_TRUE(platformtest::shows(hc(), "Totales del periodo"));
    EXPECT_TRUE(platformtest::shows(hc(), "Desde 01/07/2019"));
    EXPECT_TRUE(platformtest::shows(hc(), "Hasta 31/07/2019"));
    EXPECT_TRUE(platformtest::shows(hc(), "Sección TODOS"));
    EXPECT_EQ(platform::trim(hc().text(kFirstGridRow, 1, 20)), "");  // nothing until searched
  });
  hc().keys({key::kTab, key::kTab, key::kTab, key::kEnter});  // Buscar
  hc().checkpoint([&] {
    // LARA MORA, IVÁN, of the same section, has no shift: no sums, every day but the holiday to correct.
    const std::string lara = hc().text(kFirstGridRow, 1, 90);
    EXPECT_TRUE(lara.starts_with("77777777 LARA MORA, IVÁN")) << lara;
    EXPECT_TRUE(lara.ends_with("00:00  00:00  00:00  00:00  0    0    0   1   0    30   ")) << lara;
    // The listing's sums of the month: Monday the 1st is the only day with totals.
    const std::string munoz = hc().text(kFirstGridRow + 1, 1, 90);
    EXPECT_TRUE(munoz.starts_with("12345678 MUÑOZ PÉREZ, JUAN")) << munoz;
    EXPECT_NE(munoz.find("10:17  08:57  00:07  01:20"), std::string::npos) << munoz;
    EXPECT_EQ(platform::trim(hc().text(kFirstGridRow + 2, 1, 20)), "");
  });
  hc().keys({key::kDown, key::kDown, key::kEnter});
  hc().checkpoint([&] {
    EXPECT_TRUE(platformtest::shows(hc(), "Días por corregir: MUÑOZ PÉREZ, JUAN"));
    EXPECT_TRUE(platformtest::shows(hc(), "04/07/2019  Error en marcaje (3 marcas)"));
  });
  hc().keys({key::kEsc, key::kShiftTab, key::kEnter, key::kEsc});  // Planilla
  attendance::open_totals_window({opener});

  std::ifstream opened(folder_.path("abiertos.txt"));
  std::string workbook;
  std::getline(opened, workbook);
  ASSERT_FALSE(workbook.empty());
  const auto cells = platformtest::sheet_cells(workbook);
  EXPECT_EQ(cells.at("A4").text, "RUT");
  EXPECT_EQ(cells.at("A6").text, "77777777");
  EXPECT_EQ(cells.at("A7").text, "12345678");
  EXPECT_EQ(cells.at("B7").text, "MUÑOZ PÉREZ, JUAN");
  EXPECT_FALSE(cells.count("A8"));
}

TEST_F(TotalsWindowTest, AnEmployeeWithNothingToCorrectSaysSo) {
  for (const char* day : {"01072019", "01072019"}) {
    hc().keys({key::kHome});
    hc().type(day);
    hc().keys({key::kTab});
  }
  hc().keys({key::kTab, key::kEnter, key::kDown, key::kDown, key::kEnter});  // Buscar; MUÑOZ's Monday
  hc().checkpoint([&] {
    EXPECT_NE(box_text().find("MUÑOZ PÉREZ, JUAN: sin días por corregir en el periodo"), std::string::npos)
        << box_text();
  });
  hc().keys({key::kEnter, key::kEsc});
  attendance::open_totals_window();
}

TEST_F(TotalsWindowTest, AFailingSearchShowsItsErrorAndNoRows) {
  run("rename table permisos_definicion to permisos_fuera");
  hc().keys({key::kTab, key::kTab, key::kTab, key::kEnter});
  hc().checkpoint([&] {
    EXPECT_NE(box_text().find("Error:"), std::string::npos) << box_text();
    EXPECT_NE(box_text().find("permisos_definicion"), std::string::npos) << box_text();
  });
  hc().keys({key::kEnter});
  hc().checkpoint([&] { EXPECT_EQ(platform::trim(hc().text(kFirstGridRow, 1, 20)), ""); });
  hc().keys({key::kEsc});
  attendance::open_totals_window();
  run("rename table permisos_fuera to permisos_definicion");
}

}  // namespace
