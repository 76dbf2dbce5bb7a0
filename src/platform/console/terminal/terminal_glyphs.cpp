/*
 * Maps a code page 850 byte to the character the terminal draws. Bytes below 32 come from the
 * symbol table, 127 and 0xFF get fixed characters, and every other byte is looked up in the code
 * page's high table.
 */
#include "platform/console/terminal/terminal_glyphs.h"

#include <array>

#include "platform/text/codepage.h"

namespace platform {
namespace {

constexpr std::array<char32_t, 32> kLowGlyphs = {
    U' ',     U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',
    U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',
    U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',
    U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC'};

}  // namespace

char32_t screen_glyph(unsigned char byte) {
  if (byte < 32) return kLowGlyphs[byte];
  if (byte == 127) return U'\u2302';
  if (byte == 0xFF) return U' ';  // no-break space: shown as the blank it is
  return code_point_of(kCp850HighTable, byte);
}

}  // namespace platform
