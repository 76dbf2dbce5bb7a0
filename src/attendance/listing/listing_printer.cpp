/*
 * Places each piece of an attendance listing on the text printer's rows and columns. Most pieces
 * are placed relative to the printer's current row: day rows go one row down, totals, punch errors
 * and leaves stay on the current row, and end_of_day moves to the start of the next row. Every
 * write goes through put, which stops writing once the printer refuses a move or a write, so
 * failed_ stays set for the rest of the listing.
 */
#include "attendance/listing/listing_printer.h"

#include <algorithm>

#include "platform/text/trim.h"

namespace attendance {

using platform::Oem;
using platform::to_oem;
using namespace platform::literals;

namespace {

constexpr int kRuleWidth = 96;
constexpr int kDateColumn = 4;
constexpr int kManualMarkColumn = 15;
constexpr int kTextColumn = 17;
constexpr int kPunchTimeColumn = 19;
constexpr int kTotalsColumn = 30;
constexpr int kPeriodColumn = 64;
// The visible line begins after the printer setup, so the date lands in column 72 of the paper.
constexpr int kTodayColumn = 79;
constexpr int kFooterRuleColumn = 26;
constexpr int kFooterRuleWidth = 36;
constexpr int kFirstSumColumn = 29;
constexpr int kSumSpacing = 9;
constexpr int kSignatureColumn = 40;
// Five rows between the sums and the signature rule leave room to sign.
constexpr int kSignatureRowsDown = 5;
constexpr std::size_t kLeaveWidth = 32;
constexpr std::string_view kCompanyLabel = "Empresa : ";
// The company name stops one blank before the period, so the two never run into each other.
constexpr std::size_t kCompanyWidth = kPeriodColumn - kCompanyLabel.size() - 1;

std::string rule(std::size_t width) { return platform::printed_rule(width); }

Oem weekday(platform::Date day) { return to_oem(short_weekday(day)); }

}  // namespace

// The first refusal sticks, so every later call does nothing; empty text only moves the printer.
void ListingPrinter::put(int row, int col, std::string_view bytes) {
  if (failed_) return;
  failed_ = !printer_.move_to(row, col) || (!bytes.empty() && !printer_.write(bytes));
}

void ListingPrinter::heading(const ListingHeading& values) {
  put(0, 0, std::string(platform::kPrinterSetup) + "LISTADO DIARIO DE ASISTENCIA");
  put(0, kTodayColumn, "Fecha: " + values.today.dmy());
  put(1, 0, rule(kRuleWidth));
  put(2, 0, "Empleado: " + values.rut + " " + platform::trim_right(values.name.str()));
  // The company is cut before conversion so it ends one blank short of the period: 64 minus the
  // ten-character label minus one leaves 53 bytes.
  const std::string company = platform::trim_right(values.company).substr(0, kCompanyWidth);
  put(3, 0, std::string(kCompanyLabel) + to_oem(company).str());
  put(3, kPeriodColumn, "Periodo: " + values.from.dmy() + " - " + values.to.dmy());
  put(4, 0, rule(kRuleWidth));
  put(5, 0, "Día  Fecha       Marcaje  Presencia  Trabajo  Atrasos  H.Extra  Observaciones..................."_oem);
  put(6, 0, rule(kRuleWidth));
}

void ListingPrinter::schedule(const std::string& description) {
  // Two rows down leaves one blank row between the days and the schedule line.
  put(printer_.row() + 2, 0, "Horario ==> "_oem + to_oem(description));
}

void ListingPrinter::day_row(platform::Date day) {
  // Every day row, including the row of each punch, starts one row below the current one with the
  // weekday and the date.
  const int row = next_row();
  put(row, 0, weekday(day));
  put(row, kDateColumn, day.dmy());
}

void ListingPrinter::day_text(platform::Date day, const std::string& text) {
  day_row(day);
  put(printer_.row(), kTextColumn, to_oem(text));
}

void ListingPrinter::automatic(platform::Date day) {
  day_row(day);
  put(printer_.row(), kTextColumn, "Automat.");
}

void ListingPrinter::punch(const DayPunch& punch) {
  day_row(punch.moment.date);
  const int row = printer_.row();
  // A punch that is not original is marked with an asterisk two columns before its type.
  if (!punch.original) put(row, kManualMarkColumn, "*");
  put(row, kTextColumn, std::string(1, punch.type));
  put(row, kPunchTimeColumn, punch.moment.time);
}

void ListingPrinter::totals(const std::string& line) {
  put(printer_.row(), kTotalsColumn, to_oem(line));
  end_of_day();
}

void ListingPrinter::punch_error(int moments) {
  // The error text goes two columns after whatever was written last on the row, here the last
  // punch's time.
  put(printer_.row(), printer_.column() + 2, punch_error_text(moments));
  end_of_day();
}

void ListingPrinter::end_of_day() { put(next_row(), 0, std::string_view()); }

void ListingPrinter::leave(const std::string& description) {
  // At most 32 characters with trailing blanks removed; a leave that is blank after trimming
  // prints nothing.
  const std::string shown = platform::trim_right(std::string_view(description).substr(0, kLeaveWidth));
  if (shown.empty()) return;
  put(printer_.row(), printer_.column() + 2, to_oem(shown));
}

void ListingPrinter::footer(const PeriodSums& sums, const Oem& name) {
  const int rule_row = next_row();
  put(rule_row, kFooterRuleColumn, rule(kFooterRuleWidth));
  // A sum of five characters gets a blank in front, so sums of up to 999 hours end in one column.
  for (std::size_t i = 0; i < sums.size(); ++i)
    put(rule_row + 1, kFirstSumColumn + kSumSpacing * static_cast<int>(i), sums[i].size() == 5 ? " " + sums[i] : sums[i]);
  // Without a name there is neither a signature rule nor a signature line.
  const Oem signature = name.trimmed();
  if (signature.empty()) return;
  // The sums sit one row under the rule, and the signature rule five rows below the sums, as wide
  // as the trimmed name.
  const int signature_row = rule_row + 1 + kSignatureRowsDown;
  put(signature_row, kSignatureColumn, rule(signature.size()));
  put(signature_row + 1, kSignatureColumn, signature);
}

}  // namespace attendance
