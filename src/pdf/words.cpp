/*
 * Splits a text into words and the delimiter runs after them, and answers counts, words and
 * positions from that one split.
 */
#include "pdf/words.h"

namespace pdf {

std::vector<WordSpan> split_words(std::string_view text, std::string_view delimiters) {
  std::vector<WordSpan> words;
  // Delimiters before the first word belong to no span; each later run attaches to the word before
  // it. For example, "  ab  c" gives "ab" at 2 with separator "  " and "c" at 6 with an empty
  // separator.
  std::size_t at = text.find_first_not_of(delimiters);
  while (at != std::string_view::npos) {
    std::size_t end = text.find_first_of(delimiters, at);
    if (end == std::string_view::npos) end = text.size();
    std::size_t next = text.find_first_not_of(delimiters, end);
    std::size_t separator_end = next == std::string_view::npos ? text.size() : next;
    words.push_back({at, text.substr(at, end - at), text.substr(end, separator_end - end)});
    at = next;
  }
  return words;
}

int NUMTOKEN(std::string_view text, std::string_view delimiters) {
  return static_cast<int>(split_words(text, delimiters).size());
}

std::string TOKEN(std::string_view text, int n, std::string_view delimiters) {
  auto words = split_words(text, delimiters);
  if (n < 1 || n > static_cast<int>(words.size())) return "";
  return std::string(words[static_cast<std::size_t>(n - 1)].word);
}

int ATTOKEN(std::string_view text, int n, std::string_view delimiters) {
  auto words = split_words(text, delimiters);
  if (n < 1 || n > static_cast<int>(words.size())) return static_cast<int>(words.size());
  // Converts the 0-based start to 1-based; in "  ab  c", word 2 gives 7.
  return static_cast<int>(words[static_cast<std::size_t>(n - 1)].start) + 1;
}

int NUMAT(std::string_view needle, std::string_view text) {
  if (needle.empty()) return 0;
  int count = 0;
  // Restarting one past each match start counts "aa" twice in "aaa".
  for (std::size_t at = text.find(needle); at != std::string_view::npos; at = text.find(needle, at + 1))
    ++count;
  return count;
}

}  // namespace pdf
