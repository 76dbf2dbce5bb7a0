// Who may do what: rights are logical columns of `usuarios`, switched on for everybody in
// `nombre_accesos`, asked of the database at every guarded action.
#pragma once

#include <string>
#include <string_view>

#include "db/server.h"

namespace shell {

// The rights the program asks for; each is also a column of `usuarios`.
inline constexpr const char* kRightConfig = "acc_config_horalis";
inline constexpr const char* kRightAssignments = "acc_add_asignaciones_horalis";
inline constexpr const char* kRightManualPunches = "acc_add_manual_horalis";
inline constexpr const char* kRightDeleteClockPunches = "acc_del_reloj_horalis";
inline constexpr const char* kRightOwnRecords = "acc_autoasignaciones_horalis";

enum class RightCheck { kGranted, kDenied, kSwitchedOff, kUnknownRight, kQueryFailed };

// Whether `user` holds `right`, asked of `server` without any screen. SISTEMA_PERMITE shows the
// refusals; the command-line tool prints them.
RightCheck check_right(db::Server& server, const std::string& user, std::string_view right);
// The message of each refusal (Windows-1252); empty for kGranted.
std::string right_check_message(RightCheck check);

// True when the logged-in user holds the right (or full access) and the right is switched on.
// The refusal " - Acceso no permitido - " is shown only when `show_refusal`.
bool SISTEMA_PERMITE(std::string_view right, bool show_refusal = true);

// False when the employee of `rut` is the user's own and the user lacks the right to change
// his own records; also false (refusing) when the check itself cannot be made.
bool CTR_AUTOASIGNACION(std::string_view rut);

// SISTEMA_PERMITE(right) and then CTR_AUTOASIGNACION(rut), with the same refusals, asked in one
// statement: the guard of every change to one employee's records.
bool may_change_employee(std::string_view right, std::string_view rut);

// Asks for the supervisor password; true when typed exactly.
bool PASSROOT();

}  // namespace shell
