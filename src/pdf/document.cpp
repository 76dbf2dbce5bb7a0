#include "pdf/document.h"

#include <cmath>
#include <fstream>
#include <memory>

#include "pdf/header.h"
#include "pdf/output.h"
#include "pdf/page_setup.h"
#include "pdf/page_writer.h"

namespace pdf {

namespace {

// Everything PDFOPEN sets, with the time source kept: it belongs to the caller.
void reset(AREPORT& report) {
  TimeSource clock = std::move(report.clock);
  report = AREPORT();
  if (clock) report.clock = std::move(clock);
}

// The record open on its output, the document's first line written.
void begin_document(AREPORT& report, DocumentOutput output, double columns, bool reserved) {
  report.output = std::move(output);
  report.columns = std::isfinite(columns) && columns > 0 ? columns : 200;
  report.reserved = reserved;
  report.open = true;
  write_line(report, "%PDF-1.3");
}

}  // namespace

std::optional<std::string> PDFOPEN(AREPORT& report, const std::filesystem::path& file,
                                   double columns, bool reserved,
                                   const std::filesystem::path& metrics) {
  reset(report);
  // The widths are read before the file is touched, so that a missing metrics file leaves
  // an existing document as it was.
  if (auto error = report.font_widths.load(metrics)) return error;
  auto stream = std::make_shared<std::ofstream>(file, std::ios::binary | std::ios::trunc);
  if (!stream->is_open()) {
    reset(report);
    return "No se pudo crear el archivo " + file.string();
  }
  // The stream closes when the record lets go of its output (PDFCLOSE).
  begin_document(report, [stream](std::string_view bytes) {
    stream->write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }, columns, reserved);
  return std::nullopt;
}

std::optional<std::string> open_document(AREPORT& report, DocumentOutput output, double columns, bool reserved,
                                          const std::filesystem::path& metrics) {
  reset(report);
  if (auto error = report.font_widths.load(metrics)) return error;
  begin_document(report, std::move(output), columns, reserved);
  return std::nullopt;
}

void PDFNEWPAGE(AREPORT& report, std::optional<std::string> page_size,
                std::optional<std::string> orientation, std::optional<double> lines_per_inch,
                std::optional<std::string> family, std::optional<int> style,
                std::optional<double> size) {
  if (!report.open) return;
  // A page with nothing on it is not written: the new page takes its place.
  if (!report.content.empty() || !report.page_images.empty()) finish_page(report);
  std::string current_family(kFamilyNames[family_of(report.font)]);
  int current_style = style_of(report.font);
  double current_size = report.font_size;
  report.page_fonts.clear();
  report.page_images.clear();
  ++report.page_number;
  PDFPAGESIZE(report, page_size.value_or(report.page_size));
  PDFPAGEORIENT(report, orientation.value_or(report.orientation));
  PDFSETLPI(report, lines_per_inch.value_or(report.lines_per_inch));
  select_font(report, font_index(family.value_or(current_family), style.value_or(current_style)),
              size.value_or(current_size));
  PDFDRAWHEADER(report);
  report.row = 0;
  report.last_font = 0;
  report.last_size = 0;
  report.last_row = full_last_row(report);
}

void PDFCLOSE(AREPORT& report) {
  if (!report.open) return;
  finish_page(report);
  write_document_end(report);
  reset(report);
}

}  // namespace pdf
