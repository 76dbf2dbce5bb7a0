// What a test reads back from a text attendance listing, to compare the period totals with it:
// each employee's footer sums, and the days as the listing shows them.
#pragma once

#include <array>
#include <sstream>
#include <string>
#include <vector>

namespace totalstest {

struct ListedEmployee {
  std::array<std::string, 4> sums;
  int holidays = 0;
  int without_shift = 0;
  int non_working = 0;
  int punch_errors = 0;
  int absences = 0;             // no punches, on a working day, with no leave after it
  int no_punches_working = 0;   // no punches on a working day, with or without leave
};

// The listing as the printer received it (code page 850), split at its footers.
inline std::vector<ListedEmployee> read_listing(const std::string& bytes) {
  const std::string footer_rule = std::string(26, ' ') + std::string(36, '\xC4');
  std::vector<ListedEmployee> employees(1);
  std::istringstream lines(bytes);
  std::string line;
  bool all_overtime = false;
  bool sums_next = false;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    ListedEmployee& current = employees.back();
    if (sums_next) {
      std::istringstream sums(line);
      for (std::string& sum : current.sums) sums >> sum;
      employees.emplace_back();
      sums_next = false;
      all_overtime = false;
      continue;
    }
    if (line == footer_rule) sums_next = true;
    if (line.rfind("Horario ==> ", 0) == 0) all_overtime = line.find("<EXTRA>") != std::string::npos;
    if (line.size() < 17 || line[3] != ' ') continue;  // not a day's row
    const std::string text = line.substr(17);
    if (text.rfind("Feriado", 0) == 0) ++current.holidays;
    if (text.rfind("(Sin horario asignado)", 0) == 0) ++current.without_shift;
    if (text.rfind("No laborable", 0) == 0) ++current.non_working;
    if (line.find("Error en marcaje (") != std::string::npos) ++current.punch_errors;
    const std::string none = "-> No se encuentran marcas -";
    if (text.rfind(none, 0) == 0 && !all_overtime) {
      ++current.no_punches_working;
      if (text.size() == none.size()) ++current.absences;
    }
  }
  employees.pop_back();
  return employees;
}

}  // namespace totalstest
