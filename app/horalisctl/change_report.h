// How the user commands say what became of a change; the exit status.
#pragma once

#include <string>

#include "admin/user_changes.h"

namespace horalisctl {

// `account` as typed (UTF-8); `done` says what was stored ("desactivado").
int report_change(admin::ChangeEnd end, const std::string& account, const std::string& done);

}  // namespace horalisctl
