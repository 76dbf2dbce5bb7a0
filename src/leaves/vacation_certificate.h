// The vacation certificate: a one-page PDF that states an employee's annual holiday, written
// into the report folder and offered to the user to open. Every value comes from the caller.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "platform/os/system.h"
#include "platform/text/codepage.h"

namespace leaves {

// The certificate's values in the order the leave-assignment list hands them over. Texts the
// user typed on the form are in the console's page; the others are drawn as they come.
struct VacationCertificate {
  platform::Oem employee_name;
  std::string rut;  // digits, "-" and the check digit
  std::string company_name;
  platform::Oem issue_date;
  platform::Oem period_from;
  platform::Oem period_to;
  platform::Oem leave_from;
  platform::Oem leave_to;
  std::string working_days;
  std::string progressive_days;
  std::string non_working_days;  // Sundays and other non-working days
  std::string split_days;        // split holiday days
  std::string pending_balance;
};

// Where the certificate finds what the machine provides.
struct CertificateSetup {
  std::filesystem::path font_metrics = "fonts.dat";
  // The desktop's program for opening a file with the application of its type.
  std::string opener = "xdg-open";
  // Opening the file is offered only on a system that opens files by their type when asked.
  std::function<std::string()> system_name = [] { return platform::system_name(); };
};

// Writes the certificate into a new file of the report folder, tells the user its full path and,
// on a system that opens files by their type (and where the desktop can), offers to open it.
void PDF_VACACIONES(const VacationCertificate& certificate, const CertificateSetup& setup = {});

}  // namespace leaves
