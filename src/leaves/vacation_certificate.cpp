#include "leaves/vacation_certificate.h"

#include <filesystem>

#include "leaves/certificate_page.h"
#include "leaves/desktop_opener.h"
#include "pdf/pdf.h"
#include "platform/alert.h"
#include "platform/clock.h"
#include "platform/system.h"
#include "shell/dialogs.h"
#include "shell/file_names.h"
#include "shell/session.h"

namespace leaves {
namespace {
using namespace platform::literals;

// Documents are stamped with the program's clock, so that a fixed clock fixes them too.
pdf::Moment program_moment() {
  auto& clock = platform::clock();
  const platform::Date today = clock.today();
  const int seconds = static_cast<int>(clock.seconds());
  return {today.year(), today.month(), today.day(), seconds / 3600, seconds / 60 % 60, seconds % 60};
}

std::string full_path(const std::string& file) {
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::current_path(error);
  return error ? file : (folder / file).string();
}

void offer_to_open(const std::string& path, const std::string& opener) {
  if (!desktop_opener_available(opener)) return;
  if (!shell::CONFIRMA("Desea abrir el archivo automáticamente"_ansi)) return;
  // The viewer reports its own troubles to the user; there is nothing to add here.
  (void)platform::open_with_associated_program(path, opener);
}

}  // namespace

void PDF_VACACIONES(const VacationCertificate& certificate, const CertificateSetup& setup) {
  const std::string file = shell::NOMARCH2("pdf", shell::session().CARPETA_TEMP);
  pdf::AREPORT report;
  report.clock = program_moment;
  if (auto error = pdf::PDFOPEN(report, file, 200, true, setup.font_metrics)) {
    platform::alert(platform::to_oem(std::string("No se pudo crear el comprobante;"_ansi) + *error));
    return;
  }
  pdf::PDFNEWPAGE(report, "LETTER", "P", 6);
  draw_certificate(report, certificate);
  pdf::PDFCLOSE(report);

  const std::string path = full_path(file);
  platform::alert(platform::to_oem(std::string("Se ha creado el archivo;"_ansi) + path));
  offer_to_open(path, setup.opener);
}

}  // namespace leaves
