// Upper and lower case of code page 850 text: ASCII letters and the accented letters of Spanish
// (á é í ó ú ü ñ and their capitals), so that "@!" fields and searches treat "ñ" as a letter.
#pragma once

#include "platform/text/codepage.h"

namespace platform {

unsigned char oem_upper(unsigned char c);
unsigned char oem_lower(unsigned char c);
bool oem_is_letter(unsigned char c);
bool oem_is_digit(unsigned char c);

Oem upper(const Oem& text);
Oem lower(const Oem& text);

}  // namespace platform
