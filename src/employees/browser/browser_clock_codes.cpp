#include "employees/browser/browser_clock_codes.h"

#include <vector>

#include "audit/punch_rekeying.h"
#include "audit/tracked_change.h"
#include "db/transaction.h"
#include "shell/error_report.h"
#include "employees/browser/employee_list.h"
#include "platform/widgets/alert.h"
#include "platform/console/keys.h"
#include "shell/access_rights.h"
#include "shell/dialogs.h"
#include "shell/session.h"
#include "shell/text_routines.h"

namespace employees {
namespace {

using namespace platform::literals;

struct ActionRules {
  const char* question;
  bool needs_supervisor;  // else the configuration right
  bool whole_list;
};

ActionRules rules_of(ClockCodeAction action) {
  switch (action) {
    case ClockCodeAction::kRekeyCurrent: return {"Reemplazar individualmente marcas antiguas en reloj", true, false};
    case ClockCodeAction::kRekeyListed: return {"Reemplazar marcas antiguas en reloj", true, true};
    case ClockCodeAction::kRegisterListed: return {"registrar codigo de reloj de todos los operarios", false, true};
    case ClockCodeAction::kRegisterCurrent: return {"registrar codigo de reloj de operario seleccionado", false, false};
  }
  return {"", true, false};
}

std::string clock_code_of(const CurrentEmployee& employee) {
  return shell::CODIRELOJ(employee.rut, static_cast<double>(employee.code));
}

db::Sql statement_for(ClockCodeAction action, const CurrentEmployee& employee) {
  switch (action) {
    case ClockCodeAction::kRekeyCurrent:
    case ClockCodeAction::kRekeyListed:
    case ClockCodeAction::kRegisterListed:
      return db::Sql("update operario set codi_reloj = ? where codi_oper = ? and codi_reloj is null",
                     clock_code_of(employee), employee.code);
    case ClockCodeAction::kRegisterCurrent:
      break;
  }
  return db::Sql("update operario set codi_reloj = ? where codi_oper = ?", clock_code_of(employee), employee.code);
}

// The change of one employee, inside its transaction: re-keyed punches move to the clock
// code's seal chain; a registered clock code is a change of the employee's row.
platform::Status change_for(ClockCodeAction action, const CurrentEmployee& employee) {
  auto& server = shell::session().OSERVER;
  if (action == ClockCodeAction::kRekeyCurrent || action == ClockCodeAction::kRekeyListed)
    return audit::rekey_punches(server, employee.rut, clock_code_of(employee));
  auto change = audit::TrackedChange::start(server, {"operario", {{"codi_oper", employee.code}}});
  if (!change) return change.status();
  if (server.Query(statement_for(action, employee)).NetErr()) return platform::Status::failure(server.Error());
  return change.value().finish(server);
}

// The employees the action is for, as the list holds them.
std::vector<CurrentEmployee> employees_of(const ActionRules& rules, platform::ScratchTable& list) {
  if (!rules.whole_list) return {current_employee(list)};
  std::vector<CurrentEmployee> employees;
  const long position = list.position();
  for (list.go_top(); !list.eof(); list.skip()) employees.push_back(current_employee(list));
  list.go_to_position(position);
  return employees;
}

// Sends every employee's statement in one transaction, each after checking that the employee
// is still as listed (the clock code is made of the RUT and the code): all of them land, or
// none does.
class StatementRun {
 public:
  explicit StatementRun(db::Server& server) : server_(server) {}

  ClockCodeOutcome run(ClockCodeAction action, const std::vector<CurrentEmployee>& employees) {
    db::Transaction transaction(server_);
    if (!shell::started_or_report(transaction, server_, failure())) return outcome_;
    for (const CurrentEmployee& employee : employees)
      if (!still_listed(employee) || !recorded(change_for(action, employee))) return outcome_;
    switch (shell::commit_or_report(transaction, server_, failure())) {
      case db::Transaction::Commit::kDone: break;
      case db::Transaction::Commit::kRefused: break;
      case db::Transaction::Commit::kUnknown:
        outcome_ = {false, std::string("Se perdió la conexión al grabar; no se sabe si quedó grabado"_ansi)};
        break;
    }
    return outcome_;
  }

 private:
  shell::ErrorReport failure() {
    return [this](const std::string& error) { outcome_ = {false, error}; };
  }

  bool recorded(const platform::Status& change) {
    if (!change) outcome_ = {false, change.error()};
    return static_cast<bool>(change);
  }

  bool still_listed(const CurrentEmployee& employee) {
    auto rows = shell::query_or_report(
        server_, failure(),
        db::Sql("select rut from operario where rut = ? and codi_oper = ? for update", employee.rut, employee.code));
    if (!rows) return false;
    if (rows->LastRec() > 0) return true;
    outcome_ = {false, shell::stale_row_text(), true};
    return false;
  }

  db::Server& server_;
  ClockCodeOutcome outcome_;
};

bool allowed(const ActionRules& rules) {
  if (!shell::CONFIRMA(rules.question)) return false;
  return rules.needs_supervisor ? shell::PASSROOT() : shell::SISTEMA_PERMITE(shell::kRightConfig);
}

}  // namespace

std::optional<ClockCodeAction> clock_code_action_for(int key) {
  switch (key) {
    case platform::key::kF10: return ClockCodeAction::kRekeyCurrent;
    case platform::key::kF11: return ClockCodeAction::kRekeyListed;
    case platform::key::kCtrlF10: return ClockCodeAction::kRegisterListed;
    case platform::key::kCtrlF11: return ClockCodeAction::kRegisterCurrent;
    default: return std::nullopt;
  }
}

std::optional<ClockCodeOutcome> run_clock_code_action(ClockCodeAction action, platform::ScratchTable& list) {
  const ActionRules rules = rules_of(action);
  const CurrentEmployee current = current_employee(list);
  // Without an employee the statement would rewrite the rows of a blank RUT.
  if (!rules.whole_list && current.empty()) return std::nullopt;
  if (!allowed(rules)) return std::nullopt;

  return StatementRun(shell::session().OSERVER).run(action, employees_of(rules, list));
}

void report_clock_code_outcome(const ClockCodeOutcome& outcome) {
  if (outcome.stored)
    platform::alert("Listo"_oem);
  else
    shell::alert_errors()(outcome.error);
}

}  // namespace employees
