// The company an employee works for: the name of the employee's group in the coded lists, which
// the listings and printouts print under the employee's name.
#pragma once

#include <string>
#include <string_view>

#include "db/server.h"

namespace attendance {

// `nombre_aux` of the group (coded list 4) of the employee with this RUT, padded to the column's
// width as the server gives it (Windows-1252); empty text when no row answers. A failed statement
// reads as no row: the name is a decoration of the heading, not worth stopping a report for.
std::string NOMBRE_EMPRESA(db::Server& server, std::string_view rut);
// The same on the program's shared connection.
std::string NOMBRE_EMPRESA(std::string_view rut);

}  // namespace attendance
