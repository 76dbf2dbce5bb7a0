// The character grid on which the print class places its texts: a page of fixed rows, each line
// divided into as many columns as the characters per line asked for, filled by Courier, whose
// letters are all as wide as one column.
#pragma once

#include <optional>
#include <string>

namespace platform {

struct PrintPaper {
  std::string name;  // the PDF writer's page size name
  double width = 0;  // points, portrait
  double height = 0;
};

// The paper of a printer paper code (1 Letter, 5 Legal, 7 Executive, 8 A3, 9 A4); nothing for a
// code the print class does not know.
std::optional<PrintPaper> paper_of_code(int code);

class PrintGrid {
 public:
  // Half an inch of paper is kept free on every side.
  static constexpr double kMargin = 36;
  static constexpr double kRowHeight = 10;

  PrintGrid() = default;
  PrintGrid(const PrintPaper& paper, bool landscape);

  // Rows 0 to rows() - 1 fit on a page.
  int rows() const;
  // The left edge of a column, in points from the left of the page.
  double x(int column, int characters_per_line) const;
  // The baseline of a row's text, in points from the bottom of the page.
  double baseline(int row) const;
  // The Courier size whose letters are one column wide.
  double font_size(int characters_per_line) const;

  double page_width() const { return width_; }
  double page_height() const { return height_; }

 private:
  double column_width(int characters_per_line) const;

  double width_ = 612;
  double height_ = 792;
};

}  // namespace platform
