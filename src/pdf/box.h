// Filled, shaded and framed rectangles on the current page.
#pragma once

#include <string>
#include <string_view>

#include "pdf/report.h"

namespace pdf {

// A box from (top, left) to (bottom, right). Units "M" (default): millimetres from the top
// left; "D": points, from the top. Shade 1..100 fills it with grey (or the colour of a colour
// prefix); a border draws four black edges of that width inside the box. A box with top
// equal to bottom (or left equal to right) and a border is a rule of the border's thickness.
// Other units draw nothing. While header templates are recorded, records an item instead.
std::string PDFBOX(AREPORT& report, double top, double left, double bottom, double right,
                   double border = 0, double shade = 0, std::string_view units = "M",
                   std::string_view colour = "", std::string_view item = "");

// A framed box in points from the top left, stroked with `border_colour` and filled with
// `fill_colour` (three bytes each: red, green, blue).
void PDFBOX1(AREPORT& report, double top, double left, double bottom, double right,
             double border = 0.5, std::string_view border_colour = std::string_view("\0\0\0", 3),
             std::string_view fill_colour = "\xFF\xFF\xFF");

// PDFBOX without the recording of header items.
void draw_box(AREPORT& report, double top, double left, double bottom, double right,
              double border, double shade, std::string_view units, std::string_view colour);

}  // namespace pdf
