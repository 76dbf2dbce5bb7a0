// The PDF listing's page: where each piece of the attendance listing goes on the print class's
// grid. One page per employee, with the day's punches side by side under "Marca01" to
// "Marca07" and the day's totals at the end of the row; a period too long for one page goes on
// over pages that repeat the employee's heading.
//
// Texts go to the print class in Windows-1252: the employee's name and the weekday names are
// converted from the console's page; what comes from the database goes as stored.
#pragma once

#include <string>
#include <string_view>

#include "attendance/listing/listing_layout.h"
#include "platform/window/pdf_print.h"

namespace attendance {

class PdfListingPage final : public ListingLayout {
 public:
  explicit PdfListingPage(platform::PdfPrint& print) : print_(print) {}

  // A new page (after ending the previous employee's) with rows 0 to 7.
  void heading(const ListingHeading& values) override;
  // Two rows down, in bold.
  void schedule(const std::string& description) override;
  void day_text(platform::Date day, const std::string& text) override;
  void automatic(platform::Date day) override;
  // The day's first punch opens its row; the others follow in the next punch column. Seven
  // columns fit before the totals: an eighth punch and those after it go on a row of their own
  // under the first columns, so that they never cover the totals.
  void punch(const DayPunch& punch) override;
  void totals(const std::string& line) override;
  void punch_error(int moments) override;
  void end_of_day() override;
  // On the next row: "Permiso: " and the description.
  void leave(const std::string& description) override;
  void footer(const PeriodSums& sums, const platform::Oem& name) override;

  // The print class keeps the pages until the document ends: nothing can refuse on the way.
  bool failed() const override { return false; }

 private:
  void draw_heading();
  // Moves `rows` rows down, first going on to a new page when the page has no room for
  // `room` more rows from there.
  void move_down(int rows, int room = 0);
  void put(int column, std::string_view text, bool bold = false);
  void day_row(platform::Date day);
  void close_day();

  platform::PdfPrint& print_;
  ListingHeading heading_;
  int employees_ = 0;
  int row_ = 0;
  int punch_column_ = 0;  // of the day's next punch; 0 before the day's first
};

}  // namespace attendance
