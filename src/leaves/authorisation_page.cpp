/*
 * Prints the parts that authorisation copies share onto a page writer at fixed rows and columns: a
 * heading on rows 0 to 4, and signature rules at a row the caller chooses.
 */
#include "leaves/authorisation_page.h"

#include "platform/text/trim.h"

namespace leaves {

using namespace platform::literals;

namespace {

constexpr char kRuleCharacter = '\xC4';
constexpr int kTodayColumn = 79;
constexpr int kEmployeeSignatureColumn = 15;
constexpr int kApproverSignatureColumn = 60;
constexpr int kApproverRuleWidth = 14;

}  // namespace

std::string page_rule(std::size_t width) { return std::string(width, kRuleCharacter); }

void write_authorisation_heading(platform::PageWriter& page, const AuthorisationHeading& h) {
  page.put(0, 0, h.title);
  page.put(0, kTodayColumn, platform::to_oem("Fecha: " + h.today.dmy()));
  page.put(1, 0, page_rule(kAuthorisationRuleWidth));
  page.put(2, 0, "Empresa : "_oem + platform::to_oem(platform::trim_right(h.company)));
  page.put(3, 0, "Empleado: "_oem + platform::to_oem(h.rut + " ") + h.employee_name);
  page.put(4, 0, page_rule(kAuthorisationRuleWidth));
}

void write_signature_rules(platform::PageWriter& page, int row, const platform::Oem& employee_name) {
  const platform::Oem name = employee_name.trimmed();
  // The employee's rule is as long as the trimmed name, so the name printed on the next row sits
  // exactly under it; the approver's rule has a fixed width.
  page.put(row, kEmployeeSignatureColumn, page_rule(name.size()));
  page.put(row, kApproverSignatureColumn, page_rule(kApproverRuleWidth));
  page.put(row + 1, kEmployeeSignatureColumn, name);
}

}  // namespace leaves
