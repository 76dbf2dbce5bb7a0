// The one way numbers become text inside a PDF file.
#pragma once

#include <cstdint>
#include <string>

namespace pdf {

// Exactly two decimals ("612.00", "-3.50"). Not-a-number and infinities, which only corrupt
// input can produce, are written as 0 so that the file stays readable.
std::string fixed2(double value);

// Plain decimal digits of an integer ("10", "-2").
std::string integer_text(std::int64_t value);

// Digits of a non-negative integer, zero-padded on the left to `width` ("07", "2024").
std::string zero_padded(int value, int width);

// Shortest decimal text that reads back as the same value, without exponent ("2.475", "3").
std::string shortest_decimal(double value);

}  // namespace pdf
