#include "attendance/day/day_totals.h"

#include <cctype>
#include <variant>

#include "attendance/day/schedule_lookup.h"
#include "attendance/day/time_text.h"
#include "shell/session.h"
#include "shell/text_routines.h"

namespace attendance {
namespace {

constexpr const char* kEmptyField = "         ";

// One field of the totals line: four blanks and five characters, so the columns stay put even
// when the server gives no text.
std::string field(const std::string& value) { return "    " + shell::pad_right(value, 5); }

// The whole hours of a duration that is not negative: its first two characters as a number.
int whole_hours(const std::string& duration) {
  int hours = 0;
  for (char c : duration.substr(0, 2)) {
    if (!std::isdigit(static_cast<unsigned char>(c))) break;
    hours = hours * 10 + (c - '0');
  }
  return hours;
}

class TotalsRun {
 public:
  TotalsRun(db::Server& server, const shell::ErrorReport& report, const DayMoments& punches, bool deduct_lunch)
      : server_(server), report_(report), deduct_lunch_(deduct_lunch) {
    for (std::size_t i = 0; i < punches.size(); ++i) p_[i] = moment_text(punches[i]);
  }

  std::optional<std::string> presence() {
    return value(db::Sql("select addtime(timediff(?, ?), timediff(?, ?))", p_[1], p_[0], p_[3], p_[2]));
  }

  // Only time inside the scheduled window counts: arrival no earlier than the entry, departure
  // no later than the exit.
  void clamp_to(const DaySchedule& schedule) {
    s1_ = moment_text(schedule.slots[kEntrySlot]);
    s4_ = moment_text(schedule.slots[kExitSlot]);
    start_ = TIEMPOMAYOR(server_, p_[0], s1_);
    end_ = TIEMPOMENOR(server_, p_[3], s4_);
  }

  std::optional<std::string> work() {
    if (deduct_lunch_) return value(db::Sql("select addtime(timediff(?, ?), timediff(?, ?))", p_[1], start_, end_, p_[2]));
    return value(db::Sql("select timediff(?, ?)", end_, start_));
  }

  std::optional<std::string> entry_difference() { return value(db::Sql("select timediff(?, ?)", s1_, p_[0])); }
  std::optional<std::string> exit_difference() { return value(db::Sql("select timediff(?, ?)", p_[3], s4_)); }

 private:
  std::optional<std::string> value(const db::Sql& statement) {
    auto result = shell::query_or_report(server_, report_, statement);
    if (!result) return std::nullopt;
    return first_text(*result);
  }

  db::Server& server_;
  const shell::ErrorReport& report_;
  bool deduct_lunch_;
  std::array<std::string, 4> p_;
  std::string s1_, s4_, start_, end_;
};

}  // namespace

DayTotals totals_from_texts(const TotalsTexts& texts, bool all_overtime) {
  DayTotals totals;
  totals.presence = first_five(texts.presence);
  std::string line = shell::pad_right(totals.presence, 5);
  if (all_overtime) {
    line += kEmptyField;
  } else {
    totals.work = first_five(texts.work);
    line += field(totals.work);
  }

  // Any arrival after the scheduled entry is late: there is no tolerance.
  if (is_negative(texts.entry_difference)) {
    totals.lateness = texts.entry_difference.substr(1, 5);
    line += field(totals.lateness);
  } else {
    line += kEmptyField;
  }

  if (all_overtime) {
    totals.overtime = first_five(texts.work);
    line += field(totals.overtime);
  } else if (!is_negative(texts.exit_difference) && whole_hours(texts.exit_difference) > 0) {
    // Staying on counts only from one whole hour past the exit, and then all of it counts.
    totals.overtime = first_five(texts.exit_difference);
    line += field(totals.overtime);
  } else {
    line += kEmptyField;
  }
  totals.line = line;
  return totals;
}

std::optional<DayTotals> TOTALES(db::Server& server, const shell::ErrorReport& report, const std::string& rut,
                                 const DayMoments& punches, platform::Date day, std::optional<bool> deduct_lunch,
                                 std::optional<bool> all_overtime) {
  const bool whole_day_overtime = all_overtime.value_or(false);
  TotalsRun run(server, report, punches, deduct_lunch.value_or(true));
  TotalsTexts texts;

  auto presence = run.presence();
  if (!presence) return std::nullopt;
  texts.presence = *presence;

  ScheduleLookup lookup = HORARIO(server, report, rut, day);
  if (auto* text = std::get_if<std::string>(&lookup)) {
    DayTotals totals;
    totals.presence = first_five(texts.presence);
    totals.line = *text;
    return totals;
  }
  run.clamp_to(std::get<DaySchedule>(lookup));

  // The statements go in the order of the rules, each only when its value is used.
  if (!whole_day_overtime) {
    auto work = run.work();
    if (!work) return std::nullopt;
    texts.work = *work;
  }
  auto lateness = run.entry_difference();
  if (!lateness) return std::nullopt;
  texts.entry_difference = *lateness;
  auto stay = whole_day_overtime ? run.work() : run.exit_difference();
  if (!stay) return std::nullopt;
  (whole_day_overtime ? texts.work : texts.exit_difference) = *stay;
  return totals_from_texts(texts, whole_day_overtime);
}

std::optional<DayTotals> TOTALES(const std::string& rut, const DayMoments& punches, platform::Date day,
                                 std::optional<bool> deduct_lunch, std::optional<bool> all_overtime) {
  return TOTALES(shell::session().OSERVER, shell::alert_errors(), rut, punches, day, deduct_lunch, all_overtime);
}

}  // namespace attendance
