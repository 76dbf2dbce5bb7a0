// The keys of the punch list.
#pragma once

#include "employees/punches/punch_list.h"

namespace employees {

// The pick-list handler of the punch list: Ins enters a day's punches, Alt+Ins one punch, Del
// deletes the punch of line `item`, Esc closes the list (setting `list.closing`). Answers 0 to
// end the pick list (it is shown again unless closing) or 2 to go on. The screen, colours and
// cursor are as they were when it returns.
int CTRL_INGRESO(PunchList& list, int mode, int item, int row);

}  // namespace employees
