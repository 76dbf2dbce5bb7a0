// Values read from the database and sent to it: logical, number, date or text.
#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "platform/base/date.h"

namespace db {

// A decimal number that remembers the decimals its text showed, so that 1.50 reads back as
// "1.50" and 2 as "2" wherever a screen or a statement shows it.
class Number {
 public:
  Number() = default;  // 0
  template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>)
  Number(T integer) : value_(static_cast<double>(integer)), text_(std::to_string(integer)) {}
  // A computed value shown with `decimals` decimals (rounded); non-finite values become 0.
  Number(double value, int decimals);

  // The server's text of a numeric column ("-12.50", "7", "1.5e-3"); text that is not a
  // number, or is empty (a NULL), gives 0.
  static Number parse(std::string_view text);

  double value() const { return value_; }
  // The integer part (decimals cut off), as screens use codes and counts.
  long long integer() const;
  int decimals() const;
  // Plain decimal text, never with an exponent: "1.50", "2", "-0.25".
  const std::string& str() const { return text_; }

  friend bool operator==(const Number& a, const Number& b) { return a.value_ == b.value_; }
  friend auto operator<=>(const Number& a, const Number& b) { return a.value_ <=> b.value_; }

 private:
  double value_ = 0.0;
  std::string text_ = "0";
};

// One column value. "No value" is what FieldGet gives for a column that is not there; its
// accessors then give the empty value of the kind asked for, as do accessors of another kind
// (as_text() of a number is empty text), so that a careless read never stops the program.
class Value {
 public:
  enum class Kind { None, Logical, Number, Date, Text };

  Value() = default;  // no value
  Value(bool logical) : data_(logical) {}
  Value(Number number) : data_(std::move(number)) {}
  template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>)
  Value(T integer) : data_(Number(integer)) {}
  Value(platform::Date date) : data_(date) {}
  // Text in Windows-1252 (console text must be converted with to_ansi first).
  Value(std::string text) : data_(std::move(text)) {}
  Value(std::string_view text) : data_(std::string(text)) {}
  Value(const char* text) : data_(std::string(text)) {}
  // Would otherwise turn silently into a logical.
  template <std::floating_point T>
  Value(T) = delete;
  Value(char) = delete;
  template <typename T>
  Value(T*) = delete;

  Kind kind() const { return static_cast<Kind>(data_.index()); }
  bool is_none() const { return kind() == Kind::None; }

  bool as_bool() const;
  Number as_number() const;
  platform::Date as_date() const;
  std::string as_text() const;

  friend bool operator==(const Value&, const Value&) = default;

 private:
  std::variant<std::monostate, bool, Number, platform::Date, std::string> data_;
};

}  // namespace db
