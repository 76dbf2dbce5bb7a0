/*
 * Places text on the page, or records it as a header item while header editing is on. Positions
 * given in rows and columns ("R"), millimetres from the top left ("M") or points ("D") are
 * converted to points. draw_text_at_points then appends the PDF text object to the page content.
 * Reverse, underline and colour markers in the text are split off first and become boxes or colour
 * operators around that object. With "R" units and without `exact`, PDFCHECKLINE may begin a new
 * page before drawing. PDFNEWLINE moves down rows in the same way.
 */
#include "pdf/text.h"

#include <algorithm>

#include "pdf/box.h"
#include "pdf/document.h"
#include "pdf/header.h"
#include "pdf/numbers.h"
#include "pdf/output.h"
#include "pdf/page_setup.h"
#include "pdf/text_markers.h"
#include "pdf/units.h"

namespace pdf {

namespace {

enum class Align { left, centre, right };

Values text_item_arguments(std::string_view text, std::optional<double> row,
                           std::optional<double> column, std::string_view units, bool exact) {
  // Absent row or column values become empty values, so the recorded item later falls back to the
  // current row and the default column.
  return {std::string(text), row, column, std::string(units), exact};
}

// The current font must be a resource of the page before a text can use it.
void make_font_usable(AREPORT& report) {
  // The font is selected again if this page has not used it yet or it has no document font number
  // yet.
  bool on_page = std::find(report.page_fonts.begin(), report.page_fonts.end(), report.font) !=
                 report.page_fonts.end();
  if (!on_page || document_font_position(report, report.font) == 0)
    select_font(report, report.font, report.font_size);
}

std::string text_object(AREPORT& report, const std::string& escaped, double x, double y) {
  std::string position = fixed2(x) + " " + fixed2(y) + " Td (" + escaped + ") Tj ET";
  bool font_changed = report.font != report.last_font;
  // With the same font and size as the last text, no font operator is written.
  if (!font_changed && report.font_size == report.last_size) return "BT " + position;
  if (font_changed) {
    report.last_font = report.font;
    // The size last written is only known while it equals the one written now; otherwise a
    // later text at the stale size would wrongly skip its size operator.
    if (report.last_size != report.font_size) report.last_size = 0;
  } else {
    // Only the size changed, so it is now the size last written.
    report.last_size = report.font_size;
  }
  // Fonts are named /Fo1, /Fo2 and so on by their position among the document's fonts.
  return "BT /Fo" + integer_text(document_font_position(report, report.font)) + " " +
         fixed2(report.font_size) + " Tf " + position;
}

// Text in millimetres from the top left, the form every aligned and wrapped text ends in.
void draw_text_at_mm(AREPORT& report, std::string_view text, double row_mm, double column_mm) {
  draw_text_at_points(report, text, PDFM2X(column_mm), PDFM2Y(report, row_mm));
}

std::string aligned_text(AREPORT& report, std::string_view kind, Align align,
                         std::string_view text, std::optional<double> row,
                         std::optional<double> column, std::string_view units, bool exact,
                         std::string_view item) {
  if (report.header_editing)
    return PDFHEADER(report, kind, item, text_item_arguments(text, row, column, units, exact));
  std::string shown = with_page_number(text, report.page_number);
  std::string u = upper(units);
  double row_mm = 0;
  double column_mm = 0;
  if (u == "R") {
    // Unless `exact`, PDFCHECKLINE may begin a new page and sets the current row, and the text
    // then goes on that row below the top margin.
    double r = row.value_or(report.row);
    if (!exact) {
      PDFCHECKLINE(report, r);
      r = report.row + report.top_margin;
    }
    row_mm = PDFR2M(report, r);
    // Centred text defaults to the middle column, right-justified text to the last column.
    double fallback = align == Align::centre ? report.columns / 2 : report.columns;
    column_mm = column_to_mm(report, column.value_or(fallback));
  } else if (u == "M") {
    row_mm = row.value_or(report.row);
    double width = page_width_mm(report);
    // In millimetres, right-justified text defaults to the page width less the side margin.
    column_mm = column.value_or(align == Align::centre ? width / 2 : width - report.side_margin);
  } else if (u == "D") {
    // "D" rows are points from the bottom of the page, converted here to millimetres from the top.
    row_mm = PDFX2M(report.page_height - row.value_or(report.row));
    double fallback = align == Align::centre ? report.page_width / 2
                                             : report.page_width - PDFM2X(report.side_margin);
    column_mm = PDFX2M(column.value_or(fallback));
  } else {
    return "";
  }
  double width = PDFLEN(report, shown);
  // Centred text starts half its width left of the column, right-justified text a full width left,
  // plus 1 mm more in "R" units.
  column_mm -= align == Align::centre ? width / 2 : width + (u == "R" ? 1.0 : 0.0);
  if (!shown.empty()) draw_text_at_mm(report, shown, row_mm, column_mm);
  return "";
}

void switch_style(AREPORT& report, int style) {
  // Keeps the family and changes only the style: Helvetica-Bold (6) is family 1 with base 5, so
  // italic (style 2) selects 7, Helvetica-Oblique.
  int family_base = family_of(report.font) * 4 + 1;
  select_font(report, family_base + style, report.font_size);
}

}  // namespace

void draw_text_at_points(AREPORT& report, std::string_view text, double x, double y) {
  MarkedText marked = split_marks(text);
  make_font_usable(report);
  // The text's width in points plus one point, used for the reverse and underline boxes.
  double width_points = PDFM2X(PDFLEN(report, marked.text)) + 1;
  double baseline = report.page_height - y;  // from the top, as boxes are placed
  if (marked.reverse) {
    // Reverse text draws a box behind the text and sets the fill grey to 1 (white) for the text; "
    // 0 g " sets it back afterwards.
    draw_box(report, baseline - report.font_size + 2.0, x, baseline + 2.0, x + width_points, 0,
             100, "D", "");
    report.content += " 1 g ";
  }
  if (marked.underline)
    draw_box(report, baseline + 0.5, x, baseline + 1, x + width_points, 0, 100, "D", "");
  // A colour marker sets the fill colour with the PDF rg operator before the text object.
  if (marked.colour) report.content += std::string(kEol) + colour_components(*marked.colour) + " rg ";
  report.content += std::string(kEol) + text_object(report, PDFSTRINGB(marked.text), x, y);
  if (marked.reverse) report.content += " 0 g ";
}

std::string PDFATSAY(AREPORT& report, std::string_view text, std::optional<double> row,
                     std::optional<double> column, std::string_view units, bool exact,
                     std::string_view item) {
  if (report.header_editing)
    return PDFHEADER(report, "PDFATSAY", item,
                     text_item_arguments(text, row, column, units, exact));
  std::string shown = with_page_number(text, report.page_number);
  std::string u = upper(units);
  double r = row.value_or(report.row);
  // The column defaults to 0, the left edge.
  double c = column.value_or(0);
  double x = 0;
  double y = 0;
  if (u == "M") {
    y = PDFM2Y(report, r);
    x = PDFM2X(c);
  } else if (u == "R") {
    if (!exact) {
      PDFCHECKLINE(report, r);
      r = report.row + report.top_margin;
    }
    // Rows are converted with PDFR2D and columns with column_to_points.
    y = PDFR2D(report, r);
    x = column_to_points(report, c);
  } else if (u == "D") {
    // In "D" units the numbers are used as points unchanged.
    y = r;
    x = c;
  } else {
    return "";
  }
  if (!shown.empty()) draw_text_at_points(report, shown, x, y);
  return "";
}

std::string PDFCENTER(AREPORT& report, std::string_view text, std::optional<double> row,
                      std::optional<double> column, std::string_view units, bool exact,
                      std::string_view item) {
  return aligned_text(report, "PDFCENTER", Align::centre, text, row, column, units, exact, item);
}

std::string PDFRJUST(AREPORT& report, std::string_view text, std::optional<double> row,
                     std::optional<double> column, std::string_view units, bool exact,
                     std::string_view item) {
  return aligned_text(report, "PDFRJUST", Align::right, text, row, column, units, exact, item);
}

double PDFLEN(const AREPORT& report, std::string_view text) {
  MarkedText marked = split_marks(text);
  int family = family_of(report.font);
  int style = style_of(report.font);
  double thousandths = 0;
  for (char c : marked.text)
    thousandths += report.font_widths.width(family, static_cast<unsigned char>(c), style);
  // Glyph widths are in thousandths of the font size, so this gives millimetres: 500 units at 10
  // points is 500 × 25.4 × 10 / 72000 ≈ 1.76 mm.
  return thousandths * 25.4 * report.font_size / 72000.0;
}

std::variant<std::string, int> PDFGETFONTINFO(const AREPORT& report, std::string_view what) {
  // Only "NAME", in any case, gives the family name; any other request gives the style 0 to 3.
  if (upper(what) == "NAME") return std::string(kFamilyNames[family_of(report.font)]);
  return style_of(report.font);
}

void PDFNORMAL(AREPORT& report) { switch_style(report, 0); }
void PDFBOLD(AREPORT& report) { switch_style(report, 1); }
void PDFITALIC(AREPORT& report) { switch_style(report, 2); }
void PDFBOLDITALIC(AREPORT& report) { switch_style(report, 3); }

double PDFNEWLINE(AREPORT& report, double n) {
  // For example, with the row at 64, n = 1, a top margin of 1 and last_row 65, the result 66
  // passes the end, so a new page starts at row 1.
  if (report.row + n + report.top_margin > report.last_row) {
    PDFNEWPAGE(report);
    report.row = 1;
  } else {
    report.row += n;
  }
  return report.row;
}

void PDFCHECKLINE(AREPORT& report, double row) {
  // Header templates are drawn while a page begins; a template row past the page end must
  // not begin yet another page (and another, without end).
  if (!report.drawing_headers && row + report.top_margin > report.last_row) {
    PDFNEWPAGE(report);
    // On the new page, the row restarts at 0.
    row = 0;
  }
  report.row = row;
}

}  // namespace pdf
