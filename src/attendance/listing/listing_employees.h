// Who an attendance listing covers and the name each employee is listed under.
#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "attendance/day/day_evaluation.h"
#include "shell/error_report.h"
#include "db/server.h"
#include "platform/text/codepage.h"

namespace attendance {

// The active employees under attendance control in the sections `user` may see (see
// shell/user_sections.h), restricted to `section` when it is not blank, in name order.
// Nothing when the statement failed (already sent to `report`).
std::optional<std::vector<Employee>> group_listing_employees(db::Server& server, std::string_view user,
                                                             std::string_view section, const shell::ErrorReport& report);
// The employee of `rut` when a group listing of `user` would cover him (one element), else none.
std::optional<std::vector<Employee>> listable_employee(db::Server& server, std::string_view user,
                                                       std::string_view rut, const shell::ErrorReport& report);

// What the heading of a listing shows of each employee of a group, read in one statement: the
// name (as listed_employee_name gives it) and the company (as NOMBRE_EMPRESA gives it), by RUT.
// Nothing when the statement failed (the failure flag cleared; the caller asks one by one).
struct HeadingNames {
  platform::Oem name;
  std::string company;
};
std::optional<std::map<std::string, HeadingNames>> heading_names(db::Server& server, std::span<const Employee> employees);

// The employee's name in the console's page, padded to the column's width; blank when the RUT
// has no employee, empty text when the statement failed (already sent to `report`).
platform::Oem listed_employee_name(db::Server& server, std::string_view rut, const shell::ErrorReport& report);

}  // namespace attendance
