/*
 * Draws the vacation certificate onto a PDF page. draw_certificate calls the heading, statement,
 * detail, signature and note parts in that order, and each part places black text with say at
 * fixed top and left positions. The font is state of the report, so each part sets the face it
 * needs before its texts, and the order of calls decides which face an unset text gets. Values
 * typed on the form are trimmed and converted from the console's page before drawing, while the
 * day counts and company name are drawn as given.
 */
#include "leaves/certificate_page.h"

#include <cmath>

#include "pdf/pdf.h"
#include "platform/text/picture.h"
#include "platform/text/trim.h"

namespace leaves {
namespace {
using namespace platform::literals;

// Every text is black: the writer's colour prefix (253) followed by red, green and blue.
constexpr std::string_view kBlack("\xFD\0\0\0", 4);

// Texts typed on the form: without surrounding blanks, in the document's page.
std::string typed(const platform::Oem& text) {
  return platform::to_ansi(text.trimmed());
}

// The number a text starts with (blanks before it allowed), 0 when it starts with none.
double leading_number(std::string_view text) {
  // Reads an optional sign, then digits, then an optional fraction, and stops at the first other
  // character. For example, " 12.5 días" gives 12.5, "-3" gives -3, and "abc" or empty text gives
  // 0.
  const std::string trimmed = platform::trim(text);
  std::size_t i = 0;
  const bool negative = i < trimmed.size() && trimmed[i] == '-';
  if (negative || (i < trimmed.size() && trimmed[i] == '+')) ++i;
  double value = 0;
  for (; i < trimmed.size() && trimmed[i] >= '0' && trimmed[i] <= '9'; ++i) value = value * 10 + (trimmed[i] - '0');
  // Each fraction digit is worth a tenth of the one before: for "0.25" the scale goes 0.1 then
  // 0.01, giving 0.2 + 0.05.
  if (i < trimmed.size() && trimmed[i] == '.') {
    double scale = 0.1;
    for (++i; i < trimmed.size() && trimmed[i] >= '0' && trimmed[i] <= '9'; ++i, scale /= 10)
      value += (trimmed[i] - '0') * scale;
  }
  return negative ? -value : value;
}

void say(pdf::AREPORT& report, double top, double left, double width, std::string_view text) {
  // Every text is drawn with the same trailing settings and the black colour, so only the
  // position, width and text vary between calls.
  pdf::PDFTEXT(report, text, top, left, width, 0, 1, "M", kBlack);
}

void draw_heading(pdf::AREPORT& report, const VacationCertificate& c) {
  // The date line is size 12 and the title style 3 size 16. The period lines go back to style 0
  // size 14, which draw_statement's first lines use without setting it again.
  pdf::PDFSETFONT(report, "Times", 0, 12);
  say(report, 15, 120, 200, "SANTIAGO, " + typed(c.issue_date));
  pdf::PDFSETFONT(report, "Times", 3, 16);
  say(report, 43, 60, 150, "COMPROBANTE DE FERIADO");
  pdf::PDFSETFONT(report, "Times", 0, 14);
  say(report, 59, 25, 150, "PERIODO: " + typed(c.period_from));
  say(report, 60, 49, 150, typed(c.period_to));
}

void draw_statement(pdf::AREPORT& report, const VacationCertificate& c) {
  say(report, 77, 35, 150, "En cumplimiento a las disposiciones legales vigentes se deja constancia");
  say(report, 82, 25, 150, "que a contar de las fechas que se indican, el trabajador:");
  say(report, 95, 25, 150, "Don(ña):  "_ansi);
  // The name and the RUT are drawn in style 1, and style 0 is set back after each so the
  // surrounding words keep it.
  pdf::PDFSETFONT(report, "Times", 1, 14);
  say(report, 95, 45, 150, typed(c.employee_name));
  pdf::PDFSETFONT(report, "Times", 0, 14);
  say(report, 95, 135, 150, "RUT: ");
  pdf::PDFSETFONT(report, "Times", 1, 14);
  say(report, 95, 150, 150, formatted_rut(c.rut));
  pdf::PDFSETFONT(report, "Times", 0, 14);
  // The word from share_taken is spliced into the sentence: a pending balance of "0" gives "hará
  // uso de saldo", while "5" gives "hará uso de parte".
  say(report, 108, 25, 230,
      std::string("hará uso de "_ansi) + std::string(share_taken(c.pending_balance)) +
          std::string(" de su Feriado Anual con remuneración"_ansi));
  say(report, 108, 140, 230, "íntegra"_ansi);
  say(report, 108, 155, 230, "de acuerdo al");
  say(report, 113, 25, 150, "siguiente detalle:");
  say(report, 126, 25, 150, "DESCANSO EFECTIVO ENTRE LAS FECHAS QUE SE INDICAN:");
  say(report, 135, 25, 150, "DESDE EL " + typed(c.leave_from));
  say(report, 137, 25, 150, "HASTA EL " + typed(c.leave_to));
  say(report, 150, 25, 150, "Total " + c.working_days + std::string(" días"_ansi));
  say(report, 150, 52, 150, "hábiles"_ansi);
}

void draw_detail(pdf::AREPORT& report, const VacationCertificate& c) {
  say(report, 170, 25, 150, "DETALLE DEL FERIADO");
  say(report, 170, 100, 150, "DIAS");
  say(report, 170, 125, 150, "NOMBRE Y FIRMA EMPRESA");
  pdf::PDFBOX(report, 175, 25, 175, 192, 0.1, 0, "M");
  struct Row {
    double top;
    std::string_view label;
    const std::string& days;
  };
  // Each row pairs a label with a reference to the certificate's own text, so the array lives only
  // as long as c. The two loops draw every label at column 25 and every count at column 105.
  const Row rows[] = {{180, "DIAS HABILES", c.working_days},
                      {185, "VACACIONES PROGRES.", c.progressive_days},
                      {190, "DOMINGOS E INHABILES", c.non_working_days},
                      {193, "FERIADO FRACCIONADO", c.split_days},
                      {196, "SALDO PENDIENTE", c.pending_balance}};
  for (const Row& row : rows) say(report, row.top, 25, 150, row.label);
  for (const Row& row : rows) say(report, row.top, 105, 150, row.days);
}

void draw_signatures(pdf::AREPORT& report, const VacationCertificate& c) {
  pdf::PDFSETFONT(report, "Times", 1, 14);
  say(report, 190, 125, 150, c.company_name);
  say(report, 196, 125, 150, "FIRMA DEL TRABAJADOR");
  pdf::PDFSETFONT(report, "Times", 0, 14);
  pdf::PDFBOX(report, 200, 125, 200, 190, 0.1, 0, "M");
}

void draw_note(pdf::AREPORT& report) {
  say(report, 230, 25, 200, "NOTA:  Se deja constancia que el cálculo"_ansi);
  say(report, 230, 108, 200, "del feriado se ha hecho de conformidad");
  say(report, 235, 25, 200, "a lo dispuesto en el Capítulo VIII, \"Del Feriado Anual y de los Permisos, del"_ansi);
  say(report, 238, 25, 200, "Capitulo I del Código"_ansi);
  say(report, 238, 70, 200, "del trabajo\".");
}

}  // namespace

std::string formatted_rut(std::string_view rut) {
  // The cut falls before the last two characters, the dash and check digit, so "12345678-9" splits
  // into "12345678" and "-9". A text shorter than two characters becomes the suffix whole, and the
  // number part is empty.
  const std::size_t cut = rut.size() >= 2 ? rut.size() - 2 : 0;
  // Rounding drops any fraction the number part carried. The picture then groups the digits, and
  // trimming removes the padding its fixed width leaves.
  const double number = std::round(leading_number(rut.substr(0, cut)));
  const std::string grouped = platform::trim(platform::Picture("@E 9,999,999,999").format(number).str());
  return grouped + std::string(rut.substr(cut));
}

std::string_view share_taken(std::string_view pending_balance) {
  // Any balance that reads as zero, including text that starts with no number, counts as taking
  // the whole remaining holiday.
  return leading_number(pending_balance) == 0 ? "saldo" : "parte";
}

void draw_certificate(pdf::AREPORT& report, const VacationCertificate& certificate) {
  draw_heading(report, certificate);
  draw_statement(report, certificate);
  draw_detail(report, certificate);
  draw_signatures(report, certificate);
  // draw_note sets no font, so it uses style 0 size 14, which draw_signatures restores last.
  draw_note(report);
}

}  // namespace leaves
