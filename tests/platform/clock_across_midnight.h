// A clock read once before midnight and after midnight ever since: a name that takes its date
// and its time from two readings gets the date of one day and the time of the next.
#pragma once

#include "platform/base/clock.h"

namespace platformtest {

class ClockAcrossMidnight final : public platform::Clock {
 public:
  // The first reading falls at 23:59:59.99 of `day`, every later one at 00:00:00.50 of the next.
  explicit ClockAcrossMidnight(platform::Date day) : day_(day) {}
  platform::ClockReading now() override {
    return readings_++ == 0 ? platform::ClockReading{day_, 86399.99} : platform::ClockReading{day_ + 1, 0.5};
  }
  platform::Date today() override { return now().day; }
  double seconds() override { return now().seconds; }
  void sleep(double) override {}

 private:
  platform::Date day_;
  int readings_ = 0;
};

}  // namespace platformtest
