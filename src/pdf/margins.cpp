/*
 * Sets the page margins, then narrows them for every enabled header item so that page content
 * keeps clear of the boxes, images and texts in the headers. MarginNarrower reads each item's
 * stored arguments by position and judges whether the item sits above or below the page's middle.
 * It then pushes the top margin down or pulls the last row up, and only ever inward.
 */
#include <algorithm>

#include "pdf/header.h"
#include "pdf/image_info.h"
#include "pdf/page_setup.h"
#include "pdf/units.h"

namespace pdf {

namespace {

// Narrows the margins in step with one item, all positions converted to rows.
class MarginNarrower {
 public:
  explicit MarginNarrower(AREPORT& report) : report_(report) {}

  void take(const HeaderItem& item) {
    if (item.kind == "PDFBOX") take_box(item.arguments);
    else if (item.kind == "PDFIMAGE") take_image(item.arguments);
    else if (item.kind == "PDFATSAY" || item.kind == "PDFCENTER" || item.kind == "PDFRJUST")
      take_text(item.arguments);
  }

 private:
  // Half the page height in the item's own units: the line that divides header items from footer
  // items.
  double half(const std::string& units) const { return page_height_in(report_, units) / 2; }
  double rows(double value, const std::string& units) const {
    return rows_from(report_, value, units);
  }
  double units_per_inch(const std::string& units) const {
    return units == "R" ? report_.lines_per_inch : units == "M" ? 25.4 : 72.0;
  }
  void raise_top(double row) { report_.top_margin = std::max(report_.top_margin, row); }
  void lower_last(double row) { report_.last_row = std::min(report_.last_row, row); }

  // Reads top at 0, bottom at 2, border at 4 and units at 6. A box wholly above the middle raises
  // the top margin past its bottom; one straddling it moves both limits in by the border; one
  // wholly below lowers the last row to its top.
  void take_box(const Values& a) {
    std::string units = upper(text_at(a, 6, "M"));
    if (units != "M" && units != "D" && units != "R") return;
    double top = number_at(a, 0, 0);
    double bottom = number_at(a, 2, 0);
    double border = number_at(a, 4, 0);
    double middle = half(units);
    if (bottom < middle) {
      raise_top(rows(bottom, units));
    } else if (top < middle) {
      raise_top(rows(top + border, units));
      lower_last(rows(bottom - border, units));
    } else {
      lower_last(rows(top, units));
    }
  }

  void take_image(const Values& a) {
    std::string units = upper(text_at(a, 3, "R"));
    if (units != "M" && units != "D" && units != "R") return;
    double top = number_at(a, 1).value_or(report_.row);
    double height = number_at(a, 4, 0);
    // With no stored height, the natural height is used: 600 pixels at 300 dpi is 2 inches, which
    // is 12 rows at 6 lines per inch, or 50.8 millimetres.
    if (height == 0) {
      auto info = PDFIMAGEINFO(text_at(a, 0));
      if (!info) return;
      double inches = natural_points(info->height, info->vertical_dpi) / 72.0;
      height = inches * units_per_inch(units);
    }
    if (top < half(units)) raise_top(rows(top + height, units));
    else lower_last(rows(top, units));
  }

  void take_text(const Values& a) {
    std::string units = upper(text_at(a, 3, "R"));
    std::optional<double> given = number_at(a, 1);
    double row = given.value_or(report_.row);
    if (units == "D") row = report_.page_height - row;  // texts place points from the bottom
    else if (units != "M" && units != "R") return;
    // A text counts by its row alone: above the middle it raises the top margin to that row,
    // otherwise it lowers the last row to it.
    double at = rows(row, units);
    if (row >= half(units)) lower_last(at);
    else raise_top(at);
  }

  AREPORT& report_;
};

}  // namespace

void PDFMARGINS(AREPORT& report, double top_margin, double side_margin,
                std::optional<double> last_row) {
  report.top_margin = top_margin;
  report.side_margin = side_margin;
  // Without a last row, the page's full last row is used.
  report.last_row = last_row.value_or(full_last_row(report));
  MarginNarrower narrower(report);
  for (const auto& item : report.headers)
    if (item.enabled) narrower.take(item);
  report.margins_stale = false;
}

}  // namespace pdf
