/*
 * Lays out help text for a terminal and escapes text for roff manual pages. wrapped fills words
 * greedily into lines no wider than 96 characters, counting UTF-8 by code points. roff escapes
 * backslashes and hyphens and guards a leading control character. roff_option builds a tagged
 * paragraph from those escapes.
 */
#include "help_format.h"

#include <sstream>

namespace horalis {
namespace {

constexpr std::size_t kHelpWidth = 96;

// Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), so "ñ", two bytes, counts as
// one column.
std::size_t width(std::string_view text) {
  std::size_t count = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++count;
  return count;
}

}  // namespace

std::string wrapped(std::string lead, std::string_view text, std::size_t indent) {
  std::string out;
  const std::string margin(indent, ' ');
  // The lead needs at least one blank before the text. With indent 25, "  --version" (width 11) is
  // padded with 14 blanks, while a lead of width 25 or more goes on its own line.
  if (width(lead) + 1 > indent) {
    out += lead + "\n";
    lead = margin;
  } else {
    lead += std::string(indent - width(lead), ' ');
  }
  std::string line = lead;
  std::size_t line_width = indent;
  bool line_empty = true;
  std::istringstream words{std::string(text)};
  std::string word;
  while (words >> word) {
    // A word that would pass the width starts a new line, but only when the current line already
    // holds a word, so a word longer than the width stays whole.
    if (!line_empty && line_width + 1 + width(word) > kHelpWidth) {
      out += line + "\n";
      line = margin;
      line_width = indent;
      line_empty = true;
    }
    if (!line_empty) {
      line += ' ';
      ++line_width;
    }
    line += word;
    line_width += width(word);
    line_empty = false;
  }
  // Empty text still yields the padded lead and a newline.
  return out + line + "\n";
}

std::string roff(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\\') out += "\\e";
    else if (c == '-') out += "\\-";
    else out += c;
  }
  if (!out.empty() && (out.front() == '.' || out.front() == '\'')) out.insert(0, "\\&");
  return out;
}

std::string roff_option(std::string_view name, std::string_view value, std::string_view help) {
  std::string text = value.empty() ? ".TP\n.B " + roff(name) + "\n"
                                   : ".TP\n.BI \"" + roff(name) + " \" \"" + roff(value) + "\"\n";
  return text + roff(help) + "\n";
}

}  // namespace horalis
