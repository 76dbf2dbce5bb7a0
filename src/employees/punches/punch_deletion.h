// Deleting a punch from the punch list.
#pragma once

#include "employees/punches/punch_list.h"

namespace employees {

// Deletes the punch of list line `item` (1-based) after the rights and the confirmation. A
// manual line takes the manual punches of its minute; a line read from the clock, which needs
// one right more, takes every punch of its minute. The lines of every punch deleted leave the
// list; when another user deleted them already, the list is read again. True when the list
// changed.
bool delete_punch(PunchList& list, int item);

}  // namespace employees
