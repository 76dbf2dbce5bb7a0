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

bool rekeys(ClockCodeAction action) {
  return action == ClockCodeAction::kRekeyCurrent || action == ClockCodeAction::kRekeyListed;
}

// The employee's row, whose registered clock code the audit trail records.
audit::TrackedRows employee_row(const CurrentEmployee& employee) {
  return {{"operario", {{"codi_oper", employee.code}}}, std::nullopt};
}

// Whether the employee is still as listed (the clock code is made of the RUT and the code),
// locking his row.
db::Sql listed_read(const CurrentEmployee& employee) {
  return db::Sql("select rut from operario where rut = ? and codi_oper = ? for update", employee.rut, employee.code);
}

void append(std::vector<db::Sql>& to, std::vector<db::Sql> statements) {
  for (db::Sql& statement : statements) to.push_back(std::move(statement));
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

// Sends every employee's change in one transaction, after checking that each employee is still
// as listed: all of them land, or none does. Two round trips to the server: with the start of
// the transaction, the checks, the locks and reads that the changes depend on (and a
// registration itself); with the commit, the moved punches, their links and the audit rows.
class StatementRun {
 public:
  StatementRun(db::Server& server, ClockCodeAction action, const std::vector<CurrentEmployee>& employees)
      : server_(server), action_(action), employees_(employees) {
    for (const CurrentEmployee& employee : employees_) {
      chain_codes_.push_back(employee.rut);
      chain_codes_.push_back(clock_code_of(employee));
    }
  }

  ClockCodeOutcome run() {
    db::Transaction transaction(server_, reads());
    if (!shell::started_or_report(transaction, server_, failure())) return outcome_;
    std::vector<db::ResultSet>& read = transaction.first().results;
    if (!all_listed(read)) return outcome_;
    if (!transaction.first().ok()) {
      failure()(server_.Error());
      return outcome_;
    }
    switch (transaction.commit_after(writes(read))) {
      case db::Transaction::Commit::kDone: break;
      case db::Transaction::Commit::kRefused: failure()(server_.Error()); break;
      case db::Transaction::Commit::kUnknown:
        server_.Error();
        outcome_ = {false, std::string("Se perdió la conexión al grabar; no se sabe si quedó grabado"_ansi)};
        break;
    }
    return outcome_;
  }

 private:
  // Each employee's check, then for re-keying the heads of the chains involved and each
  // employee's punches, for registering each employee's row before and after its statement.
  std::vector<db::Sql> reads() const {
    std::vector<db::Sql> reads;
    for (const CurrentEmployee& employee : employees_) reads.push_back(listed_read(employee));
    if (rekeys(action_)) {
      if (auto heads = audit::PunchChains().lock_statement(chain_codes_)) reads.push_back(std::move(*heads));
      for (const CurrentEmployee& employee : employees_) reads.push_back(audit::rekey_read(employee.rut));
      return reads;
    }
    for (const CurrentEmployee& employee : employees_) {
      reads.push_back(employee_row(employee).read_before());
      reads.push_back(statement_for(action_, employee));
      reads.push_back(employee_row(employee).read_after());
    }
    return reads;
  }

  // Whether the checks that ran found every employee as listed; the stale text told when not.
  bool all_listed(std::vector<db::ResultSet>& read) {
    for (std::size_t i = 0; i < employees_.size() && i < read.size(); ++i)
      if (!read[i].NetErr() && read[i].LastRec() == 0) {
        if (server_.NetErr()) server_.Error();
        outcome_ = {false, shell::stale_row_text(), true};
        return false;
      }
    return true;
  }

  std::vector<db::Sql> writes(std::vector<db::ResultSet>& read) const {
    std::vector<db::Sql> statements;
    std::vector<audit::Change> changes;
    std::size_t next = employees_.size();
    if (rekeys(action_)) {
      audit::PunchChains chains;
      if (!chain_codes_.empty()) chains.take_heads(chain_codes_, read[next++]);
      for (const CurrentEmployee& employee : employees_)
        if (auto change = audit::rekey_statements(chains, read[next++], employee.rut, clock_code_of(employee), statements))
          changes.push_back(std::move(*change));
      append(statements, chains.write_statements());
    } else {
      for (const CurrentEmployee& employee : employees_) {
        if (auto change = audit::change_between(employee_row(employee), audit::rows_text(read[next]),
                                                audit::rows_text(read[next + 2])))
          changes.push_back(std::move(*change));
        next += 3;
      }
    }
    append(statements, audit::record_statements(changes));
    return statements;
  }

  shell::ErrorReport failure() {
    return [this](const std::string& error) { outcome_ = {false, error}; };
  }

  db::Server& server_;
  ClockCodeAction action_;
  const std::vector<CurrentEmployee>& employees_;
  std::vector<std::string> chain_codes_;  // each employee's RUT and clock code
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

  const std::vector<CurrentEmployee> employees = employees_of(rules, list);
  return StatementRun(shell::session().OSERVER, action, employees).run();
}

void report_clock_code_outcome(const ClockCodeOutcome& outcome) {
  if (outcome.stored)
    platform::alert("Listo"_oem);
  else
    shell::alert_errors()(outcome.error);
}

}  // namespace employees
