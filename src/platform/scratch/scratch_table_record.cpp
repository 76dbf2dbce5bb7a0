/*
 * Checks column layouts, converts values to fit a column and writes each value as the fixed-width
 * text that a record stores. Columns are found by name, ignoring ASCII case. A record's get
 * returns an error value for an unknown column. at and wrong_kind print a message and abort the
 * process.
 */
#include "platform/scratch/scratch_table_record.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/text/ascii_case.h"

namespace platform {
using namespace literals;

namespace {

constexpr int kMaxCharacterWidth = 254;
constexpr int kMaxNumericWidth = 20;

// The names are used only inside describe's error messages.
std::string kind_name(FieldType type) {
  switch (type) {
    case FieldType::Character: return "de texto";
    case FieldType::Numeric: return std::string("numérica"_ansi);
    case FieldType::Date: return "de fecha";
    case FieldType::Logical: return std::string("lógica"_ansi);
  }
  return "";
}

// A Numeric column IMPORTE 10 wide with 2 decimals reads as "la columna IMPORTE (numérica de 10
// con 2 decimales)"; Date and Logical columns show no width.
std::string describe(const Field& field) {
  std::string text = "la columna " + field.name + " (" + kind_name(field.type);
  if (field.type == FieldType::Character || field.type == FieldType::Numeric)
    text += " de " + std::to_string(field.width);
  if (field.type == FieldType::Numeric && field.decimals > 0) text += " con " + std::to_string(field.decimals) + " decimales";
  return text + ")";
}

std::string number_text(const Field& field, double number) {
  char buffer[64];
  // Fixed-point with exactly the column's decimals and no padding: 12.3 in a 2-decimal column
  // gives "12.30".
  std::snprintf(buffer, sizeof buffer, "%.*f", field.decimals, number);
  return buffer;
}

Status bad_width(const Field& field) {
  return Status::failure(std::string("Ancho no válido en "_ansi) + describe(field));
}

// With decimals, a numeric width leaves room for the point and at least one digit before it: width
// 5 allows at most 3 decimals. Date and Logical widths are not checked.
Status check_width(const Field& field) {
  switch (field.type) {
    case FieldType::Character:
      if (field.width < 1 || field.width > kMaxCharacterWidth) return bad_width(field);
      break;
    case FieldType::Numeric:
      if (field.width < 1 || field.width > kMaxNumericWidth || field.decimals < 0 ||
          (field.decimals > 0 && field.decimals > field.width - 2))
        return bad_width(field);
      break;
    case FieldType::Date:
    case FieldType::Logical:
      break;
  }
  return {};
}

}  // namespace

Status check_fields(const std::vector<Field>& fields) {
  if (fields.empty()) return Status::failure("Una tabla necesita al menos una columna");
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const std::string& name = fields[i].name;
    // Names must be non-empty and made only of isalnum characters or underscores.
    const bool plain = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
      return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
    });
    if (!plain) return Status::failure(std::string("Nombre de columna no válido: \""_ansi) + name + "\"");
    // find_field ignores case and returns the first match, so "Nombre" after "NOMBRE" gets an
    // earlier index than i and fails as a repeat.
    if (find_field(fields, name) != static_cast<int>(i)) return Status::failure("Columna repetida: " + name);
    if (auto width = check_width(fields[i]); !width) return width;
  }
  return {};
}

// Linear search, ignoring ASCII case; returns -1 when no column has the name.
int find_field(const std::vector<Field>& fields, std::string_view name) {
  for (std::size_t i = 0; i < fields.size(); ++i)
    if (same_ignoring_ascii_case(fields[i].name, name)) return static_cast<int>(i);
  return -1;
}

FieldValue blank_value(const Field& field) {
  switch (field.type) {
    // A Character blank is a run of blanks of the column's width; the other kinds take their zero
    // value.
    case FieldType::Character: return Oem::blanks(static_cast<std::size_t>(field.width));
    case FieldType::Numeric: return 0.0;
    case FieldType::Date: return Date();
    case FieldType::Logical: return false;
  }
  return false;
}

Result<FieldValue> fit_value(const Field& field, FieldValue value) {
  const FieldValue blank = blank_value(field);
  // Variant alternatives are compared against the column's blank value, so a double given for a
  // Date column fails.
  if (value.index() != blank.index())
    return Status::failure("Valor de otro tipo para " + describe(field));
  // Text is fitted to the column's width.
  if (field.type == FieldType::Character) return FieldValue(std::get<Oem>(value).fit(static_cast<std::size_t>(field.width)));
  if (field.type != FieldType::Numeric) return value;

  // Halves round away from zero on the decimal value (12.345 keeps 12.35), not on its binary
  // approximation as printf would.
  const double scale = std::pow(10.0, field.decimals);
  double rounded = std::round(std::get<double>(value) * scale) / scale;
  if (rounded == 0.0) rounded = 0.0;  // no negative zero
  // A result that is not finite gives empty text and fails. Text wider than the column also fails:
  // in a 6-wide, 2-decimal column, 123.456 gives "123.46", which fits, while 1234.5 gives
  // "1234.50", 7 characters.
  const std::string text = std::isfinite(rounded) ? number_text(field, rounded) : std::string();
  if (text.empty() || text.size() > static_cast<std::size_t>(field.width))
    return Status::failure(std::string("El número "_ansi) + (text.empty() ? std::string("indicado") : text) +
                           " no cabe en " + describe(field));
  return FieldValue(rounded);
}

std::string stored_text(const Field& field, const FieldValue& value) {
  const auto width = static_cast<std::size_t>(field.width);
  std::string text;
  switch (field.type) {
    case FieldType::Character: text = std::get<Oem>(value).str(); break;
    case FieldType::Numeric: text = number_text(field, std::get<double>(value)); break;
    case FieldType::Date: text = std::get<Date>(value).compact(); break;
    case FieldType::Logical: text = std::get<bool>(value) ? "T" : "F"; break;
  }
  // Numbers are right-aligned by left-padding: "12.30" in a 10-wide column gets five spaces before
  // it.
  if (field.type == FieldType::Numeric && text.size() < width) text.insert(0, width - text.size(), ' ');
  // Every kind then ends up exactly the column's width, which the fixed record size depends on.
  text.resize(width, ' ');
  return text;
}

Result<FieldValue> ScratchRecord::get(std::string_view column) const {
  const int i = find_field(fields_, column);
  // Unlike at, an unknown column gives an error value rather than ending the process.
  if (i < 0) return Status::failure("La tabla " + alias_ + " no tiene la columna " + std::string(column));
  return values_[static_cast<std::size_t>(i)];
}

const FieldValue& ScratchRecord::at(std::string_view column) const {
  const int i = find_field(fields_, column);
  if (i < 0) {
    // An unknown column aborts the process after this message, so at never returns a value for a
    // missing column.
    std::fprintf(stderr, "horalis: the scratch table %s has no column %.*s\n", alias_.c_str(),
                 static_cast<int>(column.size()), column.data());
    std::abort();
  }
  return values_[static_cast<std::size_t>(i)];
}

void ScratchRecord::wrong_kind(std::string_view column) const {
  std::fprintf(stderr, "horalis: column %.*s of the scratch table %s read as a value of another kind\n",
               static_cast<int>(column.size()), column.data(), alias_.c_str());
  // Reading a column as the wrong kind also ends the process.
  std::abort();
}

}  // namespace platform
