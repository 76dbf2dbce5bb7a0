#include "leaves/vacation_certificate.h"

#include "leaves/certificate_page.h"
#include "platform/os/desktop_opener.h"
#include "pdf/pdf.h"
#include "platform/widgets/alert.h"
#include "platform/os/files.h"
#include "platform/os/files_output.h"
#include "platform/os/system.h"
#include "platform/window/pdf_print_moment.h"
#include "shell/dialogs.h"
#include "shell/file_names.h"
#include "shell/report_output.h"
#include "shell/session.h"

namespace leaves {
namespace {
using namespace platform::literals;

void offer_to_open(const std::string& path, const CertificateSetup& setup) {
  // Elsewhere the file is only left in the folder: a question here would take the next key typed.
  if (!shell::offers_to_open_files(setup.system_name())) return;
  const std::string& opener = setup.opener;
  if (!platform::desktop_opener_available(opener)) return;
  if (!shell::CONFIRMA("Desea abrir el archivo automáticamente"_ansi)) return;
  // The viewer reports its own troubles to the user; there is nothing to add here.
  (void)platform::open_with_associated_program(path, opener);
}

void say_not_created(const std::string& why) {
  platform::alert(platform::to_oem(std::string("No se pudo crear el comprobante;"_ansi) + why));
}

// The certificate into the new file; a failure leaves no file behind.
platform::Status write_certificate(platform::OutputFile& file, const VacationCertificate& certificate,
                                   const CertificateSetup& setup) {
  pdf::AREPORT report;
  report.clock = platform::program_moment;
  // A failed write is kept by the file and given back by commit(); the writer carries on.
  auto output = [&file](std::string_view bytes) { (void)file.write(bytes); };
  platform::Status status;
  if (auto error = pdf::open_document(report, output, 200, true, setup.font_metrics)) {
    status = platform::Status::failure(*error);
  } else {
    pdf::PDFNEWPAGE(report, "LETTER", "P", 6);
    draw_certificate(report, certificate);
    pdf::PDFCLOSE(report);
  }
  const platform::Status committed = file.commit();
  if (status) status = committed;
  if (!status) (void)platform::erase_file(file.path());
  return status;
}

}  // namespace

void PDF_VACACIONES(const VacationCertificate& certificate, const CertificateSetup& setup) {
  auto file = shell::create_report_file("pdf", shell::session().CARPETA_TEMP);
  if (!file) return say_not_created(file.error());
  if (auto written = write_certificate(file.value(), certificate, setup); !written) return say_not_created(written.error());

  const std::string path = platform::absolute_path(file.value().path());
  platform::alert(platform::to_oem(std::string("Se ha creado el archivo;"_ansi) + path));
  offer_to_open(path, setup);
}

}  // namespace leaves
