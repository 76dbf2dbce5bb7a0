#include "attendance/day/time_text.h"

#include "shell/session.h"
#include "platform/text/trim.h"

namespace attendance {

std::string DTOX(const platform::Date& date) {
  std::string compact = date.compact();
  return compact.substr(0, 4) + "-" + compact.substr(4, 2) + "-" + compact.substr(6, 2);
}

std::string first_text(db::ResultSet& result) {
  if (result.LastRec() < 1) return {};
  return platform::trim(result.GetRow(1).FieldGet(1).as_text());
}

std::string time_difference(db::Server& server, const std::string& a, const std::string& b) {
  db::ResultSet result = server.Query(db::Sql("select timediff(?, ?)", a, b));
  return first_text(result);
}

std::string time_sum(db::Server& server, const std::string& a, const std::string& b) {
  db::ResultSet result = server.Query(db::Sql("select addtime(?, ?)", a, b));
  return first_text(result);
}

bool is_negative(std::string_view duration) { return !duration.empty() && duration.front() == '-'; }

std::string first_five(std::string_view text) { return std::string(text.substr(0, 5)); }

std::string TIEMPOMAYOR(db::Server& server, const std::string& a, const std::string& b) {
  return is_negative(time_difference(server, a, b)) ? b : a;
}

std::string TIEMPOMAYOR(const std::string& a, const std::string& b) {
  return TIEMPOMAYOR(shell::session().OSERVER, a, b);
}

std::string TIEMPOMENOR(db::Server& server, const std::string& a, const std::string& b) {
  return is_negative(time_difference(server, a, b)) ? a : b;
}

std::string TIEMPOMENOR(const std::string& a, const std::string& b) {
  return TIEMPOMENOR(shell::session().OSERVER, a, b);
}

namespace {

// The server writes the seconds; the sums are kept in hours and minutes.
std::string without_seconds(const std::string& sum) {
  return sum.size() > 3 ? sum.substr(0, sum.size() - 3) : std::string();
}

}  // namespace

std::string SUMATIEMPO(db::Server& server, const std::string& a, const std::string& b) {
  return without_seconds(time_sum(server, a, b));
}

std::optional<std::string> SUMATIEMPO(db::Server& server, const shell::ErrorReport& report, const std::string& a,
                                      const std::string& b) {
  auto result = shell::query_or_report(server, report, db::Sql("select addtime(?, ?)", a, b));
  if (!result) return std::nullopt;
  return without_seconds(first_text(*result));
}

std::string SUMATIEMPO(const std::string& a, const std::string& b) {
  return SUMATIEMPO(shell::session().OSERVER, a, b);
}

}  // namespace attendance
