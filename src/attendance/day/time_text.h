// Times as text. Every difference or sum of times is worked out by the server (`timediff`,
// `addtime`), and the rules that follow read the text it returns: a duration such as
// "08:30:00", "-00:15:00" or "123:45:00", a moment such as "2019-07-05 04:58:00". Only a
// listing's period sums, which outgrow the server's time type, are added up here.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "shell/error_report.h"
#include "db/server.h"
#include "platform/base/date.h"

namespace attendance {

// "yyyy-mm-dd", taken from the date's yyyymmdd form.
std::string DTOX(const platform::Date& date);

// The later of two moments ("yyyy-mm-dd HH:MM"); equal moments give `a`.
std::string TIEMPOMAYOR(db::Server& server, const std::string& a, const std::string& b);
std::string TIEMPOMAYOR(const std::string& a, const std::string& b);
// The earlier of two moments; equal moments give `b`.
std::string TIEMPOMENOR(db::Server& server, const std::string& a, const std::string& b);
std::string TIEMPOMENOR(const std::string& a, const std::string& b);
// The sum of two durations (HH:MM or HH:MM:SS) as HH:MM, with more hour digits from 100 hours.
std::string SUMATIEMPO(db::Server& server, const std::string& a, const std::string& b);
std::string SUMATIEMPO(const std::string& a, const std::string& b);
// The same for a sum that must not go wrong unnoticed, such as a listing's running total: a
// failed statement goes to `report`, and nothing comes back.
std::optional<std::string> SUMATIEMPO(db::Server& server, const shell::ErrorReport& report, const std::string& a,
                                      const std::string& b);

// A listing's running sums (presence, work, lateness, overtime) over a period of any length. The
// server's time type stops at 838:59:59, some four months of full days, so a sum is carried here
// and only each day's item is read by the server (add_item_seconds, day_statements.h); the text
// is SUMATIEMPO's, "HH:MM" with more hour digits from 100 hours and a minus when negative.
//
// The seconds of such a sum; nothing for any other text (one SUMATIEMPO made empty, say).
std::optional<long long> period_sum_seconds(std::string_view sum);
// The sum after an item whose seconds the server gave (add_item_seconds): empty, as SUMATIEMPO's,
// when the server could not read the item.
std::string period_sum_after(long long sum_seconds, const std::string& item_seconds);
// SUMATIEMPO of a running sum and a day's item, with the sum carried here when it is one of
// ours; a failed statement goes to `report`, and nothing comes back.
std::optional<std::string> add_to_period_sum(db::Server& server, const shell::ErrorReport& report,
                                             const std::string& sum, const std::string& item);

// The first value of the first row as the server wrote it, without the blanks that pad it to
// the column's width; empty when there is no row (a failed statement among them).
std::string first_text(db::ResultSet& result);

// `timediff`(a, b) and `addtime`(a, b), one statement each. Their failures are not checked
// here: the text is then empty and the connection keeps its failure flag.
std::string time_difference(db::Server& server, const std::string& a, const std::string& b);
std::string time_sum(db::Server& server, const std::string& a, const std::string& b);

// The server's text forms read as the rules read them.
bool is_negative(std::string_view duration);
// The first five characters: HH:MM of a duration, or "-00:4" of a negative one.
std::string first_five(std::string_view text);

}  // namespace attendance
