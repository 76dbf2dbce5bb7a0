#include "employees/browser/browser_clock_codes.h"

#include <functional>

#include "audit/punch_rekeying.h"
#include "audit/recorded_work.h"
#include "audit/tracked_change.h"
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

// Stores each employee's change on its own and keeps the first failure.
class StatementRun {
 public:
  void send(ClockCodeAction action, const CurrentEmployee& employee) {
    std::string error;
    const auto keep = [&error](const std::string& text) { error = text; };
    if (audit::run_in_transaction(shell::session().OSERVER, keep, [&] { return change_for(action, employee); }))
      return;
    if (outcome_.stored) outcome_ = {false, std::move(error)};
  }
  const ClockCodeOutcome& outcome() const { return outcome_; }

 private:
  ClockCodeOutcome outcome_;
};

void for_each_listed(platform::ScratchTable& list, const std::function<void(const CurrentEmployee&)>& visit) {
  const long position = list.position();
  for (list.go_top(); !list.eof(); list.skip()) visit(current_employee(list));
  list.go_to_position(position);
}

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

  StatementRun run;
  if (rules.whole_list)
    for_each_listed(list, [&](const CurrentEmployee& employee) { run.send(action, employee); });
  else
    run.send(action, current);
  return run.outcome();
}

void report_clock_code_outcome(const ClockCodeOutcome& outcome) {
  if (outcome.stored)
    platform::alert("Listo"_oem);
  else
    shell::alert_errors()(outcome.first_error);
}

}  // namespace employees
