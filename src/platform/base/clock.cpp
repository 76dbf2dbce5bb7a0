/*
 * Holds the one clock every routine reads, behind a pointer that starts at a process-wide system
 * clock and that ClockOverride swaps for a guard's lifetime. A fixed clock returns set values and
 * can move by a tick at each reading.
 */
#include "platform/base/clock.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <thread>

namespace platform {
namespace {

SystemClock& system_clock() {
  static SystemClock c;
  return c;
}

Clock*& current() {
  static Clock* c = &system_clock();
  return c;
}

}  // namespace

std::string ClockReading::time() const {
  const long whole = static_cast<long>(seconds);
  char buf[16];
  // Hours wrap at 24; 3725.5 seconds gives "01:02:05".
  std::snprintf(buf, sizeof buf, "%02ld:%02ld:%02ld", whole / 3600 % 24, whole / 60 % 60, whole % 60);
  return buf;
}

std::string Clock::time() { return ClockReading{Date(), seconds()}.time(); }

std::string Clock::hhmm() { return time().substr(0, 5); }

int Clock::hundredths() {
  const double s = seconds();
  // The % 100 turns a fraction such as 0.996, which rounds to 100, into 0.
  return static_cast<int>(std::lround((s - std::floor(s)) * 100.0)) % 100;
}

ClockReading SystemClock::now() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  std::time_t t = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  const auto centis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000 / 10;
  return {Date::ymd(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday),
          local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec + centis / 100.0};
}

void SystemClock::sleep(double seconds) {
  if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

ClockReading FixedClock::now() {
  const ClockReading reading{day_, seconds_};
  // The reading is taken before the tick, so the first call returns the set time; seconds() ticks
  // too, today() does not.
  if (tick_ > 0) advance(tick_);
  return reading;
}

void FixedClock::advance(double seconds) {
  seconds_ += seconds;
  while (seconds_ >= 86400.0) {
    seconds_ -= 86400.0;
    day_ = day_ + 1;
  }
}

Clock& clock() { return *current(); }

// Keeps the clock it replaced and puts it back on destruction, so nested guards restore correctly
// only when they end in reverse order.
ClockOverride::ClockOverride(Clock& replacement) : previous_(current()) { current() = &replacement; }
ClockOverride::~ClockOverride() { current() = previous_; }

}  // namespace platform
