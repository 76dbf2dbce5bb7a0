#include "listing_scope.h"

#include "attendance/listing/listing_employees.h"
#include "messages.h"
#include "platform/text/codepage.h"
#include "shell/session.h"
#include "shell/user_sections.h"

namespace horalisctl {
namespace {

// The employee of --rut, when a listing of the user's covers him: active, under attendance
// control and in one of the user's sections, as the group listing chooses. Empty when found;
// otherwise why not (UTF-8).
std::string find_employee(const std::string& rut, attendance::ListingRequest& request) {
  auto& s = shell::session();
  std::string server_error;
  const auto found = attendance::listable_employee(s.OSERVER, s.COD_USUARIO, platform::utf8_to_ansi(rut),
                                                   [&server_error](const std::string& error) { server_error = error; });
  if (!found) return "Error: " + utf8(server_error);
  if (found->empty())
    return "No hay un empleado activo y con control de asistencia de RUT " + rut + " en las secciones del usuario";
  request.rut = found->front().rut;
  request.employee_code = found->front().code;
  return "";
}

// --seccion names one of the sections that the user's section chooser offers. Empty when it
// does; otherwise why not (UTF-8).
std::string check_section(long long code) {
  auto& s = shell::session();
  const auto sections = shell::visible_sections(s.OSERVER, s.COD_USUARIO);
  if (!sections) return "Error: " + utf8(sections.error());
  for (const shell::Section& section : sections.value())
    if (section.code == code) return "";
  const auto exists = shell::section_exists(s.OSERVER, code);
  if (!exists) return "Error: " + utf8(exists.error());
  const std::string number = std::to_string(code);
  return exists.value() ? "La sección " + number + " no es una de las del usuario" : "No existe la sección " + number;
}

}  // namespace

std::string listing_request(const Options& options, attendance::ListingRequest& request) {
  request.from = options.from;
  request.to = options.to;
  request.user = shell::session().COD_USUARIO;
  if (options.section) {
    if (std::string refused = check_section(*options.section); !refused.empty()) return refused;
    request.section = std::to_string(*options.section);
  }
  if (!options.rut.empty()) return find_employee(options.rut, request);
  return "";
}

}  // namespace horalisctl
