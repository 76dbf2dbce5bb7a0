// The one clock of the program: today's date and the time of day. Tests install a fixed clock.
#pragma once

#include <memory>
#include <string>

#include "platform/base/date.h"

namespace platform {

// The date and the time of day of one reading of the clock. A name or a stamp made of both takes
// them from one reading: two readings around midnight pair one day's date with the next day's time.
struct ClockReading {
  Date day;
  double seconds = 0;  // since midnight, with hundredths
  std::string time() const;  // "HH:MM:SS"
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual ClockReading now() = 0;
  virtual Date today() = 0;
  // Seconds since midnight, with hundredths.
  virtual double seconds() = 0;
  // Lets time pass: a real clock sleeps, a fixed clock moves on at once.
  virtual void sleep(double seconds) = 0;

  // "HH:MM:SS" and "HH:MM" of seconds().
  std::string time();
  std::string hhmm();
  // Hundredths of the current second, 0..99.
  int hundredths();
};

class SystemClock final : public Clock {
 public:
  ClockReading now() override;
  Date today() override { return now().day; }
  double seconds() override { return now().seconds; }
  void sleep(double seconds) override;
};

// A clock that stands still unless moved; optionally it moves on by `tick` at every reading,
// so that loops waiting for the clock to change end in tests too.
class FixedClock final : public Clock {
 public:
  FixedClock(Date day, double seconds, double tick = 0.0) : day_(day), seconds_(seconds), tick_(tick) {}
  ClockReading now() override;
  Date today() override { return day_; }
  double seconds() override { return now().seconds; }
  void sleep(double seconds) override { advance(seconds); }

  void set(Date day, double seconds) { day_ = day; seconds_ = seconds; }
  void set_tick(double tick) { tick_ = tick; }
  void advance(double seconds);

 private:
  Date day_;
  double seconds_;
  double tick_;
};

// The clock every routine reads. Starts as the system clock.
Clock& clock();
// Replaces the clock until the returned guard is destroyed (tests).
class ClockOverride {
 public:
  explicit ClockOverride(Clock& replacement);
  ~ClockOverride();
  ClockOverride(const ClockOverride&) = delete;
  ClockOverride& operator=(const ClockOverride&) = delete;

 private:
  Clock* previous_;
};

}  // namespace platform
