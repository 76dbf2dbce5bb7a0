// Small text routines shared by many screens.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace shell {

// The number right-aligned in `width` without decimals, leading blanks as zeros ("-00005");
// asterisks when it does not fit.
std::string STRZERO(double number, int width);

// The words of a text: cut at blanks, empty pieces dropped.
std::vector<std::string> CTOARR(std::string_view text);

// True when the hour part (first two characters) is 0..23 and the minute part (last two) 0..59;
// an unfilled field reads as 00:00.
bool VALIDAHORA(std::string_view hhmm);
// The minutes since midnight of a time read as VALIDAHORA reads it.
long minutes_of_day(std::string_view hhmm);

// The clock terminal's code of an employee: last two characters of the RUT and the employee
// code in six digits.
std::string CODIRELOJ(std::string_view rut, double employee_code);

// Cut or blank-filled on the right to `width`.
std::string pad_right(std::string_view text, std::size_t width);

}  // namespace shell
