#include "platform/console/headless_console.h"

#include <memory>

namespace platform {

// Members build in declaration order, so the clock and the backend exist before their overrides
// install them. 12 * 3600 + 30 * 60 gives 12:30:00.
HeadlessConsole::HeadlessConsole()
    : clock_(Date::ymd(2019, 7, 27), 12 * 3600 + 30 * 60),
      clock_override_(clock_),
      backend_(new HeadlessBackend),
      console_(std::unique_ptr<Backend>(backend_)),
      console_override_(console_) {}

std::string HeadlessConsole::text(int row, int col, int width) const {
  return oem_to_utf8(console_.screen().text(row, col, width));
}

}  // namespace platform
