// The Unicode character the terminal draws for a code page 850 byte. Bytes below 32 are the
// symbols such screens draw with them (16 ►, 17 ◄, 24 ↑, 25 ↓, 26 →, 27 ←, ...), not controls.
#pragma once

namespace platform {

char32_t screen_glyph(unsigned char byte);

}  // namespace platform
