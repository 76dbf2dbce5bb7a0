/*
 * Turns the period totals into a JSON document assembled by hand as strings. Windows-1252 text is
 * converted to UTF-8 and escaped in `string_value`. Numbers are written as plain integers, and the
 * four sums are written as the strings the listing prints. The whole document is built in one
 * string and finishes with a newline.
 */
#include "attendance/totals/totals_json.h"

#include <cstdio>

#include "platform/text/codepage.h"

namespace attendance {
namespace {

// A Windows-1252 text as a JSON string: UTF-8, with quotes, backslashes and control characters escaped.
std::string string_value(const std::string& ansi) {
  std::string out = "\"";
  // Escaping runs on the UTF-8 bytes; bytes of 0x80 and up are multi-byte sequences and pass
  // unchanged.
  for (char c : platform::ansi_to_utf8(ansi)) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20 || byte == 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// `value` must already be valid JSON; callers pass a quoted string or a number.
std::string member(const char* name, const std::string& value) { return std::string("\"") + name + "\": " + value; }
std::string number(long long value) { return std::to_string(value); }
std::string date(platform::Date day) { return string_value(day.iso()); }

std::string day_counts(const DayCounts& d) {
  return "{" + member("con_horario", number(d.scheduled)) + ", " + member("trabajados", number(d.worked)) + ", " +
         member("ausencias", number(d.absent)) + ", " + member("feriados", number(d.holidays)) + ", " +
         member("permiso_con_goce", number(d.paid_leave)) + ", " + member("permiso_sin_goce", number(d.unpaid_leave)) +
         ", " + member("horario_extra", number(d.overtime)) + ", " + member("compensacion", number(d.compensation)) +
         "}";
}

// An employee with no leaves gives "[]".
std::string leaves(const std::vector<LeaveDays>& all) {
  std::string out;
  for (const LeaveDays& l : all)
    out += std::string(out.empty() ? "" : ", ") + "{" + member("descripcion", string_value(l.description)) + ", " +
           member("codigos", string_value(l.kind.codes)) + ", " +
           member("con_goce", l.kind.paid ? "true" : "false") + ", " + member("dias", number(l.days)) + "}";
  return "[" + out + "]";
}

std::string corrections(const std::vector<CorrectionDay>& all) {
  std::string out;
  for (const CorrectionDay& c : all)
    out += std::string(out.empty() ? "" : ", ") + "{" + member("fecha", date(c.day)) + ", " +
           member("motivo", string_value(c.reason)) + "}";
  return "[" + out + "]";
}

std::string employee(const EmployeeTotals& t) {
  return "    {" + member("rut", string_value(t.employee.rut)) + ", " + member("nombre", string_value(t.name)) + ", " +
         member("seccion", number(t.section)) + ", " + member("nombre_seccion", string_value(t.section_name)) + ", " +
         member("codigo", number(t.employee.code)) + ",\n     " + member("presencia", string_value(t.sums[0])) + ", " +
         member("trabajo", string_value(t.sums[1])) + ", " + member("atrasos", string_value(t.sums[2])) + ", " +
         member("horas_extra", string_value(t.sums[3])) + ",\n     " + member("dias", day_counts(t.days)) + ",\n     " +
         member("permisos", leaves(t.leaves)) + ",\n     " + member("correcciones", corrections(t.corrections)) + "}";
}

}  // namespace

std::string totals_json(const std::vector<EmployeeTotals>& all, platform::Date from, platform::Date to) {
  std::string out = "{" + member("desde", date(from)) + ", " + member("hasta", date(to)) + ",\n \"empleados\": [";
  for (std::size_t i = 0; i < all.size(); ++i) out += std::string(i == 0 ? "\n" : ",\n") + employee(all[i]);
  // An empty employee list gives "[]" with no blank line inside it.
  return out + (all.empty() ? "]}\n" : "\n ]}\n");
}

}  // namespace attendance
