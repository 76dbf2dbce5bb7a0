// How the PDF listing tells the failures of its day evaluation: the server's text of a failed
// punch statement in the window toolkit's message box ("Error: " and the text), every other one
// in the alert "Error:;" and the text, as the daily computation tells them.
#pragma once

#include <string>
#include <vector>

#include "attendance/day/day_evaluation.h"
#include "shell/error_report.h"

namespace attendance {

// Keeps the failures an evaluator reports until it is known which statement they came from.
class PendingErrors {
 public:
  // The report to create the evaluator with.
  shell::ErrorReport report();
  // The failures reported since the last call, oldest first.
  std::vector<std::string> take();

 private:
  std::vector<std::string> errors_;
};

// An evaluator that shows the failures of `inner` (reported to `pending`) as soon as each of its
// calls returns.
class MessagingDayEvaluator final : public DayEvaluator {
 public:
  MessagingDayEvaluator(DayEvaluator& inner, PendingErrors& pending) : inner_(inner), pending_(pending) {}

  std::size_t group_size(long days) const override { return inner_.group_size(days); }
  void begin_group(std::span<const Employee> employees, platform::Date from, platform::Date to) override;
  void begin_period(const Employee& employee, platform::Date from, platform::Date to) override;
  DayResult evaluate(const Employee& employee, platform::Date day) override;
  DayLeave leave(const Employee& employee, platform::Date day) override;
  std::optional<std::string> add_times(const std::string& a, const std::string& b) override;

 private:
  // The last failure goes to the message box when it was the punch statement's.
  void show(bool punches_failed);

  DayEvaluator& inner_;
  PendingErrors& pending_;
};

}  // namespace attendance
