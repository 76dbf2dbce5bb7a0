/*
 * Breaks text into words, fits them onto lines of a fixed width in millimetres and draws each line
 * on the next row of the report grid, or only counts the lines when printing is off. Paragraph
 * keeps the words of the line being built in line_ and their running width in measured_.
 * print_line and print_piece move down a row before drawing and reset that state through end_line.
 * wrap turns the caller's units into rows and millimetres and places the row so that the first
 * PDFNEWLINE lands on `top`.
 */
#include "pdf/paragraph.h"

#include <string>
#include <vector>

#include "pdf/text.h"
#include "pdf/text_markers.h"
#include "pdf/units.h"
#include "pdf/words.h"

namespace pdf {

namespace {

enum Justification { kLeft = 1, kCentre = 2, kRight = 3, kBoth = 4 };

constexpr std::string_view kCrLf = "\r\n";

// Lines that a separator ends: 0 when it only separates words, else its CR LF pairs.
int paragraph_break(std::string_view separator) {
  int pairs = 0;
  std::size_t last = std::string_view::npos;
  for (std::size_t at = separator.find(kCrLf); at != std::string_view::npos;
       at = separator.find(kCrLf, at + kCrLf.size())) {
    ++pairs;
    last = at;
  }
  if (pairs >= 2) return pairs;
  // One CR LF ends a paragraph only when more separating characters (an indentation)
  // follow it; directly before a word it is just a blank.
  if (pairs == 1 && last + kCrLf.size() < separator.size()) return 1;
  return 0;
}

std::string_view trim_blanks(std::string_view text) {
  auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  // Only spaces are trimmed, so "  a b  " becomes "a b"; all-space text becomes empty.
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

class Paragraph {
 public:
  Paragraph(AREPORT& report, double left, double width, double tab, int justification,
            std::string_view colour, bool print)
      : report_(report),
        left_(left),
        width_(width),
        blank_(PDFLEN(report, " ")),
        tab_(tab),
        justification_(justification),
        colour_(colour),
        print_(print) {
    // `left` is the centre or the right edge for these justifications, so left_ is moved back to
    // the line's left edge, and print_line adds the slack back.
    if (justification_ == kCentre) left_ -= width_ / 2;
    if (justification_ == kRight) left_ -= width_;
    // Every word adds a blank before its own width, so after the first word measured_ holds tab
    // blanks of indent: (tab - 1) + 1.
    measured_ = (tab_ - 1) * blank_;
  }

  int run(std::string_view text) {
    auto words = split_words(text);
    for (std::size_t i = 0; i < words.size(); ++i) {
      std::string_view word = words[i].word;
      double width = PDFLEN(report_, word);
      // A word that does not fit first flushes the line already built.
      if (!line_.empty() && measured_ + blank_ + width > width_) print_line();
      // A word that is still too wide on an empty line can never fit, so it is cut into pieces
      // instead.
      if (line_.empty() && measured_ + blank_ + width > width_) {
        cut_word(word);
      } else {
        line_.push_back(word);
        measured_ += blank_ + width;
      }
      bool last = i + 1 == words.size();
      // The last word's separator is not examined, so trailing breaks add no lines.
      int pairs = last ? 0 : paragraph_break(words[i].separator);
      // A paragraph break flushes the line; each CR LF pair after the first then adds one empty
      // line.
      if (!line_.empty() && (last || pairs > 0)) print_line();
      for (int k = 1; k < pairs; ++k) empty_line();
    }
    return lines_;
  }

 private:
  // The first-line indent, which centred text does not take.
  double indent() const {
    return first_line_ && justification_ != kCentre ? tab_ * blank_ : 0;
  }

  // Moves to the next row of the grid and gives its position in millimetres.
  double next_row_mm() {
    PDFNEWLINE(report_);
    return PDFR2M(report_, report_.row + report_.top_margin);
  }

  void draw_word(std::string_view word, double row_mm, double x_mm) {
    std::string text = colour_ + with_page_number(word, report_.page_number);
    draw_text_at_points(report_, text, PDFM2X(x_mm), PDFM2Y(report_, row_mm));
  }

  void end_line() {
    ++lines_;
    first_line_ = false;
    line_.clear();
    // Later lines restart from tab blank widths, the same reserve as the first line's indent,
    // although indent() gives them none.
    measured_ = tab_ * blank_;
  }

  void print_line() {
    if (print_) {
      double row_mm = next_row_mm();
      double x = left_ + indent();
      // Slack is the width left unused. For example, width 100, measured 90 and three words under
      // kBoth give each gap a blank plus 10 / 2 = 5 mm.
      double slack = width_ - measured_;
      if (justification_ == kRight) x += slack;
      if (justification_ == kCentre) x += slack / 2;
      double gap = blank_;
      // A single word is never stretched, which also avoids dividing by zero.
      if (justification_ == kBoth && line_.size() > 1)
        gap += slack / static_cast<double>(line_.size() - 1);
      for (std::string_view word : line_) {
        draw_word(word, row_mm, x);
        x += PDFLEN(report_, word) + gap;
      }
    }
    end_line();
  }

  // A word wider than a whole line, printed in pieces that each fill one line.
  void cut_word(std::string_view word) {
    std::size_t at = 0;
    while (at < word.size()) {
      // The first piece loses the first-line indent from its room.
      double room = width_ - indent();
      // A piece always takes at least one character, even one wider than the room, so `at` always
      // advances.
      std::size_t length = 1;
      double piece_width = PDFLEN(report_, word.substr(at, 1));
      while (at + length < word.size()) {
        double wider = piece_width + PDFLEN(report_, word.substr(at + length, 1));
        if (wider > room) break;
        piece_width = wider;
        ++length;
      }
      print_piece(word.substr(at, length));
      at += length;
    }
  }

  void print_piece(std::string_view piece) {
    if (print_) {
      double row_mm = next_row_mm();
      double x = left_ + indent();
      double slack = width_ - PDFLEN(report_, piece);
      if (justification_ == kRight) x += slack;
      if (justification_ == kCentre) x += slack / 2;
      draw_word(piece, row_mm, x);
    }
    end_line();
  }

  void empty_line() {
    // Empty lines are counted in counting mode as well, so both modes return the same total.
    if (print_) PDFNEWLINE(report_);
    ++lines_;
  }

  AREPORT& report_;
  double left_;
  double width_;
  double blank_;
  double tab_;
  int justification_;
  std::string colour_;
  bool print_;
  double measured_ = 0;
  bool first_line_ = true;
  std::vector<std::string_view> line_;
  int lines_ = 0;
};

int wrap(AREPORT& report, std::string_view text, double top, double left, double width,
         double tab, int justification, std::string_view units, std::string_view colour,
         bool print) {
  std::string u = upper(units);
  // Only the unit that the routine converts is changed. With "M" the top becomes a row and left
  // stays in millimetres; with "R" the top stays a row and the column becomes millimetres.
  if (u == "M") top = PDFM2R(report, top);
  else if (u == "R") left = column_to_mm(report, left);
  else return 0;
  // An out-of-range justification falls back to left, not to the header's default of both edges.
  if (justification < kLeft || justification > kBoth) justification = kLeft;
  // Each printed line first advances one row, so starting one row above `top` puts the first line
  // on `top`.
  if (print) report.row = top - 1;
  return Paragraph(report, left, width, tab, justification, colour, print).run(trim_blanks(text));
}

}  // namespace

int PDFTEXT(AREPORT& report, std::string_view text, double top, double left, double width,
            double tab, int justification, std::string_view units, std::string_view colour,
            bool print) {
  return wrap(report, text, top, left, width, tab, justification, units, colour, print);
}

int PDFTEXTCOUNT(AREPORT& report, std::string_view text, double top, double left, double width,
                 double tab, int justification, std::string_view units) {
  // Counting uses the same wrap path with no colour and printing off, so its count matches PDFTEXT
  // for the same arguments.
  return wrap(report, text, top, left, width, tab, justification, units, "", false);
}

}  // namespace pdf
