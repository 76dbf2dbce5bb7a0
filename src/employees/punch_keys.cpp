/*
 * Handles the keys pressed in the punch list. It reads the last key, keeps the screen while a
 * dialog draws over the list, and sends Ins, Alt+Ins and Del to the day entry, the single entry
 * and the deletion. It answers the pick list from whether the list changed.
 */
#include "employees/punch_keys.h"

#include "employees/punch_day_entry.h"
#include "employees/punch_deletion.h"
#include "employees/punch_rights.h"
#include "platform/screen_keeper.h"
#include "employees/punch_single_entry.h"
#include "platform/console.h"
#include "platform/keys.h"
#include "platform/pick_list.h"

namespace employees {

namespace {

// kAbandon ends the pick list so its lines are rebuilt from the changed punches; kGoOn keeps the
// lines shown.
int answer(bool list_changed) { return list_changed ? platform::pick::kAbandon : platform::pick::kGoOn; }

}  // namespace

int CTRL_INGRESO(PunchList& list, int /*mode*/, int item, int /*row*/) {
  auto& con = platform::console();
  const int key = con.last_key();
  // The entries draw boxes and change colours over the list; the keeper puts them back when the
  // handler returns.
  platform::ScreenKeeper keeper;
  con.set_colors("w/n,+w/r,,,+w/n");
  switch (key) {
    case platform::key::kEsc:
      list.closing = true;
      return platform::pick::kAbandon;
    case platform::key::kIns:
      // The && stops at the rights check, so the entry never opens without the right.
      return answer(may_change_punches(list.rut) && enter_day_punches(list));
    case platform::key::kAltIns:
      return answer(may_change_punches(list.rut) && enter_single_punch(list));
    case platform::key::kDel:
      // No rights check here: delete_punch asks for both rights itself, after checking the line.
      return answer(delete_punch(list, item));
    default:
      return platform::pick::kGoOn;
  }
}

}  // namespace employees
