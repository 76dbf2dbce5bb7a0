// What the leave and overtime authorisations print alike: the heading of each copy (title, date,
// company and employee between two rules) and the signature rules.
#pragma once

#include <string>

#include "platform/base/date.h"
#include "platform/printing/page_writer.h"
#include "platform/text/codepage.h"

namespace leaves {

inline constexpr int kAuthorisationRuleWidth = 96;

// Horizontal-line characters of the printer's page.
std::string page_rule(std::size_t width);

struct AuthorisationHeading {
  platform::Oem title;
  platform::Date today;
  std::string company;  // Windows-1252, as stored
  std::string rut;
  platform::Oem employee_name;
};
// Rows 0 to 4 of a copy.
void write_authorisation_heading(platform::PageWriter& page, const AuthorisationHeading& heading);
// The rules over the employee's name and over "Autorizado por" at `row`, the name below its rule.
void write_signature_rules(platform::PageWriter& page, int row, const platform::Oem& employee_name);

}  // namespace leaves
