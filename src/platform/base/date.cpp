#include "platform/base/date.h"

#include <array>

namespace platform {
namespace {

bool is_leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int days_in_month(int y, int m) {
  static constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && is_leap(y) ? 29 : kDays[m - 1];
}

// Days from civil (H. Hinnant's algorithm), shifted so that 0001-01-01 is day 1.
std::int32_t to_days(int y, int m, int d) {
  y -= m <= 2;
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = y - era * 400;
  const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 305;  // 0001-01-01 -> 1
}

void from_days(std::int32_t days, int& y, int& m, int& d) {
  const std::int32_t z = days + 305;
  const int era = (z >= 0 ? z : z - 146096) / 146097;
  const int doe = z - era * 146097;
  const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp + (mp < 10 ? 3 : -9);
  y = yoe + era * 400 + (m <= 2);
}

// Reads exactly `width` digits at `pos`; -1 when any of them is not a digit.
int digits(std::string_view text, std::size_t pos, std::size_t width) {
  if (pos + width > text.size()) return -1;
  int value = 0;
  for (std::size_t i = pos; i < pos + width; ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

// Reads 1 or 2 digits, allowing blanks around them; -1 when there is no number.
int loose_number(std::string_view part) {
  int value = 0, count = 0;
  for (char c : part) {
    if (c == ' ') continue;
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
    ++count;
  }
  return count ? value : -1;
}

}  // namespace

Date Date::ymd(int year, int month, int day) {
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return {};
  if (day > days_in_month(year, month)) return {};
  return Date(to_days(year, month, day));
}

Date Date::parse_dmy(std::string_view text) {
  auto first = text.find('/');
  if (first == std::string_view::npos) return {};
  auto second = text.find('/', first + 1);
  if (second == std::string_view::npos) return {};
  int d = loose_number(text.substr(0, first));
  int m = loose_number(text.substr(first + 1, second - first - 1));
  std::string_view year_part = text.substr(second + 1);
  int y = loose_number(year_part);
  if (d < 0 || m < 0 || y < 0) return {};
  std::size_t year_digits = 0;
  for (char c : year_part) year_digits += c != ' ';
  if (year_digits <= 2) y += y >= 60 ? 1900 : 2000;  // epoch 1960
  return ymd(y, m, d);
}

Date Date::parse_iso(std::string_view text) {
  if (text.size() < 10) return {};
  return ymd(digits(text, 0, 4), digits(text, 5, 2), digits(text, text.size() - 2, 2));
}

Date Date::parse_compact(std::string_view text) {
  if (text.size() != 8) return {};
  return ymd(digits(text, 0, 4), digits(text, 4, 2), digits(text, 6, 2));
}

int Date::year() const {
  if (empty()) return 0;
  int y, m, d;
  from_days(days_, y, m, d);
  return y;
}

int Date::month() const {
  if (empty()) return 0;
  int y, m, d;
  from_days(days_, y, m, d);
  return m;
}

int Date::day() const {
  if (empty()) return 0;
  int y, m, d;
  from_days(days_, y, m, d);
  return d;
}

int Date::dow() const {
  if (empty()) return 0;
  // 0001-01-01 (day 1) was a Monday.
  return static_cast<int>((days_ % 7 + 7) % 7) + 1;
}

// The date's fields in the order of `pattern`: 'd', 'm', 'y' (four digits) and 'Y' (two) stand for
// the day, month and year, any other character for itself. One calendar computation and no
// formatting library: listings and the import write dates by the hundred thousand.
std::string Date::formatted(std::string_view pattern) const {
  int y, m, d;
  from_days(days_, y, m, d);
  std::string text;
  text.reserve(pattern.size() + 4);
  const auto two = [&text](int n) {
    text += static_cast<char>('0' + n / 10 % 10);
    text += static_cast<char>('0' + n % 10);
  };
  for (char c : pattern) {
    if (c == 'd') two(d);
    else if (c == 'm') two(m);
    else if (c == 'Y') two(y % 100);
    else if (c == 'y') {
      two(y / 100);
      two(y % 100);
    } else text += c;
  }
  return text;
}

std::string Date::dmy() const { return empty() ? "  /  /    " : formatted("d/m/y"); }

std::string Date::dmy_short() const { return empty() ? "  /  /  " : formatted("d/m/Y"); }

std::string Date::compact() const { return empty() ? std::string(8, ' ') : formatted("ymd"); }

std::string Date::iso() const { return empty() ? std::string() : formatted("y-m-d"); }

Date Date::operator+(int days) const {
  if (empty()) return {};
  Date moved(days_ + days);
  return moved.days_ < 1 ? Date{} : moved;
}

int operator-(const Date& a, const Date& b) {
  if (a.empty() || b.empty()) return 0;
  return a.days_ - b.days_;
}

std::string day_name(int dow) {
  // Windows-1252 escapes: the `_ansi` literal belongs to the text layer, which comes after this one.
  static constexpr std::array<std::string_view, 7> kNames = {
      "Domingo", "Lunes", "Martes", "Mi\xE9rcoles", "Jueves", "Viernes", "S\xE1" "bado"};
  return dow >= 1 && dow <= 7 ? std::string(kNames[dow - 1]) : std::string();
}

std::string day_name(const Date& date) { return day_name(date.dow()); }

std::string month_name(int month) {
  static constexpr std::array<std::string_view, 12> kNames = {
      "Enero", "Febrero", "Marzo",      "Abril",   "Mayo",      "Junio",
      "Julio", "Agosto",  "Septiembre", "Octubre", "Noviembre", "Diciembre"};
  return month >= 1 && month <= 12 ? std::string(kNames[month - 1]) : std::string();
}

}  // namespace platform
