/*
 * Lays an attendance listing out on the print class's page grid, one employee per page. The page
 * keeps its own row_, which move_down advances, starting a new page with the heading redrawn from
 * heading_ whenever the rows plus the room asked for would reach the page's row count. The punches
 * of a day go side by side, seven to a row, with punch_column_ holding the next slot. Each way of
 * ending a day resets it to zero, so the next punch starts a new day row.
 */
#include "attendance/listing/pdf_listing_page.h"

#include "platform/text/trim.h"

namespace attendance {

using namespace platform::literals;

namespace {

constexpr int kTitleCharactersPerLine = 80;
constexpr int kBodyCharactersPerLine = 120;
constexpr int kTodayColumn = 64;
constexpr int kLastHeadingRow = 7;
constexpr int kDateColumn = 4;
constexpr int kTextColumn = 17;
constexpr int kFirstPunchColumn = 17;
constexpr int kPunchSpacing = 10;
constexpr int kPunchColumns = 7;
constexpr int kPunchTimeOffset = 2;
constexpr int kTotalsColumn = 88;
constexpr int kPunchErrorColumn = 89;
constexpr std::size_t kLeaveWidth = 32;
constexpr int kFooterColumn = 87;
constexpr int kFooterRuleWidth = 36;
constexpr int kSumSpacing = 9;
constexpr int kSignatureColumn = 55;
// Five rows between the sums and the signature rule leave room to sign.
constexpr int kSignatureRowsDown = 5;
// The footer's rows: its rule, the sums, the room to sign, the signature's rule and the name.
constexpr int kFooterRows = 2 + kSignatureRowsDown + 1;

std::string underscores(std::size_t width) { return std::string(width, '_'); }

}  // namespace

void PdfListingPage::heading(const ListingHeading& values) {
  heading_ = values;
  // The first employee needs no page ended; the last page is ended by the caller.
  if (employees_++ > 0) print_.ENDPAGE();
  draw_heading();
}

void PdfListingPage::draw_heading() {
  print_.BEGINPAGE();
  // The title row uses 80 characters per line, so its date column 64 is on that coarser grid; the
  // body rows use 120.
  print_.SETCPL(kTitleCharactersPerLine);
  row_ = 0;
  put(0, "LISTADO DIARIO DE ASISTENCIA", true);
  put(kTodayColumn, "Fecha: " + heading_.today.dmy(), true);
  print_.SETCPL(kBodyCharactersPerLine);
  const std::string rule = underscores(kBodyCharactersPerLine);
  const std::string name = platform::trim_right(platform::to_ansi(heading_.name));
  const std::pair<int, std::string> rows[] = {
      {1, rule},
      {2, "Empleado: " + heading_.rut + " " + name},
      {3, "Empresa : " + platform::trim_right(heading_.company)},
      {4, "Periodo: " + heading_.from.dmy() + " - " + heading_.to.dmy()},
      {5, rule},
      {7, rule}};
  for (const auto& [row, text] : rows) print_.PRINTDATA(row, 0, text);
  print_.PRINTDATA(6, 0,
                   "Día  Fecha      Marca01   Marca02   Marca03   Marca04   Marca05   Marca06   Marca07 "
                   "Presencia  Trabajo  Atrasos  H.Extra"_ansi,
                   {}, 0, true);
  // Body rows start below row 7, the heading's last rule.
  row_ = kLastHeadingRow;
}

void PdfListingPage::move_down(int rows, int room) {
  // With a 60-row page, a footer at row 52 asks for 1 row and room 7: 60 reaches the count, so a
  // new page starts and the footer's rule lands on row 8.
  if (row_ + rows + room >= print_.rows_per_page()) {
    print_.ENDPAGE();
    draw_heading();
  }
  row_ += rows;
}

void PdfListingPage::put(int column, std::string_view text, bool bold) {
  print_.PRINTDATA(row_, column, text, {}, 0, bold);
}

void PdfListingPage::schedule(const std::string& description) {
  move_down(2);
  put(0, "Horario ==> " + description, true);
}

void PdfListingPage::day_row(platform::Date day) {
  move_down(1);
  put(0, short_weekday(day));
  put(kDateColumn, day.dmy());
}

void PdfListingPage::day_text(platform::Date day, const std::string& text) {
  day_row(day);
  put(kTextColumn, text);
  // A day with only a text gets no totals or end_of_day call, so it closes itself.
  close_day();
}

void PdfListingPage::automatic(platform::Date day) {
  day_row(day);
  put(kTextColumn, "Automat.");
}

void PdfListingPage::punch(const DayPunch& punch) {
  if (punch_column_ == 0) {
    day_row(punch.moment.date);
    punch_column_ = kFirstPunchColumn;
  } else if (punch_column_ == kFirstPunchColumn + kPunchColumns * kPunchSpacing) {
    move_down(1);
    punch_column_ = kFirstPunchColumn;
  }
  put(punch_column_, std::string(1, punch.type));
  put(punch_column_ + kPunchTimeOffset, punch.moment.time);
  punch_column_ += kPunchSpacing;
}

void PdfListingPage::totals(const std::string& line) {
  put(kTotalsColumn, line);
  close_day();
}

void PdfListingPage::punch_error(int moments) {
  put(kPunchErrorColumn, punch_error_text(moments));
  close_day();
}

void PdfListingPage::end_of_day() { close_day(); }

void PdfListingPage::close_day() { punch_column_ = 0; }

// The leave gets a row of its own, labelled, trimmed and cut to 32 characters.
void PdfListingPage::leave(const std::string& description) {
  move_down(1);
  put(0, "Permiso: " + platform::trim_right(std::string_view(description).substr(0, kLeaveWidth)));
}

void PdfListingPage::footer(const PeriodSums& sums, const platform::Oem& name) {
  // Reserving the footer's remaining rows keeps the rule, sums and signature together on one page.
  move_down(1, kFooterRows - 1);
  put(kFooterColumn, underscores(kFooterRuleWidth));
  move_down(1);
  // A sum of five characters gets a blank in front, so sums of up to 999 hours end in one column.
  for (std::size_t i = 0; i < sums.size(); ++i)
    put(kFooterColumn + kSumSpacing * static_cast<int>(i), sums[i].size() == 5 ? " " + sums[i] : sums[i], true);
  const std::string signature = platform::trim_right(platform::to_ansi(name));
  move_down(kSignatureRowsDown);
  put(kSignatureColumn, underscores(signature.size()));
  move_down(1);
  put(kSignatureColumn, signature, true);
}

}  // namespace attendance
