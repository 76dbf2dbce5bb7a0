// What the leave-assignment screens ask of a leave type by its code. A failed statement reads as
// if no type had the code: these look-ups decorate and check a form, they do not stop it.
#pragma once

#include <string>
#include <string_view>

#include "platform/text/codepage.h"

namespace leaves {

// True when a leave type of this code exists; otherwise "Código no existe" and false.
bool EXISTEPERMISO(std::string_view code);
// The type's description in the console's page; empty text when no type has the code.
platform::Oem NOMBRE_PERMISO(std::string_view code);
// "Con goce de sueldo" or "Sín goce de sueldo" (Windows-1252); empty text when no type has the code.
std::string ATRIBUTO_PERMISO(std::string_view code);

}  // namespace leaves
