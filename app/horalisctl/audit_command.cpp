// horalisctl auditoria: the audit trail, filtered as the audit window filters it, as CSV, JSON
// or an .xlsx workbook (the grid export's).
#include <iostream>
#include <map>

#include "audit/trail_reading.h"
#include "commands.h"
#include "login.h"
#include "messages.h"
#include "output_file.h"
#include "platform/text/codepage.h"
#include "platform/window/spreadsheet.h"
#include "shell/access_rights.h"
#include "shell/session.h"

namespace horalisctl {
namespace {

// Every field quoted, quotes doubled: before and after hold line breaks.
std::string csv(const std::vector<std::vector<std::string>>& lines) {
  // Each field passes through utf8 before its quotes are doubled.
  std::string out;
  for (const auto& fields : lines) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
      out += i == 0 ? "\"" : ",\"";
      for (char c : utf8(fields[i])) out += c == '"' ? std::string("\"\"") : std::string(1, c);
      out += "\"";
    }
    // Each record ends in CRLF, including the heading line.
    out += "\r\n";
  }
  return out;
}

std::string json_text(const std::string& utf8_text) {
  static const char kHex[] = "0123456789abcdef";
  std::string out = "\"";
  for (unsigned char c : utf8_text) {
    if (c == '"' || c == '\\') out += std::string("\\") + static_cast<char>(c);
    else if (c == '\n') out += "\\n";
    else if (c < 0x20) out += std::string("\\u00") + kHex[c >> 4] + kHex[c & 0x0F];
    else out += static_cast<char>(c);
  }
  return out + "\"";
}

std::string json(const std::vector<audit::TrailRow>& trail) {
  const std::vector<std::string>& headings = audit::trail_headings();
  std::string out = "[";
  for (std::size_t n = 0; n < trail.size(); ++n) {
    // Each row becomes one object keyed by the heading at the same index, so headings must have at
    // least as many entries as fields.
    const std::vector<std::string> fields = audit::trail_fields(trail[n]);
    out += n == 0 ? "\n  {" : ",\n  {";
    for (std::size_t i = 0; i < fields.size(); ++i)
      out += (i == 0 ? "" : ", ") + json_text(headings[i]) + ": " +
             (i == 0 ? fields[i] : json_text(utf8(fields[i])));
    out += "}";
  }
  // An empty trail gives "[\n]\n".
  return out + "\n]\n";
}

int write_workbook(const std::vector<audit::TrailRow>& trail, const std::string& utf8_path) {
  // The output path is resolved before the sheet is built, so a bad path fails before anything is
  // read into the sheet.
  const platform::Result<std::string> path = output_path(utf8_path);
  if (!path) return fail(utf8(path.error()));
  platform::Sheet sheet{audit::trail_headings(), {}};
  for (const audit::TrailRow& row : trail) sheet.rows.push_back(audit::trail_fields(row));
  const auto written = platform::write_spreadsheet(sheet, [&path] { return path.value(); });
  if (!written) return fail(utf8(written.error()));
  std::cerr << "Se ha creado el archivo " << utf8_path << "\n";
  return 0;
}

}  // namespace

bool read_audit_option(const std::string& name, const std::string& value, AuditOptions& options, std::string& error) {
  static const std::map<std::string, AuditFormat> kFormats = {
      {"csv", AuditFormat::kCsv}, {"xlsx", AuditFormat::kXlsx}, {"json", AuditFormat::kJson}};
  // Returns true for any of its three names, even when the value is refused, so the caller must
  // look at `error`. An unknown format leaves options.format unchanged.
  if (name == "--formato") {
    const auto found = kFormats.find(value);
    if (found == kFormats.end()) error = "--formato debe ser csv, xlsx o json";
    else options.format = found->second;
  } else if (name == "--autor") {
    options.author = value;
  } else if (name == "--tabla") {
    options.table = value;
  } else {
    return false;
  }
  return true;
}

std::string check_audit_options(const Options& o) {
  // Section, printer and encoding options belong to other commands and are refused here.
  if (o.section || o.printer_bytes || o.encoding)
    return "auditoria solo acepta --usuario, --servidor, --desde, --hasta, --rut, --autor, --tabla, --formato y --salida";
  if (!o.from.empty() && !o.to.empty() && o.to < o.from) return "--hasta es anterior a --desde";
  // A workbook can only go to a file, never to standard output.
  if (o.audit.format == AuditFormat::kXlsx && o.output.empty()) return "--formato xlsx necesita --salida";
  return "";
}

int run_audit(const Options& options) {
  std::string refused;
  // The access right is checked before anything is read from the server.
  if (!user_holds(shell::kRightConfig, refused)) return fail(refused);
  auto& server = shell::session().OSERVER;
  // Author and table are converted from UTF-8 for the server. The employee keys are left empty
  // here and are filled below only when --rut is given.
  audit::TrailFilter filter{options.from, options.to, platform::utf8_to_ansi(options.audit.author), {},
                            platform::utf8_to_ansi(options.audit.table)};
  if (!options.rut.empty()) {
    // The RUT is resolved to employee keys first, and a failed lookup ends the command before the
    // trail is read.
    auto keys = audit::employee_keys(server, platform::utf8_to_ansi(options.rut));
    if (!keys) return fail("Error: " + utf8(keys.error()));
    filter.ruts = keys.value();
  }
  const auto trail = audit::read_trail(server, filter);
  if (!trail) return fail("Error: " + utf8(trail.error()));
  // The xlsx case writes its own file and returns, so the text path below only handles CSV and
  // JSON.
  if (options.audit.format == AuditFormat::kXlsx) return write_workbook(trail.value(), options.output);

  std::string text;
  if (options.audit.format == AuditFormat::kJson) {
    text = json(trail.value());
  } else {
    std::vector<std::vector<std::string>> lines{audit::trail_headings()};
    for (const audit::TrailRow& row : trail.value()) lines.push_back(audit::trail_fields(row));
    text = csv(lines);
  }
  if (auto delivered = write_output(options.output, text); !delivered) return fail(utf8(delivered.error()));
  // The confirmation goes to standard error only when a file was named, so standard output holds
  // nothing but the report.
  if (!options.output.empty()) std::cerr << "Se ha creado el archivo " << options.output << "\n";
  return 0;
}

}  // namespace horalisctl
