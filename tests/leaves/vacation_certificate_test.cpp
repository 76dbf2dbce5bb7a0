/*
 * Tests PDF_VACACIONES, which writes a vacation certificate as a PDF under the current folder's
 * temp directory and shows an alert with its full path. Depending on the system name and opener in
 * CertificateSetup, it may also offer to open the file. Each test runs in its own temporary folder
 * holding a shell script opener that records its argument in a file named opened, so opened()
 * shows whether the opener ran and with what. Keys and checkpoints are queued before the call,
 * which consumes them, and a pending() of 0 afterwards shows that every queued key was read. The
 * PDF is run through qpdf and its text is read with pdftotext.
 */
#include "leaves/vacation_certificate.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/console/keys.h"
#include "platform/screen_checks.h"
#include "platform/tool_output.h"
#include "platform/os/system.h"
#include "platform/text/trim.h"
#include "shell/shell_database.h"

namespace {
namespace fs = std::filesystem;
using namespace platform::literals;
namespace key = platform::key;
using platformtest::tool_output;

// Blanks collapsed, so that texts compare whatever the columns pdftotext lays them out in.
std::string single_blanks(const std::string& text) {
  std::string out;
  for (char c : text) {
    const bool blank = c == ' ' || c == '\n' || c == '\f';
    // A blank, newline or form feed is dropped when it would start the result or follow another
    // blank; otherwise it becomes one space, so "a \n\fb" gives "a b". A single trailing space can
    // remain.
    if (blank && (out.empty() || out.back() == ' ')) continue;
    out += blank ? ' ' : c;
  }
  return out;
}

// Each piece must follow the previous one.
void expect_in_order(const std::string& text, const std::vector<std::string>& pieces) {
  std::size_t from = 0;
  for (const auto& piece : pieces) {
    // Searching from the end of the last match enforces order: pieces out of order, or a piece
    // found only inside the previous one, fail.
    const auto at = text.find(piece, from);
    ASSERT_NE(at, std::string::npos) << "\"" << piece << "\" missing after offset " << from << " in:\n" << text;
    from = at + piece.size();
  }
}

class VacationCertificateTest : public shelltest::ShellDatabaseTest {
 protected:
  void SetUp() override {
    ShellDatabaseTest::SetUp();
    previous_folder_ = fs::current_path();
    // mkdtemp replaces the XXXXXX in place and creates the folder, so each test gets a folder of
    // its own.
    std::string pattern = (fs::temp_directory_path() / "leaves-test-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    // The certificate is written under the current folder's temp, so the test moves into its
    // folder and makes temp there.
    fs::current_path(folder_);
    fs::create_directory(folder_ / "temp");
    // An opener that only writes down what it was asked to open.
    opener_ = (folder_ / "opener").string();
    // The script writes its first argument to opened without a newline, so opened() compares equal
    // to the file path alone.
    std::ofstream(opener_) << "#!/bin/sh\nprintf '%s' \"$1\" > '" << (folder_ / "opened").string() << "'\n";
    // owner_all includes the execute right the script needs in order to be run as an opener.
    fs::permissions(opener_, fs::perms::owner_all);
    setup_ = {HORALIS_FONTS_DAT, opener_};
  }
  void TearDown() override {
    // Moves back out before removing the folder, so the process is not left in a deleted
    // directory.
    fs::current_path(previous_folder_);
    fs::remove_all(folder_);
    ShellDatabaseTest::TearDown();
  }

  std::string screen() { return single_blanks(platformtest::screen_text(hc())); }
  // Makes the certificate expecting the refusal "No se pudo crear el comprobante", closed with a
  // key, and no "Se ha creado".
  void make_expecting_refusal(const leaves::VacationCertificate& refused) {
    // Queued before the call, the check runs while the refusal is on screen, and the Enter queued
    // next closes it.
    hc().checkpoint([this] {
      EXPECT_NE(screen().find("No se pudo crear el comprobante"), std::string::npos) << screen();
      EXPECT_EQ(screen().find("Se ha creado"), std::string::npos);
    });
    hc().keys({key::kEnter});
    leaves::PDF_VACACIONES(refused, setup_);
    EXPECT_EQ(hc().script().pending(), 0u);
  }
  std::vector<fs::path> created() const {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder_ / "temp")) files.push_back(entry.path());
    return files;
  }
  std::string opened() const {
    std::ifstream in(folder_ / "opened");
    // A missing opened file means the opener never ran.
    return in ? std::string(std::istreambuf_iterator<char>(in), {}) : "<not run>";
  }
  // Closes the alert with Enter, checking that it shows the file's full path.
  void expect_alert_with(const fs::path& file) {
    hc().checkpoint([this, file] {
      // Two lines: the message, then the whole path on a line of its own.
      const std::string shown = screen();
      const auto message = shown.find("Se ha creado el archivo");
      ASSERT_NE(message, std::string::npos) << shown;
      // The blanks on both sides of the path make sure the whole path was shown, not a cut part of
      // it.
      EXPECT_NE(shown.find(" " + file.string() + " ", message), std::string::npos) << shown;
    });
    hc().keys({key::kEnter});
  }

  fs::path previous_folder_, folder_;
  std::string opener_;
  leaves::CertificateSetup setup_;
};

leaves::VacationCertificate certificate(std::string rut, std::string balance) {
  // The fields are padded with blanks to check that the certificate trims them: the expected text
  // has none.
  return {"  MUÑOZ PEREZ, JUAN ANDRES   "_oem, std::move(rut), "Refractarios Brelvo Ltda.", " 27/07/2019 "_oem,
          "01/07/2018 "_oem, " 30/06/2019"_oem, "  05/08/2019"_oem, "23/08/2019  "_oem,
          "15", "2", "4", "0", std::move(balance)};
}

struct Case {
  std::string rut, balance;
  std::string shown_rut, share;
};

TEST_F(VacationCertificateTest, DrawsEveryTextOfThePageInOrder) {
  // A zero balance prints saldo, while 5 and 0.5 here print parte; the RUT is grouped with dots in
  // thousands before the check digit, so 9876543-K shows as 9.876.543-K.
  const Case cases[] = {{"9876543-K", "0", "9.876.543-K", "saldo"},
                        {"12345678-9", "5", "12.345.678-9", "parte"},
                        {"1234-5", " 0.5", "1.234-5", "parte"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rut);
    // Clears files from earlier cases so that created() lists only this case's file.
    for (const auto& old : created()) fs::remove(old);
    // The fixed clock stands at 12:30:00: NOMARCH2 names the file after the hundredths since midnight.
    const fs::path file = folder_ / "temp" / "4500000.pdf";
    expect_alert_with(file);
    leaves::PDF_VACACIONES(certificate(c.rut, c.balance), setup_);

    EXPECT_EQ(hc().script().pending(), 0u);
    // With the default setup no question is asked and the opener does not run.
    EXPECT_EQ(opened(), "<not run>");
    ASSERT_EQ(created(), std::vector<fs::path>{file});
    tool_output({"qpdf", "--check", file.string()});
    expect_in_order(single_blanks(tool_output({"pdftotext", "-layout", file.string(), "-"})),
                    {"SANTIAGO, 27/07/2019", "COMPROBANTE DE FERIADO", "PERIODO: 01/07/2018", "30/06/2019",
                     "En cumplimiento a las disposiciones legales vigentes se deja constancia",
                     "que a contar de las fechas que se indican, el trabajador:", "Don(ña): MUÑOZ PEREZ, JUAN ANDRES",
                     "RUT: " + c.shown_rut, "hará uso de " + c.share + " de su Feriado Anual con remuneración",
                     "íntegra", "de acuerdo al", "siguiente detalle:",
                     "DESCANSO EFECTIVO ENTRE LAS FECHAS QUE SE INDICAN:", "DESDE EL 05/08/2019",
                     "HASTA EL 23/08/2019", "Total 15 días", "hábiles", "DETALLE DEL FERIADO DIAS NOMBRE Y FIRMA EMPRESA",
                     "DIAS HABILES 15", "VACACIONES PROGRES. 2", "DOMINGOS E INHABILES 4 Refractarios Brelvo Ltda.",
                     "FERIADO FRACCIONADO 0", "SALDO PENDIENTE " + platform::trim(c.balance) + " FIRMA DEL TRABAJADOR",
                     "NOTA: Se deja constancia que el cálculo del feriado se ha hecho de conformidad",
                     "a lo dispuesto en el Capítulo VIII, \"Del Feriado Anual y de los Permisos, del",
                     "Capitulo I del Código del trabajo\"."});
  }
}

TEST_F(VacationCertificateTest, OnWindowsXpOffersToOpenTheFileAndOpensItOnYes) {
  setup_.system_name = [] { return std::string("Windows XP Professional"); };
  // N leaves the file unopened; S runs the opener with the file's full path.
  for (const char* answer : {"N", "S"}) {
    for (const auto& old : created()) fs::remove(old);
    const fs::path file = folder_ / "temp" / "4500000.pdf";
    expect_alert_with(file);
    hc().checkpoint([this] { EXPECT_NE(screen().find("Desea abrir el archivo automáticamente"), std::string::npos); });
    hc().type(answer);
    leaves::PDF_VACACIONES(certificate("9876543-K", "0"), setup_);
    EXPECT_EQ(hc().script().pending(), 0u);
    EXPECT_EQ(opened(), answer == std::string("S") ? file.string() : "<not run>");
  }
}

// Elsewhere the file is only left in the folder: no question that would take the next key typed.
TEST_F(VacationCertificateTest, OnOtherSystemsAsksNothing) {
  setup_.system_name = [] { return std::string("Linux 6.1.0"); };
  expect_alert_with(folder_ / "temp" / "4500000.pdf");
  leaves::PDF_VACACIONES(certificate("9876543-K", "0"), setup_);
  EXPECT_EQ(hc().script().pending(), 0u);
  EXPECT_EQ(opened(), "<not run>");
}

TEST_F(VacationCertificateTest, AsksNothingWithoutADesktopOpener) {
  setup_.system_name = [] { return std::string("Windows XP Professional"); };
  // The opener path names no file, so no offer is made and only the Enter that closes the alert is
  // queued.
  setup_.opener = (folder_ / "no-such-opener").string();
  expect_alert_with(folder_ / "temp" / "4500000.pdf");  // an unexpected question would find no key
  leaves::PDF_VACACIONES(certificate("9876543-K", "0"), setup_);
  EXPECT_EQ(hc().script().pending(), 0u);
}

TEST_F(VacationCertificateTest, KeepsExistingFilesAndWritesANewOne) {
  // The fixed clock would give the same name again, so the existing file must be kept and the
  // certificate written under another name, leaving two files.
  std::ofstream(folder_ / "temp" / "4500000.pdf") << "kept";
  hc().keys({key::kEnter});
  leaves::PDF_VACACIONES(certificate("9876543-K", "0"), setup_);
  EXPECT_EQ(created().size(), 2u);
  std::ifstream kept(folder_ / "temp" / "4500000.pdf");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "kept");
}

TEST_F(VacationCertificateTest, SaysWhyWhenTheFileCannotBeCreated) {
  // With no temp folder the file cannot be created, and the refusal message is shown.
  fs::remove_all(folder_ / "temp");
  make_expecting_refusal(certificate("9876543-K", "0"));
  EXPECT_EQ(opened(), "<not run>");
}

// The file is created as its name is chosen; a certificate that cannot be finished takes it away.
TEST_F(VacationCertificateTest, ACertificateThatCannotBeWrittenLeavesNoFile) {
  // A metrics file that does not exist makes the certificate fail after its file was created, and
  // that file must then be gone.
  setup_.font_metrics = folder_ / "sin-fuentes.dat";
  make_expecting_refusal(certificate("9876543-K", "0"));
  EXPECT_TRUE(created().empty());
}

}  // namespace
