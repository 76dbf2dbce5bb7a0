/*
 * Answers the keys of the punch list's pick list. Each key opens an entry or a deletion that edits
 * `list`. The answer tells the pick list whether to end, so that it is shown again with the
 * changed lines, or to go on with the lines it has.
 */
#include "employees/punches/punch_keys.h"

#include "employees/punches/punch_day_entry.h"
#include "employees/punches/punch_deletion.h"
#include "employees/punches/punch_rights.h"
#include "platform/console/screen_keeper.h"
#include "employees/punches/punch_single_entry.h"
#include "platform/console/console.h"
#include "platform/console/keys.h"
#include "platform/widgets/pick_list.h"

namespace employees {

namespace {

int answer(bool list_changed) { return list_changed ? platform::pick::kAbandon : platform::pick::kGoOn; }

}  // namespace

int CTRL_INGRESO(PunchList& list, int /*mode*/, int item, int /*row*/) {
  auto& con = platform::console();
  const int key = con.last_key();
  // The entries draw boxes and set colours; the keeper undoes both when the handler returns.
  platform::ScreenKeeper keeper;
  con.set_colors("w/n,+w/r,,,+w/n");
  switch (key) {
    case platform::key::kEsc:
      // This is what ends the loop in VERMARCAS, instead of showing the list again.
      list.closing = true;
      return platform::pick::kAbandon;
    case platform::key::kIns:
      // The right is asked before any box is drawn; refusal means no change, so the pick list goes
      // on.
      return answer(may_change_punches(list.rut) && enter_day_punches(list));
    case platform::key::kAltIns:
      return answer(may_change_punches(list.rut) && enter_single_punch(list));
    case platform::key::kDel:
      return answer(delete_punch(list, item));
    default:
      return platform::pick::kGoOn;
  }
}

}  // namespace employees
