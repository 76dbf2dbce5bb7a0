// Typed values of header template items, as they are kept in memory and in template files.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace pdf {

// A calendar date as a template file stores it: "yyyymmdd" (8 blanks for the empty date).
struct TemplateDate {
  std::string yyyymmdd;
  friend bool operator==(const TemplateDate&, const TemplateDate&) = default;
};

// No value (an argument left to its default), text, number, logical, date or list.
struct Value {
  std::variant<std::monostate, std::string, double, bool, TemplateDate, std::vector<Value>> data;

  Value() = default;
  Value(std::string text) : data(std::move(text)) {}
  Value(const char* text) : data(std::string(text)) {}
  Value(double number) : data(number) {}
  Value(int number) : data(static_cast<double>(number)) {}
  Value(bool logical) : data(logical) {}
  Value(TemplateDate date) : data(std::move(date)) {}
  Value(std::vector<Value> list) : data(std::move(list)) {}
  template <typename T>
  Value(const std::optional<T>& maybe) {
    if (maybe) *this = Value(*maybe);
  }

  friend bool operator==(const Value&, const Value&) = default;
};

using Values = std::vector<Value>;

// Readers that tolerate a missing or wrongly typed value (template files are outside input):
// they give the fallback, or nothing for the optional forms.
std::string text_at(const Values& values, std::size_t i, const std::string& fallback = "");
std::optional<double> number_at(const Values& values, std::size_t i);
double number_at(const Values& values, std::size_t i, double fallback);
bool logical_at(const Values& values, std::size_t i, bool fallback);

// A number brought into int range (so that casting corrupt input stays defined).
int clamp_to_int(double number);

}  // namespace pdf
