/*
 * Turns punches into the fixed-width lines of the punch list and keeps those punches ordered
 * newest first.
 */
#include "employees/punches/punch_lines.h"

#include <algorithm>

namespace employees {

using namespace platform::literals;

platform::Oem punch_line(const Punch& punch) {
  // "Salida " is padded to seven characters like "Entrada", so the mark column lines up.
  const platform::Oem type = punch.entry ? "Entrada"_oem : "Salida "_oem;
  const platform::Oem mark = punch.manual ? "*"_oem : " "_oem;
  return platform::to_oem(punch.date.dmy()) + " "_oem + platform::to_oem(punch.time).fit(5) + " "_oem + type +
         " "_oem + mark;
}

std::vector<platform::Oem> punch_lines(const std::vector<Punch>& punches) {
  std::vector<platform::Oem> lines;
  // Room for at least the one empty line added when there are no punches.
  lines.reserve(std::max<std::size_t>(punches.size(), 1));
  for (const Punch& punch : punches) lines.push_back(punch_line(punch));
  if (lines.empty()) lines.emplace_back();
  return lines;
}

void sort_newest_first(std::vector<Punch>& punches) {
  std::stable_sort(punches.begin(), punches.end(), [](const Punch& a, const Punch& b) {
    // Times are zero-padded "HH:MM", so text order is time order: "09:30" sorts above "08:45" on
    // the same date.
    if (a.date != b.date) return a.date > b.date;
    return a.time > b.time;
  });
}

}  // namespace employees
