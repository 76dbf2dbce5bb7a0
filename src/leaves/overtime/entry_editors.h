// The three editors behind EDIT_EXTRAS, one for each kind of entry.
#pragma once

#include <string>

#include "platform/base/date.h"
#include "platform/scratch/scratch_table.h"

namespace leaves {

bool edit_overtime(platform::ScratchTable& table, const std::string& rut, platform::Date master_date, bool is_new,
                   bool editable);
bool edit_different_schedule(platform::ScratchTable& table, const std::string& rut, platform::Date master_date,
                             bool is_new, bool editable);
bool edit_compensation(platform::ScratchTable& table, const std::string& rut, platform::Date master_date, bool is_new);

}  // namespace leaves
