// The text of one form field while it is edited: typing through the picture, cursor moves,
// deleting, insert or overwrite. Typing past the end of the field does not leave it: the cursor
// stays on the last position and further characters are refused until the user moves.
#pragma once

#include <cstddef>
#include <string>

#include "platform/text/codepage.h"
#include "platform/text/picture.h"

namespace platform {

enum class FieldKind { kText, kNumber, kDate, kLogical };

class EditBuffer {
 public:
  // `text` is the value as the field shows it; `picture` carries the template that applies.
  EditBuffer(const Oem& text, Picture picture, FieldKind kind);

  Oem text() const { return Oem::raw(buffer_); }
  std::size_t cursor() const { return pos_; }
  bool changed() const { return changed_; }

  // Columns shown and the first one of them (a field with "@S<n>" scrolls).
  std::size_t shown_width() const;
  std::size_t first_shown() const { return scroll_; }
  Oem shown_text() const { return Oem::raw(buffer_.substr(scroll_, shown_width())); }

  void home();
  void end();
  void left();
  void right();
  // Moves right from the first editable position until the cursor reaches `pos` (a buffer made
  // anew, with the same text, puts its cursor back where the old one had it).
  void seek(std::size_t pos);
  // False when the character is refused at the cursor.
  bool type(unsigned char c, bool insert);
  void del();
  void backspace();

 private:
  bool editable(std::size_t pos) const { return pos < buffer_.size() && picture_.editable_at(pos); }
  std::size_t first_editable() const;
  std::size_t last_editable() const;
  // The editable positions around `pos` that are not broken by a literal of the template.
  std::size_t run_end(std::size_t pos) const;
  std::optional<unsigned char> accepted(unsigned char c) const;
  void clear_number();
  void jump_to_decimals();
  void move_to(std::size_t pos);
  void follow_cursor();

  std::string buffer_;
  Picture picture_;
  FieldKind kind_;
  std::size_t pos_ = 0;
  std::size_t scroll_ = 0;
  bool full_ = false;     // typed onto the last position
  bool changed_ = false;
  bool typed_ = false;    // a number is cleared by the first character typed into it
};

}  // namespace platform
