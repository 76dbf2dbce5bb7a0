// Words of a text: maximal runs of characters that are not delimiters.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace pdf {

// NUL, tab, LF, CR, Ctrl+Z, blank and 141 (the soft line break of edited text). Code 138 is
// a letter in Windows-1252 (Š) and stays part of words.
inline constexpr std::string_view kWordDelimiters{"\0\t\n\r\x1A \x8D", 7};

// Number of words.
int NUMTOKEN(std::string_view text, std::string_view delimiters = kWordDelimiters);
// The n-th word (1-based); "" when there is no such word.
std::string TOKEN(std::string_view text, int n, std::string_view delimiters = kWordDelimiters);
// Position (1-based) of the n-th word; beyond the last word, the word count.
int ATTOKEN(std::string_view text, int n, std::string_view delimiters = kWordDelimiters);
// How many times `needle` occurs in `text`, a new search starting one character after the
// start of each match (so overlapping matches count).
int NUMAT(std::string_view needle, std::string_view text);

// A word and the run of delimiters that follows it.
struct WordSpan {
  std::size_t start;
  std::string_view word;
  std::string_view separator;
};
std::vector<WordSpan> split_words(std::string_view text,
                                  std::string_view delimiters = kWordDelimiters);

}  // namespace pdf
