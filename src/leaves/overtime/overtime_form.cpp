// The overtime form: the date and justification first, then the day's schedule, of which only the
// overtime exit is entered on a working day, and the whole day on an extra day.
#include <string>
#include <string_view>

#include "leaves/overtime/entry_editors.h"
#include "leaves/overtime/entry_form.h"
#include "platform/console/console.h"
#include "shell/dialogs.h"
#include "shell/session.h"
#include "shell/text_routines.h"

namespace leaves {

using platform::Oem;
using namespace platform::literals;

namespace {

constexpr int kRight = 98;
constexpr std::size_t kDetailWidth = 50;
constexpr ScheduleColumns kColumns{{27, 36, 45, 54}, 77, 89};
constexpr int kLaterExitColumn = 63;
constexpr std::string_view kJustificationNeeded = "ERROR: Sin justificación no se graba el horario extra"_ansi;

class OvertimeForm {
 public:
  OvertimeForm(const OvertimeRow& row, bool is_new)
      : f_(row, is_new, kDetailWidth), later_exit_(platform::to_oem(row.later_exit).fit(5)),
        working_day_(row.working_day) {}

  shell::Change edit(platform::ScratchTable& table, bool editable) {
    f_.draw_frame(kRight);
    platform::Form first;
    first.add(9, 12, "DFECHA", f_.date).valid([this] { return f_.date_is_acceptable(); });
    first.add(9, 39, "CDETALLE", f_.detail).valid([this] { return !f_.detail.trimmed().empty(); });
    first.show();
    if (editable) {
      // Esc leaves the first part only, and takes back what it was given: a refused date must
      // not reach the schedule lookup or the store. A new entry is then left without a
      // justification, which it cannot be stored without: the user hears so at once.
      if (!first.read()) {
        if (f_.is_new) {
          shell::MSGBOX2(std::string(kJustificationNeeded));
          return shell::Change::kNotStored;
        }
        f_.date = f_.row.date;
        f_.detail = platform::to_oem(f_.row.detail).fit(kDetailWidth);
      }
      look_up_schedule();
    }
    platform::Form second;
    draw_second_part(second);
    if (!editable) {
      shell::MSG("Pulse una tecla para continuar...");
      platform::console().wait_key();
      return shell::Change::kNotStored;
    }
    if (!second.read() || !second.changed() || f_.detail.trimmed().empty() || !shell::CONFIRMA("Confirma actualizar"))
      return shell::Change::kNotStored;
    OvertimeRow row = f_.row_to_store();
    row.later_exit = platform::to_ansi(later_exit_);
    row.working_day = working_day_;
    return store_entry(table, f_.row, row, f_.is_new, f_.detail);
  }

 private:
  // A day with a schedule is worked longer; a day without one is an extra day. A stored entry
  // keeps what it was.
  void look_up_schedule() {
    const bool scheduled = scheduled_times(f_.row.rut, f_.date, f_.times);
    if (f_.is_new) working_day_ = scheduled;
  }

  void draw_second_part(platform::Form& form) {
    auto& con = platform::console();
    con.say(11, 25, "Entrada  Sal.Col  Ent.Col   Salida  Sal.Ext Marca Col  Marcas Aut"_oem, "+gr/n"_color);
    con.say(11, 92, "Total"_oem, "+gr/n"_color);
    const auto extra_day = [this] { return !working_day_; };
    const auto show_total = [this] { show_form_total(f_.times, 12, 92, 6); };
    add_time_fields(form, 12, kColumns, f_.times,
                    [this, show_total] {
                      show_total();
                      return !working_day_;
                    },
                    show_total);
    form.add(12, kLaterExitColumn, "CSALEXT", later_exit_, "99:99")
        .when([this] { return working_day_; })
        .valid([this] { return shell::VALIDAHORA(later_exit_.str()); });
    add_flag_fields(form, 12, kColumns, f_.times, extra_day, show_total);
    form.show();
    show_total();
    shell::DISPLINEA(13, 4, kRight, "+bg/n");
    show_author(f_.is_new ? shell::session().COD_USUARIO : f_.row.user);
  }

  EntryFields f_;
  Oem later_exit_;
  bool working_day_;
};

}  // namespace

shell::Change edit_overtime(platform::ScratchTable& table, const std::string& rut, platform::Date master_date,
                            bool is_new, bool editable) {
  const auto row = entry_to_edit(rut, kOvertimeKind, master_date, is_new);
  return row ? OvertimeForm(*row, is_new).edit(table, editable) : shell::Change::kNotStored;
}

}  // namespace leaves
