// Calendar dates, with the empty date that blank fields and missing database values read as.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class Date {
 public:
  Date() = default;  // the empty date

  // An impossible date (30/02/2019, month 13, year 0) gives the empty date.
  static Date ymd(int year, int month, int day);
  // "dd/mm/yyyy" or "dd/mm/yy" (two-digit years fall in 1960..2059); blanks or junk: empty.
  static Date parse_dmy(std::string_view text);
  // "yyyy-mm-dd" as the server sends dates (characters 1-4, 6-7 and the last two).
  static Date parse_iso(std::string_view text);
  // "yyyymmdd".
  static Date parse_compact(std::string_view text);

  bool empty() const { return days_ == 0; }
  int year() const;
  int month() const;
  int day() const;
  // 1 = Sunday ... 7 = Saturday; 0 for the empty date.
  int dow() const;

  std::string dmy() const;      // "dd/mm/yyyy"; "  /  /    " when empty
  std::string dmy_short() const;  // "dd/mm/yy"; "  /  /  " when empty
  std::string compact() const;  // "yyyymmdd"; 8 blanks when empty
  std::string iso() const;      // "yyyy-mm-dd"; empty text when empty

  // Day arithmetic; the empty date stays empty.
  Date operator+(int days) const;
  Date operator-(int days) const { return *this + (-days); }
  // Days between two dates (a - b); 0 when either is empty.
  friend int operator-(const Date& a, const Date& b);

  friend bool operator==(const Date&, const Date&) = default;
  friend auto operator<=>(const Date&, const Date&) = default;

 private:
  explicit Date(std::int32_t days) : days_(days) {}
  std::string formatted(std::string_view pattern) const;
  std::int32_t days_ = 0;  // days since 31/12/0000 (proleptic Gregorian), 0 = empty
};

// Spanish names in Windows-1252: "Domingo", "Lunes" ... "Sábado" (by dow 1..7) and
// "Enero" ... "Diciembre"; empty text for out-of-range numbers or the empty date.
std::string day_name(const Date& date);
std::string day_name(int dow);
std::string month_name(int month);

}  // namespace platform
