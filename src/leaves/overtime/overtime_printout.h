// The overtime authorisation of one overtime entry, printed twice on one page to the screen, LPT1
// or a text file, which is then opened with the desktop's program.
#pragma once

#include <string>

#include "platform/base/date.h"
#include "platform/text/codepage.h"

namespace leaves {

// The entry of the employee whose master date is `date`; `detail` is the justification as the
// list shows it. `opener` opens the text file.
void PRINT_EXTRA(const std::string& rut, platform::Date date, const platform::Oem& detail,
                 const std::string& opener = "xdg-open");

}  // namespace leaves
