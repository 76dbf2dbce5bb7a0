/*
 * Holds one field's text in a byte buffer together with a cursor, pos_, and a scroll offset for
 * the shown columns. Every cursor move goes through move_to, which clears full_ and scrolls so
 * that the cursor stays inside the shown width. type() asks accepted() whether the character is
 * allowed by the field kind. In insert mode it shifts the run of editable positions right, writes
 * the character, and moves to the next editable position; on the last one it sets full_ instead.
 * del and backspace shift only within a run, so literals of the template never move.
 */
#include "platform/widgets/edit_buffer.h"

#include "platform/text/oem_case.h"

namespace platform {

EditBuffer::EditBuffer(const Oem& text, Picture picture, FieldKind kind)
    : buffer_(text.str()), picture_(std::move(picture)), kind_(kind) {
  // With a mask the buffer is padded with blanks or cut to the mask's length, so buffer positions
  // line up with mask positions.
  if (picture_.has_mask()) buffer_.resize(picture_.mask().size(), ' ');
  pos_ = first_editable();
}

std::size_t EditBuffer::shown_width() const {
  const auto width = static_cast<std::size_t>(picture_.scroll_width());
  // A scroll width of 0, or one no smaller than the text, shows the whole buffer.
  return width > 0 && width < buffer_.size() ? width : buffer_.size();
}

std::size_t EditBuffer::first_editable() const {
  for (std::size_t i = 0; i < buffer_.size(); ++i)
    if (editable(i)) return i;
  // Returns 0 when no position is editable.
  return 0;
}

std::size_t EditBuffer::last_editable() const {
  for (std::size_t i = buffer_.size(); i-- > 0;)
    if (editable(i)) return i;
  return 0;
}

std::size_t EditBuffer::run_end(std::size_t pos) const {
  while (editable(pos)) ++pos;
  return pos;
}

void EditBuffer::move_to(std::size_t pos) {
  pos_ = pos;
  full_ = false;
  follow_cursor();
}

void EditBuffer::follow_cursor() {
  const std::size_t width = shown_width();
  if (pos_ < scroll_) scroll_ = pos_;
  // For example, with width 5, scroll 0 and pos_ 7, scroll becomes 3, so that columns 3 to 7 show.
  if (width > 0 && pos_ >= scroll_ + width) scroll_ = pos_ - width + 1;
}

void EditBuffer::home() { move_to(first_editable()); }

void EditBuffer::end() {
  std::size_t last_filled = buffer_.size();
  for (std::size_t i = buffer_.size(); i-- > 0;)
    if (editable(i) && buffer_[i] != ' ') {
      last_filled = i;
      break;
    }
  if (last_filled == buffer_.size()) return home();
  // The cursor goes to the first editable blank after the last filled position. With none left, it
  // falls through to the full case.
  for (std::size_t i = last_filled + 1; i < buffer_.size(); ++i)
    if (editable(i)) return move_to(i);
  // A full field: the cursor rests on the last character as if it had just been typed.
  move_to(last_filled);
  full_ = true;
}

void EditBuffer::left() {
  for (std::size_t i = pos_; i-- > 0;)
    if (editable(i)) return move_to(i);
  // At the first editable position the cursor stays but is no longer full, so typing works again.
  full_ = false;
}

void EditBuffer::right() {
  for (std::size_t i = pos_ + 1; i < buffer_.size(); ++i)
    if (editable(i)) return move_to(i);
  full_ = false;
}

void EditBuffer::seek(std::size_t pos) {
  home();
  while (pos_ < pos) {
    const std::size_t before = pos_;
    right();
    // seek stops once right() can no longer move, so a pos past the end leaves the cursor on the
    // last editable position.
    if (pos_ == before) break;
  }
}

std::optional<unsigned char> EditBuffer::accepted(unsigned char c) const {
  switch (kind_) {
    case FieldKind::kNumber:
      // Number fields check editability here; other kinds leave that to the picture's own accept.
      if (!editable(pos_)) return std::nullopt;
      if (oem_is_digit(c) || c == '-' || c == ' ') return c;
      return std::nullopt;
    case FieldKind::kLogical:
      switch (oem_upper(c)) {
        // Logical answers are normalised to 'S' or 'N', and FormField::assign reads 'S' as true.
        case 'S': case 'Y': case 'T': return 'S';
        case 'N': case 'F': return 'N';
        default: return std::nullopt;
      }
    default:
      return picture_.accept(pos_, c);
  }
}

void EditBuffer::clear_number() {
  for (std::size_t i = 0; i < buffer_.size(); ++i)
    if (editable(i)) buffer_[i] = ' ';
}

void EditBuffer::jump_to_decimals() {
  const auto point = picture_.mask().find('.');
  if (point == std::string::npos) return;
  std::string whole;
  // The integer digits are collected and right-aligned before the point. For example, with mask
  // "999.99", "12 .50" becomes " 12.50" and the cursor moves to position 4.
  for (std::size_t i = 0; i < point; ++i)
    if (editable(i) && buffer_[i] != ' ') whole += buffer_[i];
  for (std::size_t i = point; i-- > 0;) {
    if (!editable(i)) continue;
    if (whole.empty()) {
      buffer_[i] = ' ';
    } else {
      buffer_[i] = whole.back();
      whole.pop_back();
    }
  }
  for (std::size_t i = point + 1; i < buffer_.size(); ++i)
    if (editable(i)) return move_to(i);
}

bool EditBuffer::type(unsigned char c, bool insert) {
  if (full_ || buffer_.empty()) return false;
  const bool decimal_key = c == '.' || c == ',';
  // The first digit, sign or decimal key typed at the start, before any other edit, wipes the
  // shown number, so the new value replaces it instead of mixing with it.
  if (kind_ == FieldKind::kNumber && !typed_ && pos_ == first_editable() &&
      (oem_is_digit(c) || c == '-' || decimal_key))
    clear_number();
  typed_ = true;
  // In a number field, '.' or ',' is never written. It aligns the integer part and jumps past the
  // point.
  if (kind_ == FieldKind::kNumber && decimal_key) {
    jump_to_decimals();
    changed_ = true;
    return true;
  }
  const auto ch = accepted(c);
  if (!ch) return false;
  if (insert) {
    const std::size_t end = run_end(pos_);
    // The last character of the run is lost in insert mode, and literals after the run stay
    // untouched.
    for (std::size_t i = end - 1; i > pos_; --i) buffer_[i] = buffer_[i - 1];
  }
  buffer_[pos_] = static_cast<char>(*ch);
  changed_ = true;
  for (std::size_t i = pos_ + 1; i < buffer_.size(); ++i)
    if (editable(i)) {
      move_to(i);
      return true;
    }
  full_ = true;
  return true;
}

void EditBuffer::del() {
  if (!editable(pos_)) return;
  const std::size_t end = run_end(pos_);
  // The rest of the run shifts left, and a blank fills its last position.
  for (std::size_t i = pos_; i + 1 < end; ++i) buffer_[i] = buffer_[i + 1];
  buffer_[end - 1] = ' ';
  changed_ = true;
  typed_ = true;
  full_ = false;
}

void EditBuffer::backspace() {
  // On a full field the cursor sits on the last typed character, so backspace deletes that
  // character where it is.
  if (full_) return del();
  for (std::size_t i = pos_; i-- > 0;)
    if (editable(i)) {
      move_to(i);
      return del();
    }
}

}  // namespace platform
