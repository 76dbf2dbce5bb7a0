// Who a listing or the totals of horalisctl cover: --rut, --seccion or every section of the
// logged-in user, checked as the user's own listings check them.
#pragma once

#include <string>

#include "attendance/listing/attendance_report.h"
#include "options.h"

namespace horalisctl {

// Fills `request` from the options for the session's user. Empty when allowed; otherwise why
// not (UTF-8).
std::string listing_request(const Options& options, attendance::ListingRequest& request);

}  // namespace horalisctl
