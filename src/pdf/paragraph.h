// Wrapped and justified paragraphs.
#pragma once

#include <string_view>

#include "pdf/report.h"

namespace pdf {

// Wraps `text` into lines `width` millimetres wide starting at `top` and `left`, and draws
// each line on the next row of the page grid (beginning new pages as needed). Units "R"
// (default): `top` is a row and `left` a column; "M": millimetres from the top left (the top
// snaps to the row grid); other units draw nothing. `tab` indents the first line by that
// many blank widths. Justification 1 left, 2 centred on `left`, 3 right-aligned at `left`,
// 4 both edges (default). A CR LF pair followed by more separating characters, or two or
// more CR LF pairs, end a paragraph; each pair past the first leaves an empty line.
// `colour` is a colour prefix drawn in front of every word. Returns the number of lines,
// empty lines included; with `print` false only counts them.
int PDFTEXT(AREPORT& report, std::string_view text, double top, double left, double width,
            double tab = -1, int justification = 4, std::string_view units = "R",
            std::string_view colour = "", bool print = true);

// The number of lines PDFTEXT would use, drawing nothing.
int PDFTEXTCOUNT(AREPORT& report, std::string_view text, double top, double left, double width,
                 double tab = -1, int justification = 4, std::string_view units = "R");

}  // namespace pdf
