/*
 * Picks the block of employees an evaluator reads together.
 */
#include "attendance/day/day_evaluation.h"

#include <algorithm>

namespace attendance {

std::span<const Employee> group_starting_at(const DayEvaluator& evaluator, const std::vector<Employee>& all,
                                            std::size_t index, platform::Date from, platform::Date to) {
  // Invalid dates, a reversed period or an index past the end give no group.
  if (from.empty() || to.empty() || to < from || index >= all.size()) return {};
  const std::size_t size = evaluator.group_size((to - from) + 1);
  if (size == 0 || index % size != 0) return {};
  // Example: with a group size of 10 and 25 employees, index 20 gets the last 5, and index 15 gets
  // none.
  return std::span<const Employee>(all).subspan(index, std::min(size, all.size() - index));
}

}  // namespace attendance
