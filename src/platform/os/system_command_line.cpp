/*
 * Splits a command-line setting into words in a single pass. Splitter keeps a position in the
 * text, the word being built, and a flag for whether a word has begun, and it appends each
 * finished word to its list. A blank ends a word, a quote starts an inner loop that reads up to
 * the closing quote, and a backslash takes the next character as it is. A line with no words, or a
 * quote left open, is returned as a failure.
 */
#include "platform/os/system_command_line.h"

#include "platform/text/codepage.h"

namespace platform {
using namespace literals;

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

class Splitter {
 public:
  // Only the view is stored, so the line must outlive the Splitter; split_command_line keeps it
  // alive for the single call to run().
  explicit Splitter(std::string_view line) : line_(line) {}

  // Example: `lp -d "my printer" ''` gives four words: "lp", "-d", "my printer" and an empty word
  // for ''.
  Result<std::vector<std::string>> run() {
    while (i_ < line_.size()) {
      const char c = line_[i_++];
      if (is_blank(c)) {
        end_word();
      } else if (c == '\'') {
        if (!single_quoted()) return unclosed("'");
      } else if (c == '"') {
        if (!double_quoted()) return unclosed("\"");
      } else if (c == '\\' && i_ < line_.size()) {
        add(line_[i_++]);
      } else {
        add(c);
      }
    }
    end_word();
    // A line of only blanks also ends here, because no word was ever begun.
    if (words_.empty()) return Status::failure(std::string("La orden está vacía"_ansi));
    return words_;
  }

 private:
  void add(char c) {
    word_ += c;
    in_word_ = true;
  }
  void end_word() {
    // The flag decides, not whether word_ holds text, so "" and '' still produce an empty
    // argument.
    if (in_word_) words_.push_back(std::move(word_));
    word_.clear();
    in_word_ = false;
  }
  bool single_quoted() {
    in_word_ = true;  // '' is an empty argument
    while (i_ < line_.size()) {
      const char c = line_[i_++];
      if (c == '\'') return true;
      word_ += c;
    }
    return false;
  }
  bool double_quoted() {
    in_word_ = true;
    while (i_ < line_.size()) {
      char c = line_[i_++];
      if (c == '"') return true;
      if (c == '\\' && i_ < line_.size() && (line_[i_] == '"' || line_[i_] == '\\')) c = line_[i_++];
      word_ += c;
    }
    return false;
  }
  Status unclosed(const char* quote) const {
    return Status::failure(std::string("Falta cerrar la comilla ") + quote + " en la orden: " + std::string(line_));
  }

  std::string_view line_;
  std::size_t i_ = 0;
  std::string word_;
  bool in_word_ = false;
  std::vector<std::string> words_;
};

}  // namespace

Result<std::vector<std::string>> split_command_line(std::string_view line) { return Splitter(line).run(); }

}  // namespace platform
