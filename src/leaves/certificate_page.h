// The layout of the vacation certificate's page.
#pragma once

#include <string>
#include <string_view>

#include "leaves/vacation_certificate.h"
#include "pdf/report.h"

namespace leaves {

// Draws the certificate on the current page of an open document.
void draw_certificate(pdf::AREPORT& report, const VacationCertificate& certificate);

// "12345678-9" as "12.345.678-9": the part before the last two characters read as a number and
// written with points between groups of three digits, then the last two characters.
std::string formatted_rut(std::string_view rut);

// "saldo" when the pending balance reads as zero (the rest of the holiday is taken), else "parte".
std::string_view share_taken(std::string_view pending_balance);

}  // namespace leaves
