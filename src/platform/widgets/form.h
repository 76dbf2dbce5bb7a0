// Data-entry forms: fields bound to variables, each with a picture, a validation (the cursor cannot
// leave the field while it is false) and an entry condition (asked each time the cursor is about
// to enter the field; false skips it, so "shown only" fields have one that is always false).
//
// Reading: Enter and Down go to the next field, Up to the previous one; reading ends past the last
// field or with PgDn (or Ctrl+W); Esc abandons it (the field being edited keeps its variable
// unchanged, last key 27). Left, Right, Home, End, Del, Backspace edit; Ins switches between
// overwriting and inserting. Inactive fields show in the unselected colour, the one being edited
// in the enhanced colour. A key bound on the console (F1) reaches its handler with the field's name.
#pragma once

#include <functional>
#include <memory>
#include <source_location>
#include <string>
#include <variant>
#include <vector>

#include "platform/text/codepage.h"
#include "platform/base/date.h"
#include "platform/widgets/edit_buffer.h"
#include "platform/text/picture.h"

namespace platform {

class FormField {
 public:
  FormField& valid(std::function<bool()> check) {
    valid_ = std::move(check);
    return *this;
  }
  FormField& when(std::function<bool()> condition) {
    when_ = std::move(condition);
    return *this;
  }
  const std::string& name() const { return name_; }
  int row() const { return row_; }
  int col() const { return col_; }

 private:
  friend class Form;
  using Variable = std::variant<Oem*, double*, Date*, bool*>;
  FormField(int row, int col, std::string name, Variable variable, Picture picture);

  FieldKind kind() const;
  // The picture that edits the field (numbers and dates get their template here).
  const Picture& edit_picture() const { return edit_picture_; }
  Oem edit_text() const;
  Oem shown_text() const;
  // Stores the edited text in the variable; false when it does not read as a value of its kind.
  bool assign(const Oem& text);
  bool enterable() const { return !when_ || when_(); }
  bool accepted() const { return !valid_ || valid_(); }

  int row_;
  int col_;
  std::string name_;
  Variable variable_;
  Picture picture_;
  Picture edit_picture_;
  std::function<bool()> valid_;
  std::function<bool()> when_;
};

class Form {
 public:
  // Text takes its width from the picture's template, or else from the variable (pad it first).
  FormField& add(int row, int col, std::string name, Oem& text, Picture picture = {});
  // Numbers without a template get ten digit columns.
  FormField& add(int row, int col, std::string name, double& number, Picture picture = {});
  FormField& add(int row, int col, std::string name, Date& date, Picture picture = {});
  // One column, "S" or "N" (S/Y/T type yes, N/F no).
  FormField& add(int row, int col, std::string name, bool& flag, Picture picture = {});

  // Draws every field in the unselected colour.
  void show() const;
  // True when reading ended normally; false when it was abandoned with Esc.
  bool read(std::source_location where = std::source_location::current());
  // Whether reading stored in any variable a value different from the one it held.
  bool changed() const { return changed_; }
  bool insert_mode() const { return insert_; }

 private:
  enum class Exit { kNext, kPrevious, kWrite, kAbandon };
  FormField& add_field(int row, int col, std::string name, FormField::Variable variable, Picture picture);
  Exit edit(FormField& field, const std::source_location& where);
  void draw(const FormField& field, const EditBuffer* editing) const;
  // The first enterable field from `from` in direction `step`; -1 when none.
  int enterable_from(int from, int step) const;

  std::vector<std::unique_ptr<FormField>> fields_;
  bool changed_ = false;
  bool insert_ = false;
};

}  // namespace platform
