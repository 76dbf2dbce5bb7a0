/*
 * Draws a box of ten labelled prompts and reads five dates into text fields 30 wide, then five day
 * counts of up to three digits. Every field must be filled in. After "Generar comprobante" is
 * confirmed, the values are handed to PDF_VACACIONES together with the employee's name, the rut
 * joined to its digit, and the company name.
 */
#include "leaves/assignments/certificate_form.h"

#include <array>

#include "attendance/listing/company_name.h"
#include "platform/console/console.h"
#include "platform/console/screen_keeper.h"
#include "platform/widgets/form.h"
#include "shell/dialogs.h"

namespace leaves {

using platform::Oem;
using namespace platform::literals;

namespace {

// The box's corners. The labels start at kLabelCol, one column inside the left edge.
constexpr int kTop = 20, kLeft = 50, kBottom = 34, kRight = 97;
constexpr int kLabelCol = 51;
constexpr std::size_t kDateWidth = 30;
constexpr std::size_t kDaysWidth = 3;

struct Prompt {
  int row;
  std::string_view label;  // UTF-8 source text
};

// The five dates, then the five day counts, in the order the certificate takes them.
constexpr std::array<Prompt, 10> kPrompts = {{{21, "Fecha Emisión:"},
                                              {23, "Periodo Desde:"},
                                              {24, "        Hasta:"},
                                              {26, "Feriado Desde:"},
                                              {27, "        Hasta:"},
                                              {29, "Días Habiles          :"},
                                              {30, "Vacaciones progresivas:"},
                                              {31, "Domingos e Inhabiles  :"},
                                              {32, "Feriado Fraccionado   :"},
                                              {33, "Saldo Pendiente       :"}}};
// The first kDates prompts are the dates. The rest are day counts, limited to three digits by the
// picture "999".
constexpr std::size_t kDates = 5;

void draw_frame() {
  auto& con = platform::console();
  shell::BOX(kTop, kLeft, kBottom, kRight, "bg/n");
  // Separator lines on the blank rows between the prompt groups, which sit on rows 21, 23–24,
  // 26–27 and 29–33.
  for (int row : {22, 25, 28}) shell::DISPLINEA(row, kLeft, kRight, "bg/n");
  for (const Prompt& prompt : kPrompts) con.say(prompt.row, kLabelCol, platform::utf8_to_oem(prompt.label));
}

// Dates stay in the console's page. Day counts are converted to ANSI text. The positions must
// follow the order of kPrompts.
VacationCertificate certificate_of(const std::array<Oem, 10>& values, const std::string& rut,
                                   const std::string& digit, const Oem& name) {
  const auto text = [&values](std::size_t i) { return platform::to_ansi(values[i]); };
  return {name,         rut + "-" + digit, attendance::NOMBRE_EMPRESA(rut), values[0], values[1], values[2],
          values[3],    values[4],         text(5),                          text(6),   text(7),   text(8),
          text(9)};
}

}  // namespace

void certificate_form(const std::string& rut, const std::string& digit, const Oem& name,
                      const CertificateSetup& setup) {
  platform::ScreenKeeper keeper;
  platform::console().set_colors("w/n,+w/bg,,,+bg/n");
  draw_frame();
  std::array<Oem, 10> values;
  platform::Form form;
  for (std::size_t i = 0; i < kPrompts.size(); ++i) {
    const bool date = i < kDates;
    values[i] = Oem::blanks(date ? kDateWidth : kDaysWidth);
    // The width is measured after conversion to the console page, where an accented letter takes
    // one byte. For example, "Fecha Emisión:" is 14 characters, which puts its field at column 51
    // + 14 + 1 = 66.
    const int col = kLabelCol + static_cast<int>(platform::utf8_to_oem(kPrompts[i].label).size()) + 1;
    Oem& value = values[i];
    // Fields are named c0 to c9. The validation lambda holds a reference into `values`, which
    // stays in place for as long as the form is read.
    form.add(kPrompts[i].row, col, "c" + std::to_string(i), value, date ? platform::Picture() : "999")
        .valid([&value] { return !value.trimmed().empty(); });
  }
  form.show();
  // Escape, or declining the confirmation, leaves without making anything.
  if (!form.read() || !shell::CONFIRMA("Generar comprobante")) return;
  PDF_VACACIONES(certificate_of(values, rut, digit, name), setup);
}

}  // namespace leaves
