// The form that asks for the vacation certificate's dates and day counts before it is made.
#pragma once

#include <string>

#include "leaves/vacation_certificate.h"
#include "platform/text/codepage.h"

namespace leaves {

// Asks for the ten values of the certificate and, once "Generar comprobante" is confirmed, makes
// it for the employee. Nothing is stored.
void certificate_form(const std::string& rut, const std::string& digit, const platform::Oem& name,
                      const CertificateSetup& setup);

}  // namespace leaves
