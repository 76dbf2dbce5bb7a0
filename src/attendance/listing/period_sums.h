// The four running sums of a listing's footer (presence, work, lateness, overtime), fed by the
// evaluated days of one employee's period. Every listing and the period totals sum through this
// one routine, so a footer and the totals of the same period can never disagree.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "attendance/day/day_evaluation.h"
#include "attendance/listing/listing_layout.h"

namespace attendance {

class RunningSums {
 public:
  explicit RunningSums(DayEvaluator& evaluator) : evaluator_(evaluator) {}

  // Adds the items of an evaluated day's totals.
  void add(const DayTotals& totals);
  // The sums as the footer prints them; a failed one is blank.
  PeriodSums printed() const;

 private:
  DayEvaluator& evaluator_;
  std::array<std::optional<std::string>, 4> sums_ = {"00:00", "00:00", "00:00", "00:00"};
};

}  // namespace attendance
