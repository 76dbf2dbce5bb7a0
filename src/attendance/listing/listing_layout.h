// What an attendance listing's page does with each piece the listing hands it, one employee
// after the other: the text report places them on printer rows and columns, the PDF listing on
// the print class's grid. The flow of employees, days, sums and failures is the same for both.
#pragma once

#include <array>
#include <string>

#include "attendance/day/day_evaluation.h"
#include "platform/base/date.h"
#include "platform/text/codepage.h"

namespace attendance {

// The four period sums: presence, work, lateness, overtime; blank when a sum failed.
using PeriodSums = std::array<std::string, 4>;

// The weekday as listings show it: "Dom", "Lun", ... "Mié", ... "Sáb" (Windows-1252).
inline std::string short_weekday(platform::Date day) { return platform::day_name(day).substr(0, 3); }

// What a listing prints for a day whose punches do not make four moments.
inline std::string punch_error_text(int moments) {
  return "Error en marcaje (" + std::to_string(moments) + " marcas)";
}

struct ListingHeading {
  std::string rut;
  platform::Oem name;    // as listed (padded or not)
  std::string company;   // Windows-1252, as stored
  platform::Date from, to, today;
};

class ListingLayout {
 public:
  virtual ~ListingLayout() = default;

  // The top of an employee's part.
  virtual void heading(const ListingHeading& values) = 0;
  // A schedule description other than the last printed one.
  virtual void schedule(const std::string& description) = 0;
  // A day's row with a text where the day's observations start: the lookup's text, no punches.
  virtual void day_text(platform::Date day, const std::string& text) = 0;
  // The row of a day of automatic punching.
  virtual void automatic(platform::Date day) = 0;
  // Each stored punch of the day, in order.
  virtual void punch(const DayPunch& punch) = 0;
  // One of these ends a day that had punches or automatic slots: its totals line, its punch
  // error, or nothing (totals that could not be computed).
  virtual void totals(const std::string& line) = 0;
  virtual void punch_error(int moments) = 0;
  virtual void end_of_day() = 0;
  // The leave that covers the day, after the day.
  virtual void leave(const std::string& description) = 0;
  // The period's sums and the signature line.
  virtual void footer(const PeriodSums& sums, const platform::Oem& name) = 0;

  // Whether the output refused what it was given (the listing then ends).
  virtual bool failed() const = 0;
};

}  // namespace attendance
