// The attendance listing on the console: the period, the output, and the report sent to the
// screen's viewer, a printer port, a text file or a file for a word processor.
#pragma once

#include <functional>
#include <string>

#include "attendance/day/day_evaluation.h"
#include "shell/error_report.h"
#include "shell/report_output.h"

namespace attendance {

// What the caller passes: an employee for the individual listing (blank RUT: the group
// listing), a section for the group listing (blank: every section the user may see), a file
// that the screen output writes instead of a new temporary file, and the user whose sections
// the group listing covers.
struct ListingArguments {
  std::string rut;
  long long employee_code = 0;
  std::string section;
  std::string output_file;
  std::string user;
};

// The whole listing for `user` with the evaluator of the shared connection; alerts for failed
// statements.
void LISTADO_MARCAS(const std::string& user, const std::string& rut = {}, long long employee_code = 0,
                    const std::string& section = {}, const std::string& output_file = {});

// The same with a given evaluator, error report and environment.
void run_attendance_listing(const ListingArguments& arguments, DayEvaluator& evaluator, const shell::ErrorReport& report,
                            const shell::ReportEnvironment& environment = {});

}  // namespace attendance
