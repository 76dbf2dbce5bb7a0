/*
 * Draws rectangles into the current page's content stream as PDF path operators. While header
 * templates are recorded, PDFBOX records itself as a header item; otherwise it calls draw_box.
 * draw_box converts millimetre or point coordinates into a Rect, fills it with grey or a colour,
 * then draws the border on top as black filled strips. PDFBOX1 instead strokes and fills a single
 * path in the given colours. Every path that fills leaves the fill colour black afterwards.
 */
#include "pdf/box.h"

#include <array>

#include "pdf/header.h"
#include "pdf/numbers.h"
#include "pdf/output.h"
#include "pdf/text_markers.h"
#include "pdf/units.h"

namespace pdf {

namespace {

// A rectangle in points: (x, y) is its top-left corner, measured from the bottom left.
struct Rect {
  double x, y, width, height;
};

std::string rectangle(const Rect& r) {
  // The negative height makes re extend downward from the top-left corner: a 20-point-high box at
  // y 700 covers 680 to 700.
  return fixed2(r.x) + " " + fixed2(r.y) + " " + fixed2(r.width) + " -" + fixed2(r.height);
}

// Three colour bytes (missing ones count as 0) as fill or stroke operands.
std::string component_text(std::string_view rgb) {
  std::array<char, 3> colour{};
  for (std::size_t i = 0; i < colour.size() && i < rgb.size(); ++i) colour[i] = rgb[i];
  return colour_components(colour);
}

void fill(AREPORT& report, const Rect& r) {
  // Sets black before every fill, so borders are black whatever colour the shade used.
  report.content += std::string(kEol) + "0 g " + rectangle(r) + " re f";
}

void draw_border(AREPORT& report, const Rect& box, double border) {
  if (box.height == 0) {  // a horizontal rule
    fill(report, {box.x, box.y, box.width, border});
    return;
  }
  if (box.width == 0) {  // a vertical rule
    fill(report, {box.x, box.y, border, box.height});
    return;
  }
  // Each edge lies inside the box, so a border never enlarges its outer size.
  fill(report, {box.x, box.y, box.width, border});                                // top
  fill(report, {box.x + box.width - border, box.y, border, box.height});          // right
  fill(report, {box.x, box.y - box.height + border, box.width, border});          // bottom
  fill(report, {box.x, box.y, border, box.height});                               // left
}

}  // namespace

void draw_box(AREPORT& report, double top, double left, double bottom, double right,
              double border, double shade, std::string_view units, std::string_view colour) {
  std::string u = upper(units);
  Rect box{};
  if (u == "M") {
    // The grid of millimetre boxes sits half a millimetre right of the text grid.
    left += 0.5;
    right += 0.5;
    // Lengths go through PDFM2X, like the left edge; only the top edge uses PDFM2Y with the
    // report.
    box = {PDFM2X(left), PDFM2Y(report, top), PDFM2X(right - left), PDFM2X(bottom - top)};
    border = PDFM2X(border);
  } else if (u == "D") {
    // Points measured from the top become PDF's bottom-up y by subtracting from the page height.
    box = {left, report.page_height - top, right - left, bottom - top};
  } else {
    return;
  }
  if (shade > 0) {
    // Shade is a percentage of darkness: shade 25 gives grey level 0.75. A recognised colour
    // prefix then overrides the grey with an rg colour.
    report.content += std::string(kEol) + fixed2(1 - shade / 100) + " g ";
    if (auto components = colour_components(colour)) report.content += " " + *components + " rg ";
    report.content += rectangle(box) + " re f 0 g";
  }
  // The border comes after the fill so it stays visible on top of it.
  if (border > 0) draw_border(report, box, border);
}

std::string PDFBOX(AREPORT& report, double top, double left, double bottom, double right,
                   double border, double shade, std::string_view units, std::string_view colour,
                   std::string_view item) {
  // While recording nothing is drawn, and the returned string is the item's name.
  if (report.header_editing)
    return PDFHEADER(report, "PDFBOX", item,
                     {top, left, bottom, right, border, shade, std::string(units),
                      std::string(colour)});
  draw_box(report, top, left, bottom, right, border, shade, units, colour);
  return "";
}

void PDFBOX1(AREPORT& report, double top, double left, double bottom, double right,
             double border, std::string_view border_colour, std::string_view fill_colour) {
  const std::string eol(kEol);
  // The stroke is centred on the path, so the path is inset by half the border. Left 10, right 110
  // and border 2 give x 11 and width 98, and the stroke then covers 10 to 110.
  double half = border / 2;
  report.content += eol + component_text(border_colour) + " RG";
  report.content += eol + component_text(fill_colour) + " rg";
  report.content += eol + fixed2(border) + " w";
  report.content += eol + fixed2(left + half) + " " + fixed2(report.page_height - bottom + half) +
                    " " + fixed2(right - left - border) + " " + fixed2(bottom - top - border) +
                    " re";
  // B fills the path and then strokes it.
  report.content += eol + "B";
  // Later texts are drawn in black, as after every other box.
  report.content += eol + "0 g";
}

}  // namespace pdf
