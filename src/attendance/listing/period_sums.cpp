#include "attendance/listing/period_sums.h"

namespace attendance {

// A sum whose statement failed (reported by the evaluator) is unknown from then on: it takes
// no more days, which could only make a wrong total look right, and prints blank.
void RunningSums::add(const DayTotals& totals) {
  const std::array<const std::string*, 4> items = {&totals.presence, &totals.work, &totals.lateness,
                                                   &totals.overtime};
  for (std::size_t i = 0; i < sums_.size(); ++i)
    if (sums_[i]) sums_[i] = evaluator_.add_times(*sums_[i], *items[i]);
}

PeriodSums RunningSums::printed() const {
  PeriodSums printed;
  for (std::size_t i = 0; i < sums_.size(); ++i) printed[i] = sums_[i].value_or("");
  return printed;
}

}  // namespace attendance
