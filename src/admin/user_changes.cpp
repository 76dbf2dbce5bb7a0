/*
 * Adds users, sets passwords, edits rights and deactivates users through one path. Each change
 * checks what it must, builds its statements and hands them to store_user_change. That function
 * runs them in one transaction, reads the user's row before and after, and records both texts in
 * the audit trail. The trail entry is written inside the same transaction, so the change and its
 * record are committed together or not at all. The password hash is left out of the text the trail
 * keeps.
 */
#include "admin/user_changes.h"

#include <algorithm>

#include "audit/trail.h"
#include "audit/tracked_change.h"
#include "db/password_hash.h"
#include "db/transaction.h"
#include "shell/access_rights.h"

namespace admin {
namespace {

// Column names that also appear in grantable_rights and in the insert statements below.
constexpr const char* kSystemRight = "acc_sistema_horalis3";
constexpr const char* kFullAccess = "l_full_accesos";

// Maps the transaction's commit outcome onto the caller's ChangeEnd.
ChangeEnd commit_end(db::Transaction& transaction) {
  switch (transaction.commit()) {
    case db::Transaction::Commit::kDone: return ChangeEnd::kStored;
    case db::Transaction::Commit::kRefused: return ChangeEnd::kRefused;
    case db::Transaction::Commit::kUnknown: return ChangeEnd::kUnknown;
  }
  // Reached only for a value outside the three handled cases.
  return ChangeEnd::kUnknown;
}

// The user's row as the trail keeps it: every column but the password's hash, which is a secret
// the trail must not spread.
std::optional<std::string> user_text(db::Server& server, const audit::Rows& rows) {
  // The text holds one "column: value" line per column. Every line except the one for the hash is
  // kept, each ending in a newline.
  const auto text = audit::rows_text(server, rows, true);
  if (!text) return std::nullopt;
  std::string kept;
  std::size_t at = 0;
  const std::string& all = text.value();
  while (at < all.size()) {
    // A last line with no newline ends at the end of the text, so it is still examined.
    const std::size_t end = std::min(all.find('\n', at), all.size());
    const std::string_view line(all.data() + at, end - at);
    if (!line.starts_with("clave:")) kept.append(line).append("\n");
    at = end + 1;
  }
  return kept;
}

}  // namespace

std::optional<bool> user_exists(db::Server& server, const std::string& account) {
  // Any returned row means the account exists; a network error gives nothing rather than false.
  auto found = server.Query(db::Sql("select 1 from usuarios where usuario = ?", account));
  if (found.NetErr()) return std::nullopt;
  return found.LastRec() != 0;
}

std::optional<bool> any_user(db::Server& server) {
  auto found = server.Query(db::Sql("select 1 from usuarios limit 1"));
  if (found.NetErr()) return std::nullopt;
  return found.LastRec() != 0;
}

ChangeEnd store_user_change(db::Server& server, const std::string& actor, const std::string& account,
                            const std::vector<db::Sql>& statements) {
  // The trail names the session's user as the author; before the first log-in there is none, and
  // the first user made is the author of its own row.
  (void)actor;
  // Both snapshots and the trail's key come from this one-row selection of the account.
  const audit::Rows rows{"usuarios", {{"usuario", account}}};
  db::Transaction transaction(server);
  // Every early return below happens before the commit, so the transaction is never committed on
  // those paths.
  if (!transaction.started()) return ChangeEnd::kRefused;
  // An empty snapshot means there was no row before, which marks the change as an insert.
  const auto before = user_text(server, rows);
  if (!before) return ChangeEnd::kRefused;
  for (const db::Sql& statement : statements) {
    auto result = server.Query(statement);
    if (result.NetErr()) return ChangeEnd::kRefused;
    // A statement that touches no row ends the whole change, including any statements already run.
    if (result.affected_rows() == 0) return ChangeEnd::kNoSuchUser;
  }
  const auto after = user_text(server, rows);
  if (!after) return ChangeEnd::kRefused;
  // Example: adding a new user gives an empty before text and records kInserted; changing a
  // password records kUpdated.
  const std::string action(before->empty() ? audit::kInserted : audit::kUpdated);
  if (!audit::record(server, {action, "usuarios", audit::key_text(rows), "", *before, *after})) return ChangeEnd::kRefused;
  return commit_end(transaction);
}

const std::vector<std::string>& grantable_rights() {
  // Built on the first call and returned by reference from then on.
  static const std::vector<std::string> rights = {kSystemRight,
                                                  kFullAccess,
                                                  shell::kRightConfig,
                                                  shell::kRightAssignments,
                                                  shell::kRightManualPunches,
                                                  shell::kRightDeleteClockPunches,
                                                  shell::kRightOwnRecords};
  return rights;
}

// edit_rights calls this before putting a right into a statement as a column name. Only these
// fixed names can become identifiers.
bool is_grantable_right(std::string_view right) {
  const auto& rights = grantable_rights();
  return std::find(rights.begin(), rights.end(), right) != rights.end();
}

ChangeEnd add_user(db::Server& server, const std::string& actor, const std::string& account,
                   const std::string& password) {
  const auto exists = user_exists(server, account);
  if (!exists) return ChangeEnd::kRefused;
  // Found first, so the common case is reported without opening a transaction.
  if (*exists) return ChangeEnd::kAlreadyThere;
  return store_user_change(
      server, actor, account,
      {db::Sql("insert into usuarios (usuario, clave, l_activo, acc_sistema_horalis3) values (?, ?, 1, 1)", account,
               db::server_password_hash(password))});
}

ChangeEnd add_first_user(db::Server& server, const std::string& account, const std::string& password) {
  const auto exists = user_exists(server, account);
  if (!exists) return ChangeEnd::kRefused;
  if (*exists) return ChangeEnd::kAlreadyThere;
  // The insert itself asks again that the table be empty, so that two first users made at once
  // cannot both be stored.
  const ChangeEnd end = store_user_change(
      server, account, account,
      {db::Sql("insert into usuarios (usuario, clave, l_activo, acc_sistema_horalis3, l_full_accesos, "
               "acc_config_horalis, acc_add_asignaciones_horalis, acc_add_manual_horalis, acc_del_reloj_horalis, "
               "acc_autoasignaciones_horalis) "
               "select ?, ?, 1, 1, 1, 1, 1, 1, 1, 1 from dual where not exists (select 1 from usuarios)",
               account, db::server_password_hash(password))});
  // Zero affected rows here means the not-exists guard blocked the insert because some user
  // already existed.
  return end == ChangeEnd::kNoSuchUser ? ChangeEnd::kOthersThere : end;
}

ChangeEnd set_password(db::Server& server, const std::string& actor, const std::string& account,
                       const std::string& password) {
  return store_user_change(server, actor, account,
                           {db::Sql("update usuarios set clave = ? where usuario = ?",
                                    db::server_password_hash(password), account)});
}

ChangeEnd edit_rights(db::Server& server, const std::string& actor, const std::string& account, const RightsEdit& edit) {
  std::vector<db::Sql> statements;
  // Grants and revokes share one loop. Which list a right came from is found by comparing the list
  // pointers.
  for (const auto* rights : {&edit.grant, &edit.revoke})
    for (const std::string& right : *rights) {
      // One unknown right refuses the whole edit before any statement is sent.
      if (!is_grantable_right(right)) return ChangeEnd::kRefused;
      const bool granted = rights == &edit.grant;
      statements.push_back(db::Sql("update usuarios set ? = ? where usuario = ?", db::Ident(right), granted, account));
    }
  // Only an edit that carries sections changes them. Without sections the stored value stays.
  if (edit.sections)
    statements.push_back(
        db::Sql("update usuarios set acc_seccion_horalis = ? where usuario = ?", *edit.sections, account));
  return store_user_change(server, actor, account, statements);
}

ChangeEnd deactivate_user(db::Server& server, const std::string& actor, const std::string& account) {
  // The row stays in place, so the user can be read back and the trail still names it.
  return store_user_change(server, actor, account,
                           {db::Sql("update usuarios set l_activo = 0 where usuario = ?", account)});
}

}  // namespace admin
