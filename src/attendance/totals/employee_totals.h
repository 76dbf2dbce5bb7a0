// One employee's totals of a period for payroll: the four sums of the listing's footer and the
// days counted from the same day results the listing prints, with the days that still need a
// correction. Built day by day from what the listing's evaluator answers, never from rules of
// its own, so that the totals and the listing of a period always agree.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "attendance/day/day_evaluation.h"
#include "attendance/listing/listing_layout.h"
#include "attendance/listing/period_sums.h"
#include "platform/base/date.h"

namespace attendance {

// A leave type as the listing names it: by its description. Types that share a description
// cannot be told apart in a listing either; their codes are joined with "/" and the leave is
// paid only when every one of them is.
struct LeaveKind {
  std::string codes;
  bool paid = false;
};
// Description (Windows-1252, as the server gives it) to kind.
using LeaveKinds = std::map<std::string, LeaveKind>;

struct LeaveDays {
  std::string description;  // as the listing prints it, without the column's trailing blanks
  LeaveKind kind;
  int days = 0;
};

// A day the clerk must look at before pay is computed.
struct CorrectionDay {
  platform::Date day;
  std::string reason;  // "Error en marcaje (3 marcas)", "(Sin horario asignado)" (Windows-1252)
};

struct DayCounts {
  int scheduled = 0;     // days with a day schedule (shift or overtime entry)
  int worked = 0;        // working days with punches (or automatic punching)
  int absent = 0;        // working days without punches, leave or holiday
  int holidays = 0;      // days the lookup calls "Feriado"
  int overtime = 0;      // days of an overtime entry (E)
  int compensation = 0;  // master and item days of a compensation (C, I)
  int paid_leave = 0;    // days covered by a paid leave
  int unpaid_leave = 0;  // days covered by an unpaid one

  friend bool operator==(const DayCounts&, const DayCounts&) = default;
};

struct EmployeeTotals {
  Employee employee;
  std::string name;          // `nom_oper`, Windows-1252, without trailing blanks
  long long section = 0;     // `codi_seccion`
  std::string section_name;  // its `nombre_tab`, likewise
  PeriodSums sums;           // presence, work, lateness, overtime, as the footer prints them
  DayCounts days;
  std::vector<LeaveDays> leaves;  // in the order of their descriptions
  std::vector<CorrectionDay> corrections;  // by date
};

// Adds up one employee's period, day by day, as the listing walks it.
class PeriodTally {
 public:
  PeriodTally(DayEvaluator& evaluator, const LeaveKinds& kinds) : kinds_(kinds), sums_(evaluator) {}

  void add_day(platform::Date day, const DayResult& result, const DayLeave& leave);
  // Sums, counts, leaves and corrections into `totals`.
  void fill(EmployeeTotals& totals) const;

 private:
  void add_leave(const std::string& description);

  const LeaveKinds& kinds_;
  RunningSums sums_;
  DayCounts counts_;
  std::map<std::string, LeaveDays> leaves_;
  std::vector<CorrectionDay> corrections_;
};

// The totals of `employee` from `from` to `to` through `evaluator` (failures go where the
// evaluator sends them). The name and section are the caller's.
EmployeeTotals employee_period_totals(DayEvaluator& evaluator, const LeaveKinds& kinds, const Employee& employee,
                                      platform::Date from, platform::Date to);

}  // namespace attendance
