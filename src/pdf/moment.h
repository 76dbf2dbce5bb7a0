// Local date and time as the writer stamps them into documents and header templates.
#pragma once

#include <functional>

namespace pdf {

struct Moment {
  int year = 1960;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
};

// Where a document takes the current local time from. The writer needs nothing but the
// standard library, so the program's own clock is handed in by whoever opens documents.
using TimeSource = std::function<Moment()>;

// The operating system's local time.
Moment system_local_time();

}  // namespace pdf
