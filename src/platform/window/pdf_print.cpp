/*
 * Collects a print job's texts page by page, each placed in points by a PrintGrid built from the
 * paper, the orientation and the characters per line. ENDDOC writes them all through the PDF
 * writer into the job's folder. Errors are recorded rather than returned, except by ENDDOC. fail()
 * keeps the reason, LPRERROR reports it, and usable() refuses page work outside a document or
 * after RELEASE.
 */
#include "platform/window/pdf_print.h"

#include <unistd.h>

#include <algorithm>

#include "pdf/pdf.h"
#include "platform/os/desktop_opener.h"
#include "platform/os/files.h"
#include "platform/os/files_output.h"
#include "platform/os/system.h"
#include "platform/text/codepage.h"
#include "platform/widgets/alert.h"
#include "platform/window/pdf_print_file.h"
#include "platform/window/pdf_print_moment.h"

namespace platform {

using namespace literals;

namespace {

constexpr int kNormalCharactersPerLine = 80;
constexpr int kLetterPaper = 1;
constexpr const char* kCourier = "Courier";
// The writer's own grid is not used (texts are placed in points), but a page needs one.
constexpr double kWriterLinesPerInch = 6;

// Why documents cannot be written into `folder`, or nothing when they can.
std::optional<std::string> folder_problem(const std::string& folder) {
  const std::string what = "No se pueden crear documentos en la carpeta \"" + folder + "\"";
  if (!is_folder(folder)) return what + ": no existe";
  // Creating files needs write and search permission on the folder; the errno set by access()
  // gives the reason.
  if (::access(disk_path(folder).c_str(), W_OK | X_OK) != 0) return system_error_text(what, errno);
  return std::nullopt;
}

}  // namespace

PdfPrint::PdfPrint(std::string_view driver, PrintSetup setup)
    : setup_(std::move(setup)), paper_(*paper_of_code(kLetterPaper)), grid_(paper_, false) {
  if (driver != kPdfPrintDriver) fail(std::string("Controlador de impresión desconocido: "_ansi) + std::string(driver));
}

void PdfPrint::fail(std::string why) {
  // Only the first reason is kept, so later failures do not hide the cause.
  if (error_.empty()) error_ = std::move(why);
}

bool PdfPrint::usable(std::string_view operation) {
  if (released_) return false;
  // A released job refuses silently, while use outside a document is recorded.
  if (!in_document_) fail(std::string(operation) + " sin documento iniciado");
  return in_document_;
}

void PdfPrint::INIT() {
  if (released_) return;
  NORMALDOS();
  preview_ = false;
  preview_scale_ = 1;
}

void PdfPrint::SELPRINTER(bool /*select*/, bool preview, bool landscape, int paper) {
  // The PDF driver is the only printer, so there is nothing to choose.
  if (released_) return;
  preview_ = preview;
  const auto chosen = paper_of_code(paper);
  // An unknown paper code keeps the previous paper and grid.
  if (!chosen) return fail(std::string("Código de papel desconocido: "_ansi) + std::to_string(paper));
  paper_ = *chosen;
  landscape_ = landscape;
  grid_ = PrintGrid(paper_, landscape_);
  pdf::FontWidths widths;
  // The widths are loaded only to check that they can be, so the failure shows before anything is
  // printed.
  if (auto error = widths.load(setup_.font_metrics)) return fail(*error);
  if (auto problem = folder_problem(setup_.folder)) return fail(*problem);
}

void PdfPrint::BEGINDOC(std::string_view name) {
  if (released_) return;
  document_name_ = std::string(name);
  document_path_.clear();
  // Pages of an earlier document that was never ended are discarded.
  pages_.clear();
  in_document_ = true;
  in_page_ = false;
}

void PdfPrint::BEGINPAGE() {
  if (!usable("BEGINPAGE")) return;
  pages_.emplace_back();
  in_page_ = true;
}

// Only the flag clears here; the next PRINTDATA begins a new page.
void PdfPrint::ENDPAGE() { in_page_ = false; }

void PdfPrint::SETCPL(int characters_per_line) {
  if (characters_per_line > 0) characters_per_line_ = characters_per_line;
  else fail(std::string("Caracteres por línea no válidos: "_ansi) + std::to_string(characters_per_line));
}

void PdfPrint::PRINTDATA(int row, int column, std::string_view text, std::string_view font, double size, bool bold) {
  if (!usable("PRINTDATA")) return;
  if (!in_page_) BEGINPAGE();
  Text placed;
  placed.text = std::string(text);
  placed.family = font.empty() ? kCourier : std::string(font);
  placed.style = bold ? 1 : 0;
  // The size and column are worked out now with the current characters per line, so a later SETCPL
  // affects only the texts after it.
  placed.size = size > 0 ? size : grid_.font_size(characters_per_line_);
  placed.x = grid_.x(column, characters_per_line_);
  placed.baseline = grid_.baseline(row);
  pages_.back().push_back(std::move(placed));
}

Status PdfPrint::write_document(OutputFile& file) const {
  pdf::AREPORT report;
  report.clock = program_moment;
  // A failed write is kept by the file and given back when it is committed.
  auto output = [&file](std::string_view bytes) { (void)file.write(bytes); };
  if (auto error = pdf::open_document(report, output, 200, false, setup_.font_metrics))
    return Status::failure(*error);
  for (const Page& page : pages_) {
    // Empty pages are not written, so the file can have fewer pages than pages() counted.
    if (page.empty()) continue;
    pdf::PDFNEWPAGE(report, paper_.name, landscape_ ? "L" : "P", kWriterLinesPerInch);
    for (const Text& text : page) {
      (void)pdf::PDFSETFONT(report, text.family, text.style, text.size);
      pdf::draw_text_at_points(report, text.text, text.x, text.baseline);
    }
  }
  pdf::PDFCLOSE(report);
  return {};
}

Status PdfPrint::ENDDOC() {
  if (!usable("ENDDOC")) return Status::failure(error_.empty() ? "ENDDOC sin documento" : error_);
  // Once past usable(), the document is finished before any other check, so a failure from here on
  // still needs a new BEGINDOC.
  in_document_ = false;
  in_page_ = false;
  const bool has_pages = std::any_of(pages_.begin(), pages_.end(), [](const Page& page) { return !page.empty(); });
  if (!has_pages) return Status::failure("El documento \"" + document_name_ + std::string("\" no tiene páginas"_ansi));
  auto published =
      publish_document(setup_.folder, document_name_, [this](OutputFile& file) { return write_document(file); });
  // Pages are dropped whether or not publishing succeeded; document_path_ is set only on success.
  pages_.clear();
  if (!published) return published.status();
  document_path_ = published.value();
  if (preview_) show_document();
  return {};
}

void PdfPrint::show_document() const {
  const std::string path = absolute_path(document_path_);
  std::string told = "Se ha creado el archivo;" + path;
  if (desktop_opener_available(setup_.opener)) {
    const Status opened = open_with_associated_program(path, setup_.opener);
    // When the file opens, nothing is shown. Otherwise the alert gives the path, plus the opener's
    // error when an open was tried.
    if (opened) return;
    told += ";" + opened.error();
  }
  (void)alert(to_oem(told));
}

void PdfPrint::NORMALDOS() {
  characters_per_line_ = kNormalCharactersPerLine;
  in_document_ = false;
  in_page_ = false;
  pages_.clear();
}

void PdfPrint::RELEASE() {
  NORMALDOS();
  released_ = true;
  // The reason is kept only if no earlier failure was recorded.
  fail(std::string("El trabajo de impresión fue liberado"_ansi));
}

}  // namespace platform
