// The evaluators that read periods ahead, and the one every listing uses.
#pragma once

#include <memory>

#include "attendance/day/day_evaluation.h"

namespace attendance {

// Reads one employee's period ahead in a few statements (begin_period) and answers its days and
// the listing's running sums from that; the same results as the statement-by-statement way.
std::unique_ptr<DayEvaluator> make_read_ahead_day_evaluator(db::Server& server, shell::ErrorReport report);

// Reads the periods of a whole group of employees ahead in the same few statements (begin_group),
// however many employees and days the group has; groups are bounded in employee-days, so what is
// held at once stays bounded however many employees a listing covers.
std::unique_ptr<DayEvaluator> make_group_day_evaluator(db::Server& server, shell::ErrorReport report);

// The evaluator every attendance listing uses (text, command line, PDF), so that they always agree.
std::unique_ptr<DayEvaluator> make_listing_day_evaluator(db::Server& server, shell::ErrorReport report);

}  // namespace attendance
