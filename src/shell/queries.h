// Small queries shared by several screens.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "db/server.h"
#include "db/sql.h"
#include "db/value.h"
#include "platform/text/codepage.h"
#include "platform/base/system_result.h"

namespace shell {

// The employee's name as stored (Windows-1252, padded to the column's width), blanks when the
// RUT has no employee, or the server's error text: the query without any screen.
platform::Result<std::string> employee_name(db::Server& server, std::string_view rut);

// The employee's name padded to the column's width, in the console's page; blanks when the RUT
// has no employee, empty text (after the error message) when the query fails.
platform::Oem NOMBRE_EMPLEADO(std::string_view rut);

// Every row of a statement as an array of its column values in select-list order. On failure the
// server's error and the statement are shown in two information boxes and the result is empty.
using RowArray = std::vector<db::Value>;
std::vector<RowArray> SQL_SELECTARR(const db::Sql& statement);

}  // namespace shell
