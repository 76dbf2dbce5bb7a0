// Header template files: the item list as a typed tree. Each value is one type letter, a
// 16-bit little-endian length and its data: "C" text, "N" number (decimal text), "D" date
// (yyyymmdd), "L" logical ("T"/"F"), "A" list (the length counts the elements that follow),
// any other letter no value. The file holds one list of items; each item is a list of its
// enabled flag, kind, name and arguments.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "pdf/report.h"

namespace pdf {

std::string encode_template(const std::vector<HeaderItem>& items);

// Template files are outside input. Data that does not begin with a list gives no items;
// reading stops quietly where the data ends early or nests too deeply, keeping the items
// read whole. Items without a known kind and a name are left out, and so are later items
// under a name already read.
std::vector<HeaderItem> decode_template(std::span<const unsigned char> bytes);

}  // namespace pdf
