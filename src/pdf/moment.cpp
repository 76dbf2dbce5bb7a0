#include "pdf/moment.h"

#include <ctime>

namespace pdf {

Moment system_local_time() {
  std::time_t now = std::time(nullptr);
  // The program has one thread, so the shared result of std::localtime is not raced.
  const std::tm& local = *std::localtime(&now);
  return Moment{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                local.tm_hour,        local.tm_min,     local.tm_sec};
}

}  // namespace pdf
