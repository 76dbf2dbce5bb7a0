// The questions the rules ask of the server about one day, as statement fragments: the
// statement-by-statement evaluator asks them for one day, the period reads for a table of days.
// Both take the texts from here, so they pick the same rows in the same order: where more than
// one row answers, the order is explicit and never left to the server's plan.
#pragma once

#include <string>
#include <variant>

#include "db/sql.h"
#include "db/value.h"

namespace attendance {

// What a fragment asks about: a value sent with the statement, or a column of the statement's
// own table (fixed text of the program), so one statement can ask it of many employees and days.
using Operand = std::variant<db::Value, db::SqlText>;

// From the shift assignments that cover `day` (joined with their shifts): the newest start first.
// The caller writes the select list before, and may add "limit 1" after.
void add_shift_assignments(db::Sql& sql, const Operand& rut, const Operand& day);

// From the leaves that cover `day` (joined with their types): the newest start first, and of
// two with the same start, the one granted last.
void add_day_leaves(db::Sql& sql, const Operand& rut, const Operand& day);

// The moment of a punch as the rules compare it.
inline constexpr db::SqlText kPunchMoment = "convert(concat(marcas_reloj.fecha, ' ', marcas_reloj.hora), datetime)";

// The order of a day's punches: by moment; punches of the same minute by their own columns, so
// the order is the same whatever the server's plan, with or without a key of the table (rows
// that tie on every column look the same in every listing).
inline constexpr db::SqlText kPunchOrder =
    "tiempo, marcas_reloj.hora, marcas_reloj.tipo, marcas_reloj.l_original desc, marcas_reloj.l_almuerzo";

// The seconds of a day's item as the server's addtime reads it, as text (empty when it cannot:
// a NULL number would read as 0), for the listing's running sums, which are added up here
// (time_text.h).
void add_item_seconds(db::Sql& sql, const Operand& item);

}  // namespace attendance
