#include "employees/panel/employee_panel.h"

#include <optional>
#include <vector>

#include "employees/panel/panel_reading.h"
#include "shell/error_report.h"
#include "platform/base/clock.h"
#include "platform/console/console.h"
#include "shell/session.h"

namespace employees {
namespace {

using platform::Oem;
using platform::to_oem;
using namespace platform::literals;

// The schedule line beside the browser's "Horario:" label.
constexpr int kScheduleRow = 22;
constexpr int kScheduleCol = 13;
constexpr int kScheduleWidth = 83;

// The three boxes under the panel's headings, one line per row read.
constexpr int kFirstLine = 25;
constexpr int kLastLine = 30;
struct PanelBox {
  int left;
  int right;
};
constexpr PanelBox kPunchBox{4, 19};
constexpr PanelBox kLeaveBox{23, 61};
constexpr PanelBox kOvertimeBox{64, 95};

constexpr platform::Attr kScheduleColor = "+gr/bg"_color;
constexpr platform::Attr kLineColor = "+bg/bg"_color;

// One line per row read, from the top of the box down.
void show_lines(const PanelBox& box, const std::vector<Oem>& lines) {
  const auto width = static_cast<std::size_t>(box.right - box.left + 1);
  int row = kFirstLine;
  for (auto line = lines.begin(); row <= kLastLine && line != lines.end(); ++row, ++line)
    platform::console().say(row, box.left, line->fit(width), kLineColor);
}

// When the one statement fails, each part is read on its own, so that a failure shows as it
// always did: only the failing box empty, and the schedule's look-up reporting its own.
void show_contents(const CurrentEmployee& employee) {
  auto& server = shell::session().OSERVER;
  const platform::Date today = platform::clock().today();
  std::optional<PanelContents> read = read_panel(server, employee, today);
  const PanelContents contents = read ? std::move(*read) : read_panel_parts(server, shell::alert_errors(), employee, today);
  platform::console().say(kScheduleRow, kScheduleCol, to_oem(contents.schedule).substr(0, kScheduleWidth),
                          kScheduleColor);
  show_lines(kPunchBox, contents.punches);
  show_lines(kLeaveBox, contents.leaves);
  show_lines(kOvertimeBox, contents.overtime);
}

}  // namespace

void VERDATOS(const CurrentEmployee& employee) {
  auto& con = platform::console();
  const platform::Cursor cursor = con.screen().cursor();

  con.clear(kScheduleRow, kScheduleCol, kScheduleRow, kScheduleCol + kScheduleWidth - 1);
  for (const PanelBox& box : {kPunchBox, kLeaveBox, kOvertimeBox}) con.clear(kFirstLine, box.left, kLastLine, box.right);
  // An empty list has no employee to show: the panel stays blank.
  if (!employee.empty()) show_contents(employee);

  con.screen().cursor() = cursor;
}

std::string DTOC2(const platform::Date& date) { return date.dmy_short(); }

}  // namespace employees
