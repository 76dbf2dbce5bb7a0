// The grid's export read back from the .xlsx file: headings in bold on row 4, rows from row 6,
// texts in UTF-8; and what the user is told when the file cannot be written or opened.
#include "platform/window/spreadsheet.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/console/keys.h"
#include "platform/files_test_folder.h"
#include "platform/screen_reading.h"
#include "platform/scripted_console.h"
#include "platform/window/grid.h"
#include "platform/window/window.h"
#include "platform/window/xlsx_reading.h"

using namespace platform;
using namespace platform::literals;
namespace key = platform::key;
namespace fs = std::filesystem;

namespace {

// Names "hoja1.xlsx", "hoja2.xlsx"... in a folder, as the report folder gives them.
std::function<std::string()> names_in(const std::string& folder) {
  // The counter lives in the mutable lambda, so successive calls of one returned function give
  // hoja1.xlsx, hoja2.xlsx and so on.
  return [folder, n = 0]() mutable { return folder + "/hoja" + std::to_string(++n) + ".xlsx"; };
}

// The names are sorted so that comparisons do not depend on the order in which the directory lists
// its entries.
std::vector<std::string> files_in(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// An opener that notes the path it was given.
std::string recording_opener(const platform::testing::TestFolder& folder) {
  const std::string script = folder.path("abrir.sh");
  // The script writes its first argument, without a line end, to abierto.txt; chmod 0755 lets it
  // run as the opener.
  std::ofstream(script) << "#!/bin/sh\nprintf '%s' \"$1\" > '" << folder.path("abierto.txt") << "'\n";
  ::chmod(script.c_str(), 0755);
  return script;
}

}  // namespace

TEST(Spreadsheet, HeadingsInBoldOnRowFourAndTheRowsFromRowSixInUtf8) {
  platform::testing::TestFolder folder;
  // This is longer than kMaxCellCharacters, so its cell is cut to that many characters.
  const std::string long_text(40000, 'x');
  // A Sheet holds the headings, then the rows. The texts carry quotes, an ampersand, angle
  // brackets, an apostrophe and a CR LF, and each is checked below as it comes back from the XML.
  Sheet sheet{{"Inicio", "Operario", "*"},
              {{"20/01/2026  08:00", std::string("Muñoz Peña José"_ansi), std::string("dice \"sí\" & <no>"_ansi)},
               {"01/02/2026  00:00", "O'Higgins", long_text},
               {"02/02/2026  00:00", "Rojas", "l\xEDnea uno\r\nl\xEDnea dos"}}};
  auto written = write_spreadsheet(sheet, names_in(folder.path()));
  ASSERT_TRUE(written.ok()) << written.error();
  EXPECT_EQ(written.value(), folder.path("hoja1.xlsx"));
  EXPECT_EQ(files_in(folder.path()), std::vector<std::string>{"hoja1.xlsx"});  // nothing left beside it

  const auto cells = platformtest::sheet_cells(written.value());
  EXPECT_TRUE(platformtest::has_bold_font(written.value()));
  for (const char* heading : {"A4", "B4", "C4"}) EXPECT_TRUE(cells.at(heading).styled) << heading;
  EXPECT_EQ(cells.at("A4").text, "Inicio");
  EXPECT_EQ(cells.at("C4").text, "*");
  // Row 5 is left empty between the headings and the rows.
  EXPECT_FALSE(cells.count("A5"));
  EXPECT_FALSE(cells.at("A6").styled);
  EXPECT_EQ(cells.at("A6").text, "20/01/2026  08:00");
  EXPECT_EQ(cells.at("B6").text, "Muñoz Peña José");
  EXPECT_EQ(cells.at("C6").text, "dice \"sí\" & <no>");
  EXPECT_EQ(cells.at("B7").text, "O'Higgins");
  EXPECT_EQ(cells.at("C7").text, std::string(kMaxCellCharacters, 'x'));  // Excel's limit
  // A CR LF inside a cell is read back as a single line feed.
  EXPECT_EQ(cells.at("C8").text, "línea uno\nlínea dos");
  // Columns as wide as their contents: the widest line and two more, at most Excel's 255.
  const std::string xml = platformtest::zip_member(written.value(), "xl/worksheets/sheet1.xml");
  // "Muñoz Peña José" is 15 characters, not bytes, plus two, giving 17; the 40000-character column
  // reaches the cap of 255.
  EXPECT_NE(xml.find("<col min=\"2\" max=\"2\" width=\"17"), std::string::npos) << xml.substr(0, 600);
  EXPECT_NE(xml.find("<col min=\"3\" max=\"3\" width=\"255"), std::string::npos) << xml.substr(0, 600);
}

// Counts and durations a spreadsheet can add up; what does not read as its kind stays text.
TEST(Spreadsheet, NumberAndDurationColumnsHoldNumbers) {
  platform::testing::TestFolder folder;
  // The third list gives each column's kind: column B holds numbers and column C holds durations.
  Sheet sheet{{"Nombre", "Días", "Horas"},
              {{"12", "31", "102:30"}, {"x", "3a", "-00:45"}, {"y", "", "7:5"}},
              {platform::CellKind::kText, platform::CellKind::kNumber, platform::CellKind::kDuration}};
  auto written = write_spreadsheet(sheet, names_in(folder.path()));
  ASSERT_TRUE(written.ok()) << written.error();
  const auto cells = platformtest::sheet_cells(written.value());
  EXPECT_FALSE(cells.at("A6").number);  // a text column keeps digits as text
  EXPECT_TRUE(cells.at("B6").number);
  EXPECT_EQ(cells.at("B6").text, "31");
  EXPECT_TRUE(cells.at("C6").number);
  // 102:30 is 102.5 hours, stored in days: 102.5 / 24 ≈ 4.27.
  EXPECT_NEAR(std::stod(cells.at("C6").text), 102.5 / 24, 1e-9);
  EXPECT_TRUE(cells.at("C6").styled);  // shown as [h]:mm
  EXPECT_NE(platformtest::zip_member(written.value(), "xl/styles.xml").find("[h]:mm"), std::string::npos);
  // "3a" is not a number, and "-00:45" and "7:5" are not read as durations, so all three stay
  // text.
  for (const char* text_cell : {"B7", "C7", "C8"}) EXPECT_FALSE(cells.at(text_cell).number) << text_cell;
  EXPECT_EQ(cells.at("C7").text, "-00:45");
  EXPECT_EQ(cells.at("B7").text, "3a");
}

TEST(Spreadsheet, AFolderThatCannotBeWrittenLeavesNoFile) {
  platform::testing::TestFolder folder;
  // A regular file named temp makes the paths under it unusable as a folder.
  std::ofstream(folder.path("temp")) << "a file where the folder should be";
  auto written = write_spreadsheet(Sheet{{"Inicio"}, {{"x"}}}, names_in(folder.path("temp")));
  ASSERT_FALSE(written.ok());
  // The error names the folder, and no file besides temp is created.
  EXPECT_NE(written.error().find(folder.path("temp")), std::string::npos) << written.error();
  EXPECT_EQ(files_in(folder.path()), std::vector<std::string>{"temp"});

  // The same failure in export_sheet shows a message box; Enter, queued after the checkpoint,
  // dismisses it so that the call returns.
  platformtest::ScriptedConsole hc;
  hc.checkpoint([&] { EXPECT_TRUE(platformtest::shows(hc, "No se pudo crear la planilla: ")); });
  hc.keys({key::kEnter});
  export_sheet(Sheet{{"Inicio"}, {}}, SpreadsheetSetup{names_in(folder.path("temp")), "true"});
}

TEST(Spreadsheet, TheGridExportsFromItsSelectedRowAndOpensTheFile) {
  platform::testing::TestFolder folder;
  Window w("w", "Hoja", PixelRect{0, 0, 1000, 600});
  auto& grid = w.add<Grid>("grd", PixelRect{10, 0, 500, 300}, std::vector<std::string>{"Nro", "Nombre"},
                           std::vector<int>{50, 200});
  for (const char* name : {"uno", "dos", "tres"}) grid.add_row({name, name});
  // With names from names_in and the recording opener, the export writes hoja1.xlsx and passes its
  // path to the script.
  grid.set_export_setup({names_in(folder.path()), recording_opener(folder)});
  // Rows count from 1 here, so the export starts at "dos" and leaves out "uno".
  grid.set_selected_row(2);
  grid.export_to_spreadsheet();  // the opener needs no box: nothing waits for a key

  std::ifstream opened(folder.path("abierto.txt"));
  std::string path((std::istreambuf_iterator<char>(opened)), std::istreambuf_iterator<char>());
  EXPECT_EQ(path, folder.path("hoja1.xlsx"));
  const auto cells = platformtest::sheet_cells(path);
  EXPECT_EQ(cells.at("B4").text, "Nombre");
  EXPECT_EQ(cells.at("A6").text, "dos");
  EXPECT_EQ(cells.at("A7").text, "tres");
  EXPECT_FALSE(cells.count("A8"));

  grid.remove_all_rows();  // an empty grid: the headings alone
  grid.export_to_spreadsheet();
  const auto empty = platformtest::sheet_cells(folder.path("hoja2.xlsx"));
  // There are two cells, the two headings on row 4, and the second name, hoja2.xlsx, comes from
  // the same counter.
  EXPECT_EQ(empty.size(), 2u);
  EXPECT_EQ(empty.at("A4").text, "Nro");
}

TEST(Spreadsheet, WithoutAnOpenerOrWhenItFailsABoxSaysWhereTheFileIs) {
  platform::testing::TestFolder folder;
  platformtest::ScriptedConsole hc;
  // The box's lines joined, as a reader takes them in.
  auto box_text = [&] {
    std::string text;
    for (int row = 0; row < kScreenRows; ++row) text += platformtest::boxed_text(hc, row) + " ";
    return text;
  };
  const struct {
    const char* opener;
    const char* why;
  } cases[] = {{"/no/such/opener", "No hay un programa para abrir planillas."}, {"false", "false terminó con el código 1"}};
  for (const auto& c : cases) {
    // The checkpoint reads the box while it waits, and the Enter queued after it closes the box.
    hc.checkpoint([&] {
      const std::string text = box_text();
      EXPECT_NE(text.find(c.why), std::string::npos) << text;
      EXPECT_NE(text.find("La planilla quedó en el archivo"), std::string::npos) << text;
    });
    hc.keys({key::kEnter});
    export_sheet(Sheet{{"Inicio"}, {{"x"}}}, SpreadsheetSetup{names_in(folder.path()), c.opener});
  }
  // Each case writes its workbook even though it could not be opened, so two files remain.
  EXPECT_EQ(files_in(folder.path()), (std::vector<std::string>{"hoja1.xlsx", "hoja2.xlsx"}));
}
