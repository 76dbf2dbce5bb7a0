/*
 * Binds screen fields to the caller's variables through pointers held in a variant, and gives each
 * field an edit picture that suits its kind. read draws every field, then edits the enterable
 * ones, moving by the exit that edit returns. Esc abandons; PgDn or Ctrl+W, or moving past the
 * last field, end with true. While a field is edited, an EditBuffer holds its formatted text. On
 * leaving, a changed buffer is parsed back into the variable and the buffer is rebuilt from the
 * value formatted again. field.accepted() then decides whether the exit is taken.
 */
#include "platform/widgets/form.h"

#include "platform/console/console.h"
#include "platform/console/keys.h"

namespace platform {
namespace {

constexpr const char* kDateMask = "99/99/9999";

// Merges several lambdas into one visitor for std::visit, each handling one pointer type of the
// variant. The deduction guide below lets it be built from the lambdas alone.
template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// Keeps the picture's '!', 'E' and 'S<n>' letters and puts `mask` in as its template. For example,
// an upper-case picture with scroll 8 and kDateMask gives "@!S8 99/99/9999".
Picture with_mask(const Picture& picture, const std::string& mask) {
  std::string text = "@";
  if (picture.upper()) text += '!';
  if (picture.european()) text += 'E';
  if (picture.scroll_width() > 0) text += 'S' + std::to_string(picture.scroll_width());
  return Picture(text + " " + mask);
}

// Tells a blank date mask, which has no digits, apart from a date that was typed.
bool has_digit(const Oem& text) { return text.str().find_first_of("0123456789") != std::string::npos; }

}  // namespace

FormField::FormField(int row, int col, std::string name, Variable variable, Picture picture)
    : row_(row), col_(col), name_(std::move(name)), variable_(variable), picture_(std::move(picture)) {
  switch (kind()) {
    case FieldKind::kNumber:
      // A number field without a template of its own is edited through Picture::number_mask(10,
      // 0).
      edit_picture_ = picture_.has_mask() ? picture_ : with_mask(picture_, Picture::number_mask(10, 0));
      break;
    case FieldKind::kDate:
      // Dates are always edited through the day/month/year mask, whatever template they were
      // given.
      edit_picture_ = with_mask(picture_, kDateMask);
      break;
    case FieldKind::kLogical:
      edit_picture_ = Picture("L");
      break;
    case FieldKind::kText:
      edit_picture_ = picture_;
      break;
  }
}

FieldKind FormField::kind() const {
  // The kind follows the pointer type the variant holds.
  return std::visit(Overloaded{[](Oem*) { return FieldKind::kText; }, [](double*) { return FieldKind::kNumber; },
                               [](Date*) { return FieldKind::kDate; }, [](bool*) { return FieldKind::kLogical; }},
                    variable_);
}

Oem FormField::edit_text() const {
  return std::visit(Overloaded{[&](Oem* v) { return edit_picture_.format(*v); },
                               [&](double* v) { return edit_picture_.format(*v); },
                               [&](Date* v) { return edit_picture_.format(*v); },
                               [&](bool* v) { return edit_picture_.format(*v); }},
                    variable_);
}

Oem FormField::shown_text() const {
  const Oem text = edit_text();
  const int width = edit_picture_.scroll_width();
  // Outside editing, a scrolling field shows only its first scroll_width characters.
  return width > 0 && static_cast<std::size_t>(width) < text.size() ? text.substr(0, static_cast<std::size_t>(width))
                                                                     : text;
}

bool FormField::assign(const Oem& text) {
  return std::visit(Overloaded{[&](Oem* v) {
                                 *v = text;
                                 return true;
                               },
                               [&](double* v) {
                                 // A number that does not parse leaves the variable as it was and
                                 // returns false.
                                 const auto number = parse_number(text.str(), edit_picture_.european());
                                 if (number) *v = *number;
                                 return number.has_value();
                               },
                               [&](Date* v) {
                                 // Text without digits stores an empty Date. Digits that parse_dmy
                                 // cannot turn into a date are refused.
                                 const Date date = has_digit(text) ? Date::parse_dmy(text.str()) : Date();
                                 if (has_digit(text) && date.empty()) return false;
                                 *v = date;
                                 return true;
                               },
                               [&](bool* v) {
                                 *v = !text.empty() && text[0] == 'S';
                                 return true;
                               }},
                    variable_);
}

FormField& Form::add_field(int row, int col, std::string name, FormField::Variable variable, Picture picture) {
  // Fields are kept behind unique_ptr, so the references add returns stay valid as the vector
  // grows.
  fields_.push_back(std::unique_ptr<FormField>(new FormField(row, col, std::move(name), variable, std::move(picture))));
  return *fields_.back();
}

FormField& Form::add(int row, int col, std::string name, Oem& text, Picture picture) {
  return add_field(row, col, std::move(name), &text, std::move(picture));
}
FormField& Form::add(int row, int col, std::string name, double& number, Picture picture) {
  return add_field(row, col, std::move(name), &number, std::move(picture));
}
FormField& Form::add(int row, int col, std::string name, Date& date, Picture picture) {
  return add_field(row, col, std::move(name), &date, std::move(picture));
}
FormField& Form::add(int row, int col, std::string name, bool& flag, Picture picture) {
  return add_field(row, col, std::move(name), &flag, std::move(picture));
}

void Form::draw(const FormField& field, const EditBuffer* editing) const {
  Console& con = console();
  if (editing) {
    con.say(field.row(), field.col(), editing->shown_text(), con.enhanced());
    // The cursor column counts from the first shown column of a scrolled field.
    con.set_cursor(field.row(), field.col() + static_cast<int>(editing->cursor() - editing->first_shown()));
  } else {
    con.say(field.row(), field.col(), field.shown_text(), con.unselected());
  }
}

void Form::show() const {
  for (const auto& field : fields_) draw(*field, nullptr);
}

int Form::enterable_from(int from, int step) const {
  // Scans from `from` by `step` until either end and returns -1 when no field is enterable.
  for (int i = from; i >= 0 && i < static_cast<int>(fields_.size()); i += step)
    if (fields_[static_cast<std::size_t>(i)]->enterable()) return i;
  return -1;
}

bool Form::read(std::source_location where) {
  show();
  changed_ = false;
  int pos = enterable_from(0, 1);
  // A Next from the last enterable field finds none, ends the loop, and returns true like a write.
  while (pos >= 0) {
    FormField& field = *fields_[static_cast<std::size_t>(pos)];
    const Exit exit = edit(field, where);
    draw(field, nullptr);
    switch (exit) {
      case Exit::kAbandon:
        return false;
      case Exit::kWrite:
        return true;
      case Exit::kNext:
        pos = enterable_from(pos + 1, 1);
        break;
      case Exit::kPrevious:
        // Up on the first enterable field stays on it.
        if (const int previous = enterable_from(pos - 1, -1); previous >= 0) pos = previous;
        break;
    }
  }
  return true;
}

Form::Exit Form::edit(FormField& field, const std::source_location& where) {
  Console& con = console();
  Console::FieldScope scope(con, field.name());
  EditBuffer buffer(field.edit_text(), field.edit_picture(), field.kind());
  for (;;) {
    draw(field, &buffer);
    const int key = con.wait_key(where);
    // exit is set only by the keys that leave the field. Every other key continues the loop.
    Exit exit;
    switch (key) {
      case key::kEsc:
        return Exit::kAbandon;
      case key::kEnter:
      case key::kDown:
        exit = Exit::kNext;
        break;
      case key::kUp:
        exit = Exit::kPrevious;
        break;
      case key::kPgDn:
      case key::kCtrlW:
        exit = Exit::kWrite;
        break;
      case key::kLeft: buffer.left(); continue;
      case key::kRight: buffer.right(); continue;
      case key::kHome: buffer.home(); continue;
      case key::kEnd: buffer.end(); continue;
      case key::kDel: buffer.del(); continue;
      case key::kBackspace: buffer.backspace(); continue;
      // insert_ belongs to the form, so the mode carries over from field to field.
      case key::kIns: insert_ = !insert_; continue;
      default:
        // Unprintable keys with no case of their own are ignored, and type() refusing a character
        // leaves the buffer unchanged.
        if (key::is_printable(key)) buffer.type(static_cast<unsigned char>(key), insert_);
        continue;
    }
    if (buffer.changed()) {
      const Oem before = field.edit_text();
      if (!field.assign(buffer.text())) {
        // The exit is dropped and the same buffer stays, so the text just typed can be corrected.
        con.tone(300, 1);  // a date or number that does not exist: stay and let the user fix it
        continue;
      }
      // The form counts as changed only when the value formatted again differs, so typing the same
      // value again does not mark it.
      if (field.edit_text() != before) changed_ = true;
      // Rebuilt from the stored value, so the buffer shows its formatted form and changed() starts
      // false again.
      buffer = EditBuffer(field.edit_text(), field.edit_picture(), field.kind());
    }
    if (field.accepted()) return exit;
    // Without acceptance the edit starts over on the stored value, with the cursor back on the
    // first editable position.
    buffer = EditBuffer(field.edit_text(), field.edit_picture(), field.kind());
  }
}

}  // namespace platform
