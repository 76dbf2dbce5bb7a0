// The time compensation editor: the master day's new schedule, the days that make up the time,
// and storing it all at once when the times balance.
#include "attendance/day/day_types.h"
#include "leaves/overtime/compensation.h"
#include "leaves/overtime/entry_editors.h"
#include "leaves/overtime/entry_form.h"
#include "leaves/overtime/overtime_table.h"
#include "platform/base/clock.h"
#include "platform/console/console.h"
#include "platform/text/trim.h"
#include "platform/widgets/form.h"
#include "platform/widgets/pick_list.h"
#include "shell/dialogs.h"
#include "shell/error_report.h"
#include "shell/session.h"

namespace leaves {

using platform::Oem;
using namespace platform::literals;

namespace {

// The width the justification is fitted to, both when it starts blank and when it is read back
// from a stored compensation.
constexpr std::size_t kDetailWidth = 30;
const Oem kRightJunction = Oem::raw("\xB4");
const Oem kDownJunction = Oem::raw("\xC2");

// The stored compensation's master row and items; false after the alert when its "C" row
// cannot be read. Each item's original schedule is the day's without the compensation, so that
// a stored compensation balances as it did; an item whose difference cannot be worked out shows
// "XX:XX".
bool load(Compensation& c) {
  auto& server = shell::session().OSERVER;
  const auto masters = read_entry_rows(server, shell::alert_errors(), c.rut, c.read_master_date, kCompensationKind);
  if (!masters) return false;
  // A read that succeeds but finds no "C" row is reported with the database error text, and the
  // editor is not opened.
  if (masters->empty()) {
    shell::MSGBOX2(attendance::kDatabaseErrorText);
    return false;
  }
  const OvertimeRow& master = masters->front();
  // read_rows keeps every stored row, the master first and then its items, so a later store or
  // delete is given exactly what was read.
  c.read_rows = *masters;
  c.master_date = master.date;
  c.read_detail = master.detail;
  c.detail = platform::to_oem(master.detail).fit(kDetailWidth);
  c.proposed = times_of(master);
  // stored_dates collects the days that this compensation's own rows occupy, which the date checks
  // treat as replaced rather than taken.
  c.stored_dates.insert(master.date);
  const auto items = read_entry_rows(server, shell::alert_errors(), c.rut, c.read_master_date, kCompensationItemKind);
  // Without its items the compensation could be neither checked nor replaced as read.
  if (!items) return false;
  c.read_rows.insert(c.read_rows.end(), items->begin(), items->end());
  for (const OvertimeRow& row : *items) {
    // The difference starts as " XX:XX" and is overwritten only when both day totals and their
    // difference can be worked out.
    CompensationItem item{row.date, times_of(row), " XX:XX"};
    c.stored_dates.insert(row.date);
    // A day without a schedule (a holiday, say) had no time to move: its times are 00:00.
    DayTimes original;
    original_times(c, row.date, original, false);
    const auto original_total = day_total(original);
    const auto proposed_total = day_total(item.proposed);
    const auto difference =
        original_total && proposed_total ? day_difference(*original_total, *proposed_total) : std::nullopt;
    if (difference) item.difference = *difference;
    c.items.push_back(item);
    c.lines.push_back(difference ? item_line(item, original) : unknown_item_line(item));
  }
  return true;
}

bool read_heading(Compensation& c) {
  auto& con = platform::console();
  con.clear(4, 1, 15, 24, "b/b"_color);
  shell::BOX(6, 3, 12, 81, "+bg/n");
  con.say(6, 4, c.is_new ? "<Agregar>"_oem : "<Modificar>"_oem, "+gr/n"_color);
  con.say(7, 4, "Fecha:"_oem);
  con.say(7, 23, "Justificación:"_oem);
  shell::DISPLINEA(8, 3, 81);
  platform::Form form;
  // The date must not be empty. An unchanged date of a stored compensation is accepted as it is.
  // Any other date must be free of the employee's other rows and of every item, since all is
  // passed as true.
  form.add(7, 11, "DFECHA", c.master_date).valid([&c] {
    if (c.master_date.empty()) return false;
    if (!c.is_new && c.master_date == c.read_master_date) return true;
    return !date_taken_elsewhere(c, c.master_date) && !REPITEFECHA(c, c.master_date, true, 0);
  });
  // The field starts as 30 blanks, so a justification of only blanks is refused.
  form.add(7, 38, "CDETALLE", c.detail).valid([&c] { return !c.detail.trimmed().empty(); });
  return form.read();
}

bool read_master_schedule(Compensation& c) {
  auto& con = platform::console();
  // The original schedule is looked up for the date just accepted, so the heading has to be read
  // before this form.
  original_times(c, c.master_date, c.original);
  con.say(9, 4, "Horario     Entrada  Sal.Col  Ent.Col   Salida   Marca Col  Marcas Aut  Total"_oem, "+gr/n"_color);
  con.say(10, 4, "Original  "_oem);
  show_times(10, c.original);
  con.say(10, 76, platform::to_oem(day_total(c.original).value_or("")), "+g/n"_color);
  con.say(11, 4, "Propuesto "_oem);
  // Each time and flag field's callback redraws the proposed total at row 11, column 76.
  const auto show_total = [&c] { show_form_total(c.proposed, 11, 76, 6); };
  const auto always = [] { return true; };
  platform::Form form;
  add_time_fields(form, 11, kCompensationColumns, c.proposed, always, show_total);
  add_flag_fields(form, 11, kCompensationColumns, c.proposed, always, show_total);
  form.show();
  return form.read();
}

void show_master_difference(Compensation& c) {
  const auto original_total = day_total(c.original);
  const auto proposed_total = day_total(c.proposed);
  const auto difference =
      original_total && proposed_total ? day_difference(*original_total, *proposed_total) : std::nullopt;
  // The text is kept in c, not only shown, so the item list's balance check can use the master's
  // difference; when it cannot be worked out it is empty.
  c.master_difference = difference.value_or("");
  auto& con = platform::console();
  con.clear(13, 3, 14, 81, "n/n"_color);
  shell::BOX(12, 59, 14, 81, "+bg/n");
  con.say(12, 81, kRightJunction, "+bg/n"_color);
  con.say(12, 59, kDownJunction, "+bg/n"_color);
  con.say(13, 60, "Dif.de tiempo: "_oem, "w/n"_color);
  con.say(13, 75, platform::to_oem(c.master_difference), "+w/n"_color);
}

void draw_item_box() {
  auto& con = platform::console();
  shell::BOX(15, 3, 32, 97, "+bg/n");
  con.say(15, 4, "<Compensaciones>"_oem, "+bg/n"_color);
  con.say(16, 4, "[..............Original.....................]  [.............Propuesto...............]"_oem);
  con.say(17, 4, "Fecha      Entrada  Sal.Col  Ent.Col   Salida  Entrada  Sal.Col  Ent.Col   Salida  C A  Dif. "_oem,
          "+gr/n"_color);
  shell::DISPLINEA(18, 3, 97);
}

void run_item_list(Compensation& c) {
  auto& con = platform::console();
  // The pick list is rerun until CTRL_ITEM clears go_on. Each pass puts the placeholder back when
  // the list is empty and recomputes the total before the lines are shown again.
  while (c.go_on) {
    if (c.items.empty()) add_placeholder(c);
    VERTOTCOMPENSACION(c);
    con.clear(19, 4, 31, 96);
    platform::pick_list(19, 4, 31, 96, c.lines,
                        [&c](int mode, int item, int row) { return CTRL_ITEM(c, mode, item, row); }, c.highlight);
  }
}

// The master row and an item row for every real item, all with the master date.
std::vector<OvertimeRow> rows_of(const Compensation& c) {
  // Items are copies of the master with their own kind, date and times, so every item carries the
  // master date, the detail to store and whatever else new_entry set.
  OvertimeRow master = new_entry(c.rut, kCompensationKind);
  master.master_date = master.date = c.master_date;
  master.detail = detail_to_store(c.detail, c.read_detail);
  put_times(master, c.proposed);
  std::vector<OvertimeRow> rows{master};
  for (std::size_t n = 0; n < c.items.size(); ++n) {
    // The placeholder only fills an empty list on screen and is never stored.
    if (is_placeholder(c, n)) continue;
    OvertimeRow item = master;
    item.kind = kCompensationItemKind;
    item.date = c.items[n].date;
    put_times(item, c.items[n].proposed);
    rows.push_back(item);
  }
  return rows;
}

void report_list_failure(const platform::Status& status) {
  if (!status) shell::MSGBOX2("Error:" + status.error());
}

// A commit whose answer was lost may have landed: a new connection reads the compensation's
// master date back and tells which happened, so that storing it again cannot double it.
// `expected` are the rows the table holds when the commit landed (none for a deletion).
shell::Change settle_lost_commit(const std::string& rut, platform::Date master_date,
                                 const std::vector<OvertimeRow>& expected) {
  auto& server = shell::session().OSERVER;
  std::optional<bool> landed;
  // The check is made on a fresh connection, and a network error it leaves is read off so the next
  // statement does not start with it.
  if (shell::reconnect_server()) landed = compensation_is_stored(server, shell::alert_errors(), rut, master_date, expected);
  if (server.NetErr()) server.Error();
  // When the check itself could not be made, the outcome stays unknown and is reported as not
  // stored, with a request to look before repeating.
  if (!landed) {
    shell::MSGBOX2("Error:Se perdió la conexión al grabar; revise la compensación antes de repetirla"_ansi);
    return shell::Change::kNotStored;
  }
  if (*landed) return shell::Change::kStored;
  shell::MSGBOX2("Error:Se perdió la conexión al grabar; la compensación no quedó grabada"_ansi);
  return shell::Change::kNotStored;
}

shell::Change change_of(CompensationStore outcome, const std::string& rut, platform::Date master_date,
                        const std::vector<OvertimeRow>& expected) {
  switch (outcome) {
    case CompensationStore::kStored: return shell::Change::kStored;
    case CompensationStore::kStale: return shell::Change::kStale;
    case CompensationStore::kNotStored: return shell::Change::kNotStored;
    case CompensationStore::kUnknown: break;
  }
  return settle_lost_commit(rut, master_date, expected);
}

shell::Change store(platform::ScratchTable& table, const Compensation& c) {
  const std::vector<OvertimeRow> rows = rows_of(c);
  // A new compensation replaces nothing, while a stored one passes its rows as read as the rows it
  // replaces.
  const std::vector<OvertimeRow> replacing = c.is_new ? std::vector<OvertimeRow>{} : c.read_rows;
  const shell::Change change =
      change_of(store_compensation(shell::session().OSERVER, shell::alert_errors(), rows, replacing), c.rut,
                c.master_date, rows);
  if (change != shell::Change::kStored) return change;
  // The list changes only after the server reports the store. The old master date's rows go before
  // the new ones are appended, since the date may have changed. A list failure is shown, but the
  // result stays kStored.
  if (!c.is_new) report_list_failure(remove_compensation_rows(table, c.read_master_date));
  report_list_failure(append_overtime_rows(table, rows, c.detail));
  return change;
}

shell::Change erase(platform::ScratchTable& table, const Compensation& c) {
  // A compensation that was never stored has nothing to delete.
  if (c.is_new) return shell::Change::kNotStored;
  const shell::Change change = change_of(delete_compensation(shell::session().OSERVER, shell::alert_errors(), c.read_rows),
                                         c.rut, c.read_master_date, {});
  if (change != shell::Change::kStored) return change;
  report_list_failure(remove_compensation_rows(table, c.read_master_date));
  return change;
}

}  // namespace

shell::Change edit_compensation(platform::ScratchTable& table, const std::string& rut, platform::Date master_date, bool is_new) {
  Compensation c;
  c.rut = rut;
  c.is_new = is_new;
  c.read_master_date = master_date;
  c.master_date = platform::clock().today();
  c.detail = Oem::blanks(kDetailWidth);
  // The master date starts as today for a new compensation; load replaces it with the stored date.
  if (!is_new && !load(c)) return shell::Change::kNotStored;
  // When either form read returns false, the editor leaves without storing anything.
  if (!read_heading(c) || !read_master_schedule(c)) return shell::Change::kNotStored;
  show_master_difference(c);
  draw_item_box();
  run_item_list(c);
  // When CTRL_ITEM has set both store and erase, store is checked first and wins.
  if (c.store) return store(table, c);
  if (c.erase) return erase(table, c);
  return shell::Change::kNotStored;
}

}  // namespace leaves
