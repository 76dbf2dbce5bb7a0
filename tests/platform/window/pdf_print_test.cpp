// The print class on its own: the file it writes, where its texts go on the grid, its pages and
// its failures, checked in the PDF itself and with qpdf and pdftotext.
#include "platform/window/pdf_print.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/console/keys.h"
#include "platform/files_test_folder.h"
#include "platform/os/files.h"
#include "platform/scripted_console.h"
#include "platform/tool_output.h"
#include "platform/text/codepage.h"

namespace {

namespace fs = std::filesystem;
using namespace platform::literals;
using platform::PdfPrint;
using platformtest::tool_output;

std::string file_bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class PdfPrintTest : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directory(folder()); }

  std::string folder() const { return test_folder_.path("temp") + "/"; }
  platform::PrintSetup setup(const std::string& opener = "/no/such/opener") const {
    return {folder(), HORALIS_FONTS_DAT, opener};
  }
  // A job selected as the listings select it, without preview unless asked.
  PdfPrint job(bool preview = false, const std::string& opener = "/no/such/opener") const {
    PdfPrint print(platform::kPdfPrintDriver, setup(opener));
    print.INIT();
    print.SELPRINTER(true, preview, false, 1);
    return print;
  }
  // A one-page document with one text, written under `name`.
  std::string write(const std::string& name, const std::string& text) {
    PdfPrint print = job();
    EXPECT_FALSE(print.LPRERROR()) << print.error_text();
    print.BEGINDOC(name);
    print.BEGINPAGE();
    print.PRINTDATA(0, 0, text);
    print.ENDPAGE();
    const platform::Status written = print.ENDDOC();
    EXPECT_TRUE(written) << written.error();
    print.RELEASE();
    return print.document_path();
  }
  std::vector<std::string> files() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder())) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  std::string text_of(const std::string& path) {
    tool_output({"qpdf", "--check", path});
    return tool_output({"pdftotext", "-layout", path, "-"});
  }
  // A program in place of the desktop's opener that writes down the file it was given.
  std::string recording_opener(int status = 0) {
    const std::string opener = test_folder_.path("opener");
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s' \"$1\" > '" << test_folder_.path("opened") << "'\nexit " << status
                          << "\n";
    fs::permissions(opener, fs::perms::owner_all);
    return opener;
  }
  std::string opened() const { return file_bytes(test_folder_.path("opened")); }

  platform::testing::TestFolder test_folder_;
};

TEST_F(PdfPrintTest, DocumentIsNamedAfterItsNameAndNeverReplacesAnExistingOne) {
  // A document of that name left by another user.
  const std::string others = folder() + "listado presencial.pdf";
  std::ofstream(others) << "ajeno";

  const std::string first = write("listado presencial", "PRIMERO");
  const std::string second = write("listado presencial", "SEGUNDO");
  EXPECT_EQ(first, folder() + "listado presencial (2).pdf");
  EXPECT_EQ(second, folder() + "listado presencial (3).pdf");
  EXPECT_EQ(file_bytes(others), "ajeno");
  EXPECT_NE(text_of(first).find("PRIMERO"), std::string::npos);
  EXPECT_NE(text_of(second).find("SEGUNDO"), std::string::npos);
  // Nothing of the making is left behind, and a name cannot lead out of the folder.
  EXPECT_EQ(write("../fuera/otro", "X"), folder() + ".._fuera_otro.pdf");
  EXPECT_EQ(files(), (std::vector<std::string>{".._fuera_otro.pdf", "listado presencial (2).pdf",
                                               "listado presencial (3).pdf", "listado presencial.pdf"}));
}

TEST_F(PdfPrintTest, TextsSitOnTheGridOfTheCharactersPerLineInCourier) {
  PdfPrint print = job();
  print.BEGINDOC("rejilla");
  print.BEGINPAGE();
  print.SETCPL(80);
  print.PRINTDATA(0, 0, "TITULO", {}, 0, true);
  print.PRINTDATA(0, 64, "Fecha", {}, 0, true);
  print.SETCPL(120);
  print.PRINTDATA(1, 10, "uno");
  print.PRINTDATA(3, 119, "z");
  print.PRINTDATA(4, 0, "Año Sánchez"_ansi, "Helvetica", 9);
  ASSERT_TRUE(print.ENDDOC());
  const std::string pdf = file_bytes(print.document_path());
  // Half an inch of margin; 540 points of line: 6.75 points a column at 80 (Courier 11.25),
  // 4.5 at 120 (Courier 7.5); rows of 10 points from 36 points under the top of a Letter page.
  for (const char* text : {"11.25 Tf 36.00 748.00 Td (TITULO) Tj", "468.00 748.00 Td (Fecha) Tj",
                                 "7.50 Tf 81.00 738.00 Td (uno) Tj", "571.50 718.00 Td (z) Tj",
                                 "9.00 Tf 36.00 708.00 Td (A\xf1o S\xe1nchez) Tj"})
    EXPECT_NE(pdf.find(text), std::string::npos) << text;
  EXPECT_NE(pdf.find("/BaseFont /Courier-Bold"), std::string::npos);
  EXPECT_NE(pdf.find("/BaseFont /Courier\r"), std::string::npos);
  EXPECT_NE(pdf.find("/BaseFont /Helvetica\r"), std::string::npos);
  // The texts of the two grids line up with each other as pdftotext reads them.
  const std::string text = text_of(print.document_path());
  EXPECT_NE(text.find("TITULO"), std::string::npos);
  EXPECT_NE(text.find("Año Sánchez"), std::string::npos);
  EXPECT_EQ(print.rows_per_page(), 72);
}

TEST_F(PdfPrintTest, EveryPageBegunIsAPageOfTheDocument) {
  PdfPrint print = job();
  print.BEGINDOC("paginas");
  for (const char* text : {"uno", "dos", "tres"}) {
    print.BEGINPAGE();
    print.PRINTDATA(2, 5, text);
    print.ENDPAGE();
  }
  // Texts after the last ENDPAGE begin a page of their own; the last one needs no ENDPAGE.
  print.PRINTDATA(0, 0, "cuatro");
  EXPECT_EQ(print.pages(), 4);
  ASSERT_TRUE(print.ENDDOC());
  EXPECT_EQ(tool_output({"qpdf", "--show-npages", print.document_path()}), "4\n");
  const std::string text = text_of(print.document_path());
  const std::vector<std::string> pages = {"uno", "dos", "tres", "cuatro"};
  std::size_t from = 0;
  for (std::size_t page = 0; page < pages.size(); ++page) {
    const auto at = text.find(pages[page], from);
    ASSERT_NE(at, std::string::npos) << pages[page];
    // One form feed before each later page's text.
    EXPECT_EQ(std::count(text.begin(), text.begin() + static_cast<long>(at), '\f'), static_cast<long>(page));
    from = at;
  }
}

TEST_F(PdfPrintTest, AJobThatCannotBeUsedSaysWhyBeforeAnythingIsPrinted) {
  struct Case {
    const char* what;
    std::string driver = std::string(platform::kPdfPrintDriver);
    int paper = 1;
    std::string fonts = HORALIS_FONTS_DAT;
    std::string folder;
    std::string says;
  };
  std::ofstream(test_folder_.path("archivo")) << "no es carpeta";
  const Case cases[] = {
      {"driver", "EPSON", 1, HORALIS_FONTS_DAT, folder(), "Controlador de impresión desconocido: EPSON"},
      {"paper", std::string(platform::kPdfPrintDriver), 77, HORALIS_FONTS_DAT, folder(), "Código de papel desconocido: 77"},
      {"fonts", std::string(platform::kPdfPrintDriver), 1, test_folder_.path("no-fonts.dat"), folder(), "no-fonts.dat"},
      {"missing folder", std::string(platform::kPdfPrintDriver), 1, HORALIS_FONTS_DAT, test_folder_.path("nada/"),
       "No se pueden crear documentos en la carpeta"},
      {"file as folder", std::string(platform::kPdfPrintDriver), 1, HORALIS_FONTS_DAT, test_folder_.path("archivo"),
       "no existe"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PdfPrint print(c.driver, {c.folder, c.fonts, "/no/such/opener"});
    print.INIT();
    print.SELPRINTER(true, true, false, c.paper);
    EXPECT_TRUE(print.LPRERROR());
    EXPECT_NE(platform::ansi_to_utf8(print.error_text()).find(c.says), std::string::npos) << print.error_text();
  }
  EXPECT_TRUE(files().empty());
}

TEST_F(PdfPrintTest, AFolderLostBeforeTheEndLeavesNoFileAndSaysWhy) {
  PdfPrint print = job();
  ASSERT_FALSE(print.LPRERROR());
  print.BEGINDOC("listado presencial");
  print.PRINTDATA(0, 0, "texto");
  fs::remove_all(folder());
  const platform::Status written = print.ENDDOC();
  ASSERT_FALSE(written);
  EXPECT_NE(written.error().find("No se puede crear el archivo"), std::string::npos) << written.error();
  EXPECT_FALSE(fs::exists(folder()));
  EXPECT_EQ(print.document_path(), "");
}

TEST_F(PdfPrintTest, ADocumentWithoutPagesIsNotWritten) {
  PdfPrint print = job();
  print.BEGINDOC("vacio");
  print.BEGINPAGE();
  print.ENDPAGE();
  const platform::Status written = print.ENDDOC();
  ASSERT_FALSE(written);
  EXPECT_EQ(platform::ansi_to_utf8(written.error()), "El documento \"vacio\" no tiene páginas");
  EXPECT_TRUE(files().empty());
}

TEST_F(PdfPrintTest, PreviewOpensTheDocumentOrSaysWhereItIs) {
  platformtest::ScriptedConsole hc;
  const auto finished = [this](bool preview, const std::string& opener) {
    PdfPrint print = job(preview, opener);
    print.BEGINDOC("vista");
    print.PRINTDATA(0, 0, "texto");
    EXPECT_TRUE(print.ENDDOC());
    return platform::absolute_path(print.document_path());
  };
  // With the desktop's program: opened, nothing said.
  const std::string opened_path = finished(true, recording_opener());
  EXPECT_EQ(opened(), opened_path);
  // Without preview: only written.
  fs::remove(test_folder_.path("opened"));
  finished(false, recording_opener());
  EXPECT_FALSE(fs::exists(test_folder_.path("opened")));
  // No desktop program, or one that fails: the user is told where the document is.
  for (const std::string& opener : {std::string("/no/such/opener"), recording_opener(3)}) {
    SCOPED_TRACE(opener);
    std::string shown;
    hc.checkpoint([&] {
      for (int row = 0; row < platform::kScreenRows; ++row) shown += hc.text(row) + "\n";
    });
    hc.keys({platform::key::kEnter});
    const std::string path = finished(true, opener);
    EXPECT_NE(shown.find("Se ha creado el archivo"), std::string::npos) << shown;
    EXPECT_NE(shown.find(fs::path(path).filename().string()), std::string::npos) << shown;
  }
}

TEST_F(PdfPrintTest, AReleasedJobPrintsNothingMore) {
  PdfPrint print = job();
  print.BEGINDOC("liberado");
  print.PRINTDATA(0, 0, "texto");
  print.NORMALDOS();
  print.RELEASE();
  EXPECT_TRUE(print.LPRERROR());
  print.BEGINDOC("liberado");
  print.PRINTDATA(0, 0, "texto");
  EXPECT_FALSE(print.ENDDOC());
  EXPECT_TRUE(files().empty());
}

}  // namespace
