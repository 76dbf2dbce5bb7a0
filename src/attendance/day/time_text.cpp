/*
 * Formats dates as text and compares or adds times by sending `timediff` and `addtime` statements
 * to the server, then reading back the first value of the single result row. The comparison and
 * sum functions either take a server or use the session's connection through their two-argument
 * overloads. Period sums work differently: the "HH:MM" text that SUMATIEMPO produces is parsed
 * into seconds here, only the day's item is converted by the server, and the total is written back
 * in the same form, so a total can pass the server's time range.
 */
#include "attendance/day/time_text.h"

#include <cctype>
#include <cstdio>

#include "attendance/day/day_statements.h"
#include "shell/session.h"
#include "platform/text/trim.h"

namespace attendance {

// A compact form "20190705" gives "2019-07-05".
std::string DTOX(const platform::Date& date) {
  std::string compact = date.compact();
  return compact.substr(0, 4) + "-" + compact.substr(4, 2) + "-" + compact.substr(6, 2);
}

std::string first_text(db::ResultSet& result) {
  // Rows and fields count from 1, so a LastRec() below 1 means there is no row to read.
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
  // timediff(a, b) is negative exactly when a is earlier, so b is then the later one; a zero or
  // positive difference keeps a, and so does the empty text of a failed statement.
  return is_negative(time_difference(server, a, b)) ? b : a;
}

std::string TIEMPOMAYOR(const std::string& a, const std::string& b) {
  return TIEMPOMAYOR(shell::session().OSERVER, a, b);
}

std::string TIEMPOMENOR(db::Server& server, const std::string& a, const std::string& b) {
  // The same test with the opposite choice: a negative difference means a is earlier, while a zero
  // difference or empty text gives b.
  return is_negative(time_difference(server, a, b)) ? a : b;
}

std::string TIEMPOMENOR(const std::string& a, const std::string& b) {
  return TIEMPOMENOR(shell::session().OSERVER, a, b);
}

namespace {

// The server writes the seconds; the sums are kept in hours and minutes.
std::string without_seconds(const std::string& sum) {
  // "08:30:00" becomes "08:30" and "123:45:00" becomes "123:45"; text of three characters or
  // fewer, including the empty text of a failed statement, becomes empty.
  return sum.size() > 3 ? sum.substr(0, sum.size() - 3) : std::string();
}

}  // namespace

std::string SUMATIEMPO(db::Server& server, const std::string& a, const std::string& b) {
  return without_seconds(time_sum(server, a, b));
}

std::optional<std::string> SUMATIEMPO(db::Server& server, const shell::ErrorReport& report, const std::string& a,
                                      const std::string& b) {
  // Unlike the plain overload, a failed statement is reported and gives no value instead of an
  // empty string.
  auto result = shell::query_or_report(server, report, db::Sql("select addtime(?, ?)", a, b));
  if (!result) return std::nullopt;
  return without_seconds(first_text(*result));
}

std::string SUMATIEMPO(const std::string& a, const std::string& b) {
  return SUMATIEMPO(shell::session().OSERVER, a, b);
}

std::optional<long long> period_sum_seconds(std::string_view sum) {
  const bool negative = is_negative(sum);
  // The minus is taken off first, so the hour digits are parsed on their own and the sign is
  // applied to the seconds at the end.
  if (negative) sum.remove_prefix(1);
  // Accepted shape: at least two hour digits, a colon, then exactly two minute characters;
  // "123:45" has its colon at 3 and a size of 6.
  const std::size_t colon = sum.find(':');
  // Up to 18 hour digits keep the seconds within a long long.
  if (colon == std::string_view::npos || colon < 2 || colon > 18 || sum.size() != colon + 3) return std::nullopt;
  long long hours = 0;
  for (char c : sum.substr(0, colon)) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    hours = hours * 10 + (c - '0');
  }
  const std::string_view minutes = sum.substr(colon + 1);
  // Minutes must be two digits with the first no higher than '5', so 00 to 59.
  if (!std::isdigit(static_cast<unsigned char>(minutes[0])) || !std::isdigit(static_cast<unsigned char>(minutes[1])) ||
      minutes[0] > '5')
    return std::nullopt;
  const long long seconds = hours * 3600 + ((minutes[0] - '0') * 10 + (minutes[1] - '0')) * 60;
  // "-123:45" gives -(123*3600 + 45*60) = -445500.
  return negative ? -seconds : seconds;
}

std::string period_sum_after(long long sum_seconds, const std::string& item_seconds) {
  const std::string seconds = platform::trim(item_seconds);
  // Empty text means the server could not read the item; a later add_to_period_sum, finding no sum
  // it can parse, then hands it to SUMATIEMPO.
  if (seconds.empty()) return {};
  const long long total = sum_seconds + db::Number::parse(seconds).integer();
  const long long magnitude = total < 0 ? -total : total;
  // As the server writes a time and SUMATIEMPO cuts its seconds off.
  char text[32];
  // Hours are the whole magnitude divided by 3600 with no upper limit, and seconds below a full
  // minute are dropped: 445500 gives "123:45" and -900 gives "-00:15".
  std::snprintf(text, sizeof text, "%s%02lld:%02lld", total < 0 ? "-" : "", magnitude / 3600, magnitude % 3600 / 60);
  return text;
}

std::optional<std::string> add_to_period_sum(db::Server& server, const shell::ErrorReport& report,
                                             const std::string& sum, const std::string& item) {
  const auto seconds = period_sum_seconds(sum);
  // A sum not in this shape, such as empty text or one with seconds, goes through the server's
  // addtime instead.
  if (!seconds) return SUMATIEMPO(server, report, sum, item);
  db::Sql statement("select ");
  // The statement selects only the item's seconds, so the carried sum never passes through the
  // server's time type.
  add_item_seconds(statement, db::Value(item));
  auto result = shell::query_or_report(server, report, statement);
  if (!result) return std::nullopt;
  return period_sum_after(*seconds, first_text(*result));
}

}  // namespace attendance
