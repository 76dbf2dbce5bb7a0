// The compensation's item list: its keys (CTRL_ITEM) and the form of one item.
#include "leaves/overtime/compensation.h"
#include "leaves/overtime/entry_form.h"
#include "platform/base/clock.h"
#include "platform/console/console.h"
#include "platform/console/keys.h"
#include "platform/console/screen_keeper.h"
#include "platform/widgets/form.h"
#include "shell/dialogs.h"

namespace leaves {

using platform::Oem;
using namespace platform::literals;

namespace {

namespace key = platform::key;

// The two answers handle_key gives: kLeave after Esc, a deletion, a new item, or a confirmed store
// or erase; kGoOn after anything refused or cancelled, and after an existing item was modified.
constexpr int kGoOn = 2, kLeave = 0;
}  // namespace

// Line positions: the four times at columns 18, 27, 36 and 45, then the lunch flag at 61 and the
// automatic flag at 73. show_times writes each flag's "(S/N):" label 7 columns to the left of the
// flag, at 54 and 66.
const ScheduleColumns kCompensationColumns{{18, 27, 36, 45}, 61, 73};

namespace {

// One name for the columns, used by show_times and by the proposed line's fields, so both draw at
// the same places.
const ScheduleColumns& kColumns = kCompensationColumns;

}  // namespace

// Shows a schedule's times and flags on a line of the item or master form, never entered.
void show_times(int row, const DayTimes& t) {
  auto& con = platform::console();
  // Pointers in column order (entry, lunch out, lunch in, exit) let one loop write each time under
  // its heading.
  const Oem* times[4] = {&t.entry, &t.lunch_out, &t.lunch_in, &t.exit};
  for (int n = 0; n < 4; ++n) con.say(row, kColumns.times[n], *times[n]);
  con.say(row, kColumns.lunch_flag - 7, "(S/N):"_oem);
  con.say(row, kColumns.lunch_flag, Oem::raw(t.lunch_punched ? "S" : "N"));
  con.say(row, kColumns.automatic_flag - 7, "(S/N):"_oem);
  con.say(row, kColumns.automatic_flag, Oem::raw(t.automatic ? "S" : "N"));
}

namespace {

// Edits one item: first its date, then its proposed times. The server works out the difference
// between the original and proposed totals, and put_item then writes the item and its list line
// together.
class ItemForm {
 public:
  // `item` is the list's 1-based number. A new item starts dated today with empty proposed times,
  // and `index_` gets its real value only in put_item.
  ItemForm(Compensation& c, int item, bool is_new) : c_(c), index_(item - 1), is_new_(is_new) {
    if (!is_new) {
      date_ = c.items[static_cast<std::size_t>(index_)].date;
      proposed_ = c.items[static_cast<std::size_t>(index_)].proposed;
    } else {
      date_ = platform::clock().today();
    }
  }

  // True when a new item was added.
  bool edit() {
    platform::ScreenKeeper keeper;
    if (!read_date()) return false;
    // Fills original_ with the employee's schedule for the chosen date, so the original line and
    // total can be shown before the proposed line is read.
    original_times(c_, date_, original_);
    const auto original_total = day_total(original_);
    // Esc, or leaving the proposed line unchanged, ends here with the items untouched.
    if (!read_proposed(original_total.value_or(""))) return false;
    // A total or a difference the server could not work out leaves the items as they were.
    const auto proposed_total = day_total(proposed_);
    if (!original_total || !proposed_total) return false;
    // timediff(original, proposed): an original of 09:00:00 and a proposed of 08:00:00 give
    // "01:00:00", kept as " 01:00".
    const auto difference = day_difference(*original_total, *proposed_total);
    if (!difference) return false;
    put_item(*difference);
    // False for a modified item, so handle_key answers kGoOn for it even though the item changed.
    return is_new_;
  }

 private:
  bool read_date() {
    auto& con = platform::console();
    shell::BOX(18, 3, 24, 81, "+bg/bg");
    con.say(18, 4, is_new_ ? "<Agregar>"_oem : "<Modificar>"_oem, "+gr/bg"_color);
    con.say(19, 4, "Fecha:"_oem);
    shell::DISPLINEA(20, 3, 81, "+bg/bg");
    platform::Form form;
    // The valid check refuses unacceptable dates, so read ends only with an accepted date or with
    // Esc.
    form.add(19, 11, "DFECHA", date_).valid([this] { return date_is_acceptable(); });
    return form.read();
  }

  // Not empty, not the master day, not another item's day (silently), and no other row's day.
  bool date_is_acceptable() const {
    if (date_.empty() || date_ == c_.master_date) return false;
    // A new item is compared with every item. A modified one passes its own 1-based number, index_
    // + 1, so its own date is not a repeat.
    if (REPITEFECHA(c_, date_, is_new_, index_ + 1)) return false;
    return !date_taken_elsewhere(c_, date_);
  }

  bool read_proposed(const std::string& original_total) {
    auto& con = platform::console();
    con.say(21, 4, "Horario     Entrada  Sal.Col  Ent.Col   Salida   Marca Col  Marcas Aut  Total"_oem, "+gr/bg"_color);
    con.say(22, 4, "Original  "_oem);
    show_times(22, original_);
    con.say(22, 76, platform::to_oem(original_total), "+g/n"_color);
    con.say(23, 4, "Propuesto "_oem);
    // Rewrites the total column (75 to 80 of row 23) after each valid time or lunch flag. The
    // total is blank while the server cannot compute it.
    const auto show_total = [this] {
      auto& console = platform::console();
      console.clear(23, 75, 23, 80);
      console.say(23, 76, platform::to_oem(day_total(proposed_).value_or("")));
    };
    const auto always = [] { return true; };
    platform::Form form;
    add_time_fields(form, 23, kColumns, proposed_, always, show_total);
    add_flag_fields(form, 23, kColumns, proposed_, always, show_total);
    form.show();
    return form.read() && form.changed();
  }

  // A new item is appended as a placeholder and then filled, so items and lines keep the same
  // length. If the list's first entry was an empty placeholder, it is removed and the highlight
  // moves with it. Example: [P] becomes [P, X] with highlight 2, then [X] with highlight 1.
  void put_item(const std::string& difference) {
    if (is_new_) {
      add_placeholder(c_);
      index_ = static_cast<int>(c_.items.size()) - 1;
    }
    CompensationItem& item = c_.items[static_cast<std::size_t>(index_)];
    item = CompensationItem{date_, proposed_, difference};
    c_.lines[static_cast<std::size_t>(index_)] = item_line(item, original_);
    c_.highlight = index_ + 1;
    if (is_new_ && is_placeholder(c_, 0)) {
      c_.items.erase(c_.items.begin());
      c_.lines.erase(c_.lines.begin());
      --c_.highlight;
    }
  }

  Compensation& c_;
  int index_;
  const bool is_new_;
  platform::Date date_;
  DayTimes original_;
  DayTimes proposed_;
};

int delete_item(Compensation& c, int item) {
  // No item, or the empty placeholder, leaves nothing to delete.
  if (item < 1 || is_placeholder(c, static_cast<std::size_t>(item - 1))) return kGoOn;
  if (!shell::CONFIRMA("Confirma eliminar")) return kGoOn;
  c.items.erase(c.items.begin() + (item - 1));
  c.lines.erase(c.lines.begin() + (item - 1));
  // The highlight keeps the same number, which now points at the item after the deleted one.
  c.highlight = item;
  return kLeave;
}

int store_when_balanced(Compensation& c) {
  // Stores only when the items' total cancels out the master day's difference.
  if (!TIEMPOCUADRA(c)) {
    shell::MSGBOX2("ERROR: Tiempos compensados no cuadran");
    return kGoOn;
  }
  if (!shell::CONFIRMA("Confirma grabar compensación propuesta"_ansi)) return kGoOn;
  c.store = true;
  c.go_on = false;
  return kLeave;
}

int handle_key(Compensation& c, int item) {
  switch (platform::console().last_key()) {
    case key::kEsc: c.go_on = false; return kLeave;
    case key::kEnter:
    case key::kIns: {
      // Ins always adds. Enter adds when there is no real item under the bar, and otherwise
      // modifies that item.
      const bool is_new = platform::console().last_key() == key::kIns || item < 1 ||
                          is_placeholder(c, static_cast<std::size_t>(item - 1));
      const bool added = ItemForm(c, item, is_new).edit();
      // Runs after every edit, cancelled or not, since a modified item changes the total without
      // edit returning true.
      VERTOTCOMPENSACION(c);
      return added ? kLeave : kGoOn;
    }
    case key::kDel: return delete_item(c, item);
    case key::kF8: return store_when_balanced(c);
    case key::kF2:
      if (!shell::CONFIRMA("Confirma eliminar compensación propuesta"_ansi)) return kGoOn;
      c.erase = true;
      c.go_on = false;
      return kLeave;
    default: return kGoOn;
  }
}

}  // namespace

// Saves the caller's colours, sets the item editor's colours and puts the saved ones back,
// whatever key was handled.
int CTRL_ITEM(Compensation& c, int /*mode*/, int item, int /*row*/) {
  auto& con = platform::console();
  const platform::ColorSetting colors = con.colors();
  con.set_colors("w/bg,+w/r,,,n/bg");
  const int answer = handle_key(c, item);
  con.set_colors(colors);
  return answer;
}

}  // namespace leaves
