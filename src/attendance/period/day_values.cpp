#include "attendance/period/day_values.h"

#include "platform/base/clock_time.h"

namespace attendance {
namespace {

constexpr long long kMinute = 60;
constexpr long long kHour = 60 * kMinute;
// Below this the server writes two hour digits and its time type never cuts a value off.
constexpr long long kLargest = 100 * kHour - 1;

// A duration under a hundred hours as timediff and addtime write it: "HH:MM:SS", with a minus
// when negative.
std::string time_text(long long seconds) {
  const long long magnitude = seconds < 0 ? -seconds : seconds;
  const long long parts[3] = {magnitude / kHour, magnitude % kHour / kMinute, magnitude % kMinute};
  char text[9] = "00:00:00";
  for (std::size_t i = 0; i < 3; ++i) {
    text[3 * i] = static_cast<char>('0' + parts[i] / 10);
    text[3 * i + 1] = static_cast<char>('0' + parts[i] % 10);
  }
  return (seconds < 0 ? "-" : "") + std::string(text, 8);
}

// "HH:MM" of a duration that is not negative, as left(..., 5) and substring(..., 2, 5) give it.
std::string item_text(long long seconds) { return time_text(seconds).substr(0, 5); }

// The day's differences and sums in seconds; `valid` goes false as soon as one is not the
// server's plain arithmetic.
class DayArithmetic {
 public:
  explicit DayArithmetic(const DayMoments& punches, const DaySchedule& schedule) {
    for (std::size_t i = 0; i < punches.size(); ++i) p_[i] = seconds_of(punches[i]);
    s1_ = seconds_of(schedule.slots[kEntrySlot]);
    s4_ = seconds_of(schedule.slots[kExitSlot]);
  }

  bool valid() const { return valid_; }

  // timediff(a, b) and addtime(a, b).
  long long difference(long long a, long long b) { return checked(a - b); }
  long long sum(long long a, long long b) { return checked(a + b); }

  const std::array<long long, 4>& p() const { return p_; }
  long long s1() const { return s1_; }
  long long s4() const { return s4_; }

 private:
  // The minute of a moment counted from a fixed day, for a moment the server reads as written.
  long long seconds_of(const Moment& moment) {
    static const platform::Date kOrigin = platform::Date::ymd(2000, 1, 1);
    if (moment.date.empty() || moment.date.year() < 1000 || !platform::is_clock_time(moment.time)) {
      valid_ = false;
      return 0;
    }
    const long long hours = (moment.time[0] - '0') * 10 + (moment.time[1] - '0');
    const long long minutes = (moment.time[3] - '0') * 10 + (moment.time[4] - '0');
    return static_cast<long long>(moment.date - kOrigin) * 24 * kHour + hours * kHour + minutes * kMinute;
  }

  long long checked(long long seconds) {
    if (seconds > kLargest || seconds < -kLargest) valid_ = false;
    return seconds;
  }

  bool valid_ = true;
  std::array<long long, 4> p_{};
  long long s1_ = 0, s4_ = 0;
};

// An item's seconds as the server's time_to_sec gives them: the whole minutes of "HH:MM".
std::string seconds_text(long long seconds) { return std::to_string(seconds / kMinute * kMinute); }

}  // namespace

std::optional<DayValues> day_values_here(const DayMoments& punches, const DaySchedule& schedule) {
  DayArithmetic a(punches, schedule);
  if (!a.valid()) return std::nullopt;
  const auto& p = a.p();
  const long long d21 = a.difference(p[1], p[0]);
  const long long d43 = a.difference(p[3], p[2]);
  const bool late = a.difference(p[0], a.s1()) < 0;  // the server's test: a minus before the text
  const long long exit = a.difference(p[3], a.s4());
  const bool left_early = exit < 0;
  const long long entry = a.difference(a.s1(), p[0]);
  const long long presence = a.sum(d21, d43);
  long long work = 0;
  if (schedule.deduct_lunch) {
    work = a.sum(late ? a.difference(p[1], a.s1()) : d21, left_early ? d43 : a.difference(a.s4(), p[2]));
  } else {
    work = a.difference(left_early ? p[3] : a.s4(), late ? a.s1() : p[0]);
  }
  // A negative presence or work is an item the server reads in a way of its own.
  if (!a.valid() || presence < 0 || work < 0) return std::nullopt;

  DayValues values;
  values.presence = time_text(presence);
  values.entry = time_text(entry);
  long long item_seconds[4] = {presence, 0, entry < 0 ? -entry : 0, 0};
  if (schedule.all_overtime) {
    values.exit = time_text(work);
    item_seconds[3] = work;
  } else {
    values.work = time_text(work);
    values.exit = time_text(exit);
    item_seconds[1] = work;
    // Staying on counts from one whole hour past the exit.
    if (exit >= kHour) item_seconds[3] = exit;
  }
  for (std::size_t i = 0; i < 4; ++i) {
    values.items[i] = item_text(item_seconds[i]);
    values.item_seconds[i] = seconds_text(item_seconds[i]);
  }
  return values;
}

}  // namespace attendance
