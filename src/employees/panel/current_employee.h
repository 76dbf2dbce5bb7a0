// The employee under the browser's cursor, handed to the screens that work on one employee.
#pragma once

#include <string>

#include "platform/text/codepage.h"

namespace employees {

struct CurrentEmployee {
  std::string rut;        // text of 8, as stored (Windows-1252); empty when the list is empty
  std::string digit;      // the RUT's check digit
  platform::Oem name;     // as the list holds it (console page, 40 wide)
  long long code = 0;     // codi_oper

  bool empty() const { return rut.find_first_not_of(' ') == std::string::npos; }
};

}  // namespace employees
