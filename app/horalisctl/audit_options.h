// The options only horalisctl auditoria takes.
#pragma once

#include <string>

namespace horalisctl {

enum class AuditFormat { kCsv, kXlsx, kJson };

struct AuditOptions {
  AuditFormat format = AuditFormat::kCsv;  // --formato
  std::string author;                      // --autor: the Horalis user who made the changes
  std::string table;                       // --tabla
};

// Takes `name` and its `value` when they are an option of auditoria (false otherwise); a bad
// value leaves the reason (UTF-8) in `error`.
bool read_audit_option(const std::string& name, const std::string& value, AuditOptions& options, std::string& error);

}  // namespace horalisctl
