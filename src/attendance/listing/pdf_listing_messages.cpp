/*
 * Holds the failures an evaluator reports and shows them once each call of the wrapping evaluator
 * returns. PendingErrors gathers the texts through the report it hands out, and every
 * MessagingDayEvaluator method forwards to the inner evaluator and then calls show, which takes
 * and clears the gathered texts. The texts of one call are thus shown right after it and never
 * mixed with those of the next.
 */
#include "attendance/listing/pdf_listing_messages.h"

#include <utility>

#include "platform/text/codepage.h"
#include "platform/widgets/info_box.h"

namespace attendance {

shell::ErrorReport PendingErrors::report() {
  // The lambda holds `this`, so the PendingErrors must outlive every evaluator made with this
  // report.
  return [this](const std::string& server_error) { errors_.push_back(server_error); };
}

std::vector<std::string> PendingErrors::take() { return std::exchange(errors_, {}); }

void MessagingDayEvaluator::show(bool punches_failed) {
  std::vector<std::string> errors = pending_.take();
  std::string punch_failure;
  // The punch statement's failure is taken to be the last one reported; the earlier ones go to the
  // alerts first, and it goes to the message box after them.
  if (punches_failed && !errors.empty()) {
    punch_failure = errors.back();
    errors.pop_back();
  }
  const shell::ErrorReport alert = shell::alert_errors();
  for (const std::string& error : errors) alert(error);
  // When the punches failed and nothing was pending, the box shows "Error: " alone.
  if (punches_failed) platform::info_box(platform::to_oem("Error: " + punch_failure));
}

void MessagingDayEvaluator::begin_group(std::span<const Employee> employees, platform::Date from, platform::Date to) {
  inner_.begin_group(employees, from, to);
  show(false);
}

void MessagingDayEvaluator::begin_period(const Employee& employee, platform::Date from, platform::Date to) {
  inner_.begin_period(employee, from, to);
  show(false);
}

DayResult MessagingDayEvaluator::evaluate(const Employee& employee, platform::Date day) {
  DayResult result = inner_.evaluate(employee, day);
  show(result.outcome == DayOutcome::kPunchQueryFailed);
  return result;
}

DayLeave MessagingDayEvaluator::leave(const Employee& employee, platform::Date day) {
  DayLeave leave = inner_.leave(employee, day);
  show(false);
  return leave;
}

std::optional<std::string> MessagingDayEvaluator::add_times(const std::string& a, const std::string& b) {
  auto sum = inner_.add_times(a, b);
  show(false);
  return sum;
}

}  // namespace attendance
