// The three editors behind EDIT_EXTRAS, one for each kind of entry.
#pragma once

#include <string>

#include "platform/base/date.h"
#include "platform/scratch/scratch_table.h"
#include "shell/error_report.h"

namespace leaves {

// Each gives kStale (told) when the entry was changed or removed by another user meanwhile.
shell::Change edit_overtime(platform::ScratchTable& table, const std::string& rut, platform::Date master_date,
                            bool is_new, bool editable);
shell::Change edit_different_schedule(platform::ScratchTable& table, const std::string& rut, platform::Date master_date,
                                      bool is_new, bool editable);
shell::Change edit_compensation(platform::ScratchTable& table, const std::string& rut, platform::Date master_date,
                                bool is_new);

}  // namespace leaves
