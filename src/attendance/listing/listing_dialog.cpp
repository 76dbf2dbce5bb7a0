/*
 * Asks on the console for a listing's period and for where its report goes. The period form draws
 * a titled box with two date fields checked as they are left, and repeats the read until both
 * dates are acceptable or reading ends; ending yields no period. The output choice offers five
 * destinations through the shell's chooser.
 */
#include "attendance/listing/listing_dialog.h"

#include "platform/console/console.h"
#include "platform/widgets/form.h"
#include "shell/dialogs.h"

namespace attendance {

using namespace platform::literals;

namespace {

constexpr int kFormRow = 12;
constexpr int kFromLabelColumn = 42;
constexpr int kDateWidth = 10;
// A label's field starts one column after it; the second label three columns after the first field.
constexpr int kFromFieldColumn = kFromLabelColumn + 6 + 1;
// Worked through: the from field starts at 42 + 7 = 49, the to label at 49 + 10 + 3 = 62, and the
// to field at 62 + 7 = 69.
constexpr int kToLabelColumn = kFromFieldColumn + kDateWidth + 3;
constexpr int kToFieldColumn = kToLabelColumn + 6 + 1;

bool acceptable(const ListingPeriod& period) { return !period.from.empty() && period.to >= period.from; }

}  // namespace

std::optional<ListingPeriod> ask_listing_period(bool individual, const ListingPeriod& proposed) {
  auto& con = platform::console();
  shell::BOX(10, 40, 14, 80);
  con.say(10, 41, individual ? "< Listado individual >"_oem : "< Listado grupal >"_oem, "+gr/n"_color);
  con.say(kFormRow, kFromLabelColumn, "Desde:"_oem);
  con.say(kFormRow, kToLabelColumn, "Hasta:"_oem);

  // Edits a copy, so the proposed period is left untouched when no period is returned.
  ListingPeriod period = proposed;
  platform::Form form;
  form.add(kFormRow, kFromFieldColumn, "DDESDE", period.from).valid([&period] { return !period.from.empty(); });
  form.add(kFormRow, kToFieldColumn, "DHASTA", period.to).valid([&period] { return period.to >= period.from; });

  // The cursor is shown only while the form reads, then hidden again.
  con.set_cursor_shape(platform::CursorShape::kNormal);
  bool read = form.read();
  // Leaving the first field with PgDn skips the second one's check: ask again until both hold.
  while (read && !acceptable(period)) read = form.read();
  con.set_cursor_shape(platform::CursorShape::kHidden);
  if (!read) return std::nullopt;
  return period;
}

std::optional<shell::ReportOutput> choose_listing_output() {
  using shell::ReportOutput;
  return shell::choose_report_output({{" Ver por pantalla "_oem, ReportOutput::kScreen},
                                      {" Imprimir en LPT1 "_oem, ReportOutput::kPrinter1},
                                      {" Imprimir en LPT2 "_oem, ReportOutput::kPrinter2},
                                      {" Enviar a archivo "_oem, ReportOutput::kTextFile},
                                      {" Enviar a MS-Word "_oem, ReportOutput::kWordFile}});
}

}  // namespace attendance
