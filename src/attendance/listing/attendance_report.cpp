/*
 * Writes the attendance report employee by employee, for the request's RUT or for the user's
 * sections. write_listing walks the employees in order, starts the evaluator on each new group and
 * reads that group's heading names once. Each employee is then written by an EmployeeListing:
 * heading, days with leave, and a footer with running sums. A false result stops the whole report,
 * while a failed punch statement only ends that employee's days.
 */
#include "attendance/listing/attendance_report.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <variant>
#include <vector>

#include "attendance/listing/company_name.h"
#include "attendance/listing/listing_employees.h"
#include "attendance/listing/listing_printer.h"
#include "attendance/listing/period_sums.h"
#include "platform/base/clock.h"
#include "platform/text/trim.h"

namespace attendance {

namespace {

constexpr const char* kNoPunchesText = "-> No se encuentran marcas -";

// One employee's part of the report: heading, days and footer.
class EmployeeListing {
 public:
  EmployeeListing(ListingLayout& out, DayEvaluator& evaluator, const Employee& employee)
      : out_(out), evaluator_(evaluator), employee_(employee), sums_(evaluator) {}

  // False when the listing must end here (a leave statement failed or the printer refused).
  bool write(const ListingHeading& heading) {
    // The period is begun before any day is evaluated, and the footer comes after the days so it
    // prints the sums they added.
    out_.heading(heading);
    evaluator_.begin_period(employee_, heading.from, heading.to);
    if (!write_days(heading.from, heading.to)) return false;
    out_.footer(sums_.printed(), heading.name);
    return !out_.failed();
  }

 private:
  bool write_days(platform::Date from, platform::Date to) {
    // With either date empty no day is written, yet true lets the footer still print.
    if (from.empty() || to.empty()) return true;
    // Both ends are included: from the 1st to the 3rd writes three days, each followed by its
    // leave row when there is one.
    for (platform::Date day = from; day <= to; day = day + 1) {
      // A failed punch statement leaves the remaining days out; the footer still follows.
      if (!write_day(day, evaluator_.evaluate(employee_, day))) return true;
      const DayLeave leave = evaluator_.leave(employee_, day);
      // Unlike a failed punch statement, a failed leave statement ends the whole listing.
      if (leave.failed) return false;
      if (leave.description) out_.leave(*leave.description);
      if (out_.failed()) return false;
    }
    return true;
  }

  // False when the day's punches could not be read.
  bool write_day(platform::Date day, const DayResult& result) {
    // A day without a schedule carries text instead, which is printed alone and counts as read.
    const auto* schedule = std::get_if<DaySchedule>(&result.schedule);
    if (schedule == nullptr) {
      out_.day_text(day, std::get<std::string>(result.schedule));
      return true;
    }
    // A schedule is printed only when it differs from the previous day's; last_description_ starts
    // empty, so an employee's first non-empty schedule prints.
    if (schedule->description != last_description_) {
      out_.schedule(schedule->description);
      last_description_ = schedule->description;
    }
    if (schedule->automatic) out_.automatic(day);
    // The schedule lines come before this check, so a day whose punches failed still shows them
    // but no punches.
    if (result.outcome == DayOutcome::kPunchQueryFailed) return false;
    for (const DayPunch& punch : result.punches) out_.punch(punch);
    switch (result.outcome) {
      case DayOutcome::kNoPunches: out_.day_text(day, kNoPunchesText); break;
      case DayOutcome::kEvaluated:
        out_.totals(result.totals.line);
        sums_.add(result.totals);
        break;
      case DayOutcome::kPunchError: out_.punch_error(result.moment_count); break;
      // A failed totals statement was shown already: the punches stand without totals.
      default: out_.end_of_day(); break;
    }
    return true;
  }

  ListingLayout& out_;
  DayEvaluator& evaluator_;
  const Employee& employee_;
  RunningSums sums_;
  std::string last_description_;
};

// The heading of an employee: the names read with his group, or, when they are not there, the
// employee's own statements, which report a failure.
ListingHeading listing_heading(const Employee& employee, const std::optional<std::map<std::string, HeadingNames>>& names,
                               const ListingRequest& request, platform::Date today, db::Server& server,
                               const shell::ErrorReport& report) {
  // Names read with the group are used only when they hold this RUT; otherwise two statements
  // fetch the name and company.
  if (names) {
    if (const auto found = names->find(employee.rut); found != names->end())
      return {employee.rut, found->second.name, found->second.company, request.from, request.to, today};
  }
  return {employee.rut, listed_employee_name(server, employee.rut, report), NOMBRE_EMPRESA(server, employee.rut),
          request.from, request.to, today};
}

}  // namespace

std::optional<std::vector<Employee>> listed_employees(const ListingRequest& request, db::Server& server,
                                                      const shell::ErrorReport& report) {
  // A RUT that is blank once trimmed selects the group listing; any other gives just that employee
  // with the request's code.
  if (!platform::trim(request.rut).empty()) return std::vector<Employee>{{request.rut, request.employee_code}};
  return group_listing_employees(server, request.user, request.section, report);
}

bool write_listing(ListingLayout& out, const std::vector<Employee>& employees, const ListingRequest& request,
                   DayEvaluator& evaluator, db::Server& server, const shell::ErrorReport& report) {
  const platform::Date today = platform::clock().today();
  std::optional<std::map<std::string, HeadingNames>> names;
  for (std::size_t n = 0; n < employees.size(); ++n) {
    const Employee& employee = employees[n];
    // When group_starting_at gives a non-empty group here, the evaluator begins it and its heading
    // names are read; otherwise the names read last stay in use.
    if (const auto group = group_starting_at(evaluator, employees, n, request.from, request.to); !group.empty()) {
      evaluator.begin_group(group, request.from, request.to);
      names = heading_names(server, group);
    }
    const ListingHeading heading = listing_heading(employee, names, request, today, server, report);
    if (!EmployeeListing(out, evaluator, employee).write(heading)) return false;
  }
  return true;
}

bool write_attendance_report(platform::Printer& printer, const ListingRequest& request, DayEvaluator& evaluator,
                             db::Server& server, const shell::ErrorReport& report) {
  const auto employees = listed_employees(request, server, report);
  if (!employees) return false;
  ListingPrinter out(printer);
  return write_listing(out, *employees, request, evaluator, server, report);
}

}  // namespace attendance
