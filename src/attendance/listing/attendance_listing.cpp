/*
 * Runs the console attendance listing for a user on the session's shared server connection, with
 * an error report that alerts failed statements and the listing's day evaluator.
 */
#include "attendance/listing/attendance_listing.h"

#include "attendance/period/read_ahead_day_evaluator.h"
#include "shell/session.h"

namespace attendance {

void LISTADO_MARCAS(const std::string& user, const std::string& rut, long long employee_code,
                    const std::string& section, const std::string& output_file) {
  const shell::ErrorReport report = shell::alert_errors();
  const auto evaluator = make_listing_day_evaluator(shell::session().OSERVER, report);
  run_attendance_listing({rut, employee_code, section, output_file, user}, *evaluator, report);
}

}  // namespace attendance
