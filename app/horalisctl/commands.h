// The handlers of the commands of command_table.h. Each returns the exit status and writes its
// messages to standard error (reports to standard output). Commands that log in find the
// session open; the others open their own connection.
#pragma once

#include <string>

#include "options.h"

namespace horalisctl {

int run_import();
int run_listing(const Options& options);
int run_totals(const Options& options);

// From an empty server to the first log-in.
int run_create_database(const Options& options);
int run_check_database(const Options& options);
int run_upgrade_database(const Options& options);
int run_first_user(const Options& options);
std::string check_database_command(const Options& options);
std::string check_first_user_command(const Options& options);

// Users and their rights.
int run_add_user(const Options& options);
int run_set_password(const Options& options);
int run_edit_rights(const Options& options);
int run_deactivate_user(const Options& options);
std::string check_user_command(const Options& options);
std::string check_rights_command(const Options& options);

// The seals and the audit trail.
int run_verify(const Options& options);
int run_seal();
int run_audit(const Options& options);
std::string check_verify_options(const Options& options);
std::string check_seal_options(const Options& options);
std::string check_audit_options(const Options& options);

}  // namespace horalisctl
