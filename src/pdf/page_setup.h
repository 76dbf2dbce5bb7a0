// Page geometry and font selection of the open document.
#pragma once

#include <string>
#include <string_view>

#include "pdf/report.h"

namespace pdf {

// Page size by name: the first known size whose name begins with `name` ("LE" is "LETTER",
// "" too); an unknown name gives "LETTER". Recomputes the page's last row.
void PDFPAGESIZE(AREPORT& report, std::string_view name = "LETTER");
// "L" landscape, anything else portrait; re-applies the page size.
void PDFPAGEORIENT(AREPORT& report, std::string_view orientation = "P");
// Lines per inch: 1, 2, 3, 4, 6, 8, 12, 16, 24 or 48; anything else is 6. Re-applies the size.
void PDFSETLPI(AREPORT& report, double lines_per_inch = 6);

// Family "Times", "Helvetica" or anything else for Courier (any case); style 0 normal,
// 1 bold, 2 italic, 3 bold italic (others count as normal); size in points. While header
// templates are recorded, records an item instead and returns its name; else returns "".
std::string PDFSETFONT(AREPORT& report, std::string_view family = "Times", int style = 0,
                       double size = 10, std::string_view item = "");

// When n > 0, sets the page number; returns the page number.
int PDFPAGENUMBER(AREPORT& report, int n = 0);

// Makes font index 1..12 current at `size`: lists it for the page and, on first use, gives it
// the next object number of the document.
void select_font(AREPORT& report, int font, double size);
// Index 1..12 of a family name and style.
int font_index(std::string_view family, int style);
// Position (1-based) of a font among the document fonts, 0 when it has none yet.
int document_font_position(const AREPORT& report, int font);
// The page's last row for its height and lines per inch.
double full_last_row(const AREPORT& report);

}  // namespace pdf
