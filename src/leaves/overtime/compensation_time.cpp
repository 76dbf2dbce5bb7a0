// The compensation's time arithmetic, done by the server: each day's difference, the items' total
// and the balance.
#include "attendance/day/time_text.h"
#include "leaves/overtime/compensation.h"
#include "platform/console/console.h"
#include "platform/text/trim.h"
#include "shell/dialogs.h"
#include "shell/error_report.h"
#include "shell/session.h"

namespace leaves {

using namespace platform::literals;

namespace {

constexpr const char* kZero = "00:00:00";
constexpr const char* kUnknownTotal = " XX:XX";

// One function of two times on the server, its text trimmed; nothing after the alert on failure.
std::optional<std::string> on_server(const db::Sql& statement) {
  auto result = shell::query_or_report(shell::session().OSERVER, shell::alert_errors(), statement);
  if (!result) return std::nullopt;
  return platform::trim(attendance::first_text(*result));
}

std::optional<std::string> add_times(const std::string& a, const std::string& b) {
  return on_server(db::Sql("select addtime(?, ?) as tiempo", a, b));
}

// "HH:MM:SS" as the editor shows a duration: without seconds, a blank in front unless negative.
std::string shown_duration(const std::string& duration) {
  const std::string cut = duration.size() >= 3 ? duration.substr(0, duration.size() - 3) : std::string();
  return cut.starts_with("-") ? cut : " " + cut;
}

void show_total(const Compensation& c, bool balanced) {
  auto& con = platform::console();
  shell::BOX(32, 83, 34, 97, "+bg/n");
  con.say(32, 97, platform::Oem::raw("\xB4"), "+bg/n"_color);
  con.say(32, 83, platform::Oem::raw("\xC2"), "+bg/n"_color);
  con.say(33, 84, "Total: "_oem, "w/n"_color);
  con.say(33, 91, platform::to_oem(c.total.empty() ? kUnknownTotal : c.total), "+w/n"_color);
  if (balanced)
    con.say(34, 88, "[OK]"_oem, "+w/g"_color);
  else
    con.say(34, 88, platform::Oem::raw("\xC4\xC4\xC4\xC4"), "+bg/n"_color);
}

}  // namespace

std::optional<std::string> day_difference(const std::string& original_total, const std::string& proposed_total) {
  const auto difference = on_server(db::Sql("select timediff(?, ?) as tiempo", original_total, proposed_total));
  if (!difference) return std::nullopt;
  return shown_duration(*difference);
}

// The items' total; nothing when an addition failed (told) or a difference is not known, since a
// total that skipped one would balance by chance.
std::optional<std::string> items_total(const Compensation& c) {
  std::string total = kZero;
  for (const CompensationItem& item : c.items) {
    const auto sum = add_times(total, item.difference);
    if (!sum || sum->empty()) return std::nullopt;
    total = *sum;
  }
  return total;
}

void VERTOTCOMPENSACION(Compensation& c) {
  const auto total = items_total(c);
  c.total = total ? shown_duration(*total) : std::string();
  show_total(c, TIEMPOCUADRA(c));
}

bool TIEMPOCUADRA(const Compensation& c) {
  if (c.master_difference.empty() || c.total.empty()) return false;
  const auto sum = add_times(c.master_difference, c.total);
  return sum && *sum == kZero;
}

}  // namespace leaves
