/*
 * Edits one holiday in a small box and stores it: a new holiday takes a date and a description, a
 * stored one only a new description. A stored row is read from feriados_asignacion first. Only an
 * accepted, changed and confirmed form reaches the database, and what was stored is then copied
 * into the list's scratch table.
 */
#include "shifts/holidays.h"

#include <optional>

#include "platform/console/console.h"
#include "platform/console/screen_keeper.h"
#include "platform/widgets/form.h"
#include "shell/dialogs.h"
#include "shell/error_report.h"
#include "shell/session.h"
#include "shifts/holiday_store.h"
#include "shifts/holiday_table.h"

namespace shifts {

using platform::Oem;
using namespace platform::literals;

namespace {

// The same width as the DESCRIP column of the holiday scratch table.
constexpr std::size_t kDescriptionWidth = 30;


// The stored holiday of `date`; nothing (after the message) unless exactly one row is read.
std::optional<Holiday> stored_holiday(platform::Date date) {
  const auto rows = read_holiday(shell::session().OSERVER, shell::box_errors(), date);
  if (!rows) return std::nullopt;
  if (rows->size() != 1) {
    shell::MSGBOX2("Error en base de datos...");
    return std::nullopt;
  }
  return rows->front();
}

// The description as the column keeps it: the blanks that fill the field are not stored.
std::string description_to_store(const Oem& typed) {
  std::string text = platform::to_ansi(typed);
  // When the text is all blanks, find_last_not_of gives npos and npos + 1 wraps to 0, so the whole
  // text is erased; "Navidad   " becomes "Navidad".
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

shell::Change store(const Holiday& read, const Holiday& changed, bool is_new) {
  auto& server = shell::session().OSERVER;
  const shell::ErrorReport report = shell::alert_errors();
  // An update gives its own outcome, kStale included; an insert only says whether it succeeded.
  if (!is_new) return update_holiday(server, report, read, changed);
  return insert_holiday(server, report, changed) ? shell::Change::kStored : shell::Change::kNotStored;
}

}  // namespace

bool EXISTEFERIADO(platform::Date date) {
  const auto rows = read_holiday(shell::session().OSERVER, shell::box_errors(), date);
  if (!rows) return true;
  if (rows->empty()) return false;
  shell::MSGBOX2("ADVERTENCIA: Fecha ya existe");
  return true;
}

shell::Change EDIT_FERIADO(platform::Date date, platform::ScratchTable& table) {
  platform::ScreenKeeper keeper;
  auto& con = platform::console();
  con.set_colors("+g/n,+w/r,,,w/n");

  const bool is_new = date.empty();
  Holiday holiday{date, ""};
  if (!is_new) {
    const auto stored = stored_holiday(date);
    if (!stored) return shell::Change::kNotStored;
    holiday = *stored;
  }
  Oem description = platform::to_oem(holiday.description).fit(kDescriptionWidth);

  shell::BOX(8, 22, 11, 70, "+bg/n");
  con.say(8, 23, is_new ? "<Agregar>"_oem : "<Modificar>"_oem, "+gr/n"_color);
  con.say(9, 23, "Fecha Feriado:"_oem);
  con.say(10, 23, "Descripción  :"_oem);
  platform::Form form;
  // The date is entered only for a new holiday, and it must be set and not already taken.
  form.add(9, 38, "DFECHA", holiday.date)
      .when([is_new] { return is_new; })
      .valid([&holiday, is_new] { return !holiday.date.empty() && !(is_new && EXISTEFERIADO(holiday.date)); });
  form.add(10, 38, "CDESCRIP", description).valid([&description] { return !description.trimmed().empty(); });
  form.show();

  if (!form.read() || !form.changed() || !shell::CONFIRMA("Confirma actualizar")) return shell::Change::kNotStored;
  // The holiday as read, before the typed description replaces its own, is the condition the
  // update matches.
  const Holiday read = holiday;
  holiday.description = description_to_store(description);
  if (const shell::Change stored = store(read, holiday, is_new); stored != shell::Change::kStored) return stored;
  // A new holiday gets a new scratch row; a changed one overwrites the current row. A failed
  // scratch write is told, yet kStored is returned, since the database already holds the change.
  platform::Status put = is_new ? table.append() : platform::Status{};
  if (put) put = put_holiday(table, holiday);
  if (!put) shell::MSGBOX2("Error:" + put.error());
  return shell::Change::kStored;
}

}  // namespace shifts
