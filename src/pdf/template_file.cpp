/*
 * Converts header items to and from the typed-tree bytes of a template file and reads or writes
 * such files. Encoding turns each item into a list value and writes the whole list recursively
 * with put_value. Decoding reads the outer list's count itself and then one item value at a time
 * through Reader. This keeps every item read whole when the data is truncated. Reader checks the
 * bytes left before every read and limits nesting depth, and PDFOPENHEADER caps how many file
 * bytes are read.
 */
#include "pdf/template_file.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>

#include "pdf/header.h"
#include "pdf/numbers.h"
#include "pdf/units.h"

namespace pdf {

namespace {

// The length field has 16 bits, so no data or list count may exceed 65535.
constexpr std::size_t kMaxLength = 0xFFFF;
// Items are lists inside the list of items; nothing legitimate nests deeper than this.
constexpr int kMaxDepth = 8;
// A template is a few hundred bytes; anything past this is not read.
constexpr std::size_t kMaxTemplateBytes = 4u << 20;

constexpr std::array<std::string_view, 6> kKinds = {"PDFATSAY", "PDFCENTER", "PDFRJUST",
                                                    "PDFBOX",   "PDFSETFONT", "PDFIMAGE"};

// ---- writing ----

void put_header(std::string& out, char letter, std::size_t length) {
  // The letter comes first, then the length low byte first; for example, 300 is written as 0x2C
  // 0x01.
  out += letter;
  out += static_cast<char>(length & 0xFF);
  out += static_cast<char>((length >> 8) & 0xFF);
}

void put_data(std::string& out, char letter, std::string_view data) {
  // Longer text is cut to fit the 16-bit length rather than rejected.
  data = data.substr(0, kMaxLength);
  put_header(out, letter, data.size());
  out += data;
}

void put_value(std::string& out, const Value& value) {
  std::visit(
      [&](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::string>) {
          put_data(out, 'C', v);
        } else if constexpr (std::is_same_v<T, double>) {
          // Numbers are stored as decimal text, which the reader parses back.
          put_data(out, 'N', shortest_decimal(v));
        } else if constexpr (std::is_same_v<T, bool>) {
          put_data(out, 'L', v ? "T" : "F");
        } else if constexpr (std::is_same_v<T, TemplateDate>) {
          std::string date = v.yyyymmdd;
          // The date is padded or cut to exactly eight characters, because the reader accepts no
          // other length.
          date.resize(8, ' ');
          put_data(out, 'D', date);
        } else if constexpr (std::is_same_v<T, std::vector<Value>>) {
          // The count written and the elements written are both capped at the same figure, so the
          // reader's count always matches.
          std::size_t count = std::min(v.size(), kMaxLength);
          put_header(out, 'A', count);
          for (std::size_t i = 0; i < count; ++i) put_value(out, v[i]);
        } else {
          // No value is written as 'U' with length 0, and the reader turns it back into no value.
          put_header(out, 'U', 0);
        }
      },
      value.data);
}

Value item_as_value(const HeaderItem& item) {
  // The field order must match as_item, which reads the flag, kind and name at positions 0 to 2
  // and the arguments after them.
  std::vector<Value> fields = {item.enabled, item.kind, item.name};
  fields.insert(fields.end(), item.arguments.begin(), item.arguments.end());
  return Value(std::move(fields));
}

// ---- reading ----

class Reader {
 public:
  explicit Reader(std::span<const unsigned char> bytes) : bytes_(bytes) {}

  // The next value; nothing at a short read or too deep a nesting (reading then stops).
  std::optional<Value> value(int depth) {
    // Each value needs at least its three header bytes.
    if (depth > kMaxDepth || remaining() < 3) return std::nullopt;
    char letter = static_cast<char>(bytes_[at_]);
    std::size_t length = static_cast<std::size_t>(bytes_[at_ + 1] | bytes_[at_ + 2] << 8);
    at_ += 3;
    if (letter == 'A') return list(length, depth);
    // Any other letter yields an empty value, and no data bytes are consumed for it.
    if (letter != 'C' && letter != 'N' && letter != 'D' && letter != 'L') return Value();
    // A length running past the end stops reading instead of reading out of bounds.
    if (remaining() < length) return std::nullopt;
    std::string data(reinterpret_cast<const char*>(bytes_.data() + at_), length);
    at_ += length;
    return scalar(letter, data);
  }

  bool starts_with_list() const { return !bytes_.empty() && bytes_[0] == 'A'; }
  // The outer list's count is read here without recursion, so decode_template can keep the items
  // that came before a bad one.
  std::size_t list_header_count() {
    if (remaining() < 3) return 0;
    std::size_t count = static_cast<std::size_t>(bytes_[at_ + 1] | bytes_[at_ + 2] << 8);
    at_ += 3;
    return count;
  }

 private:
  std::size_t remaining() const { return bytes_.size() - at_; }

  std::optional<Value> list(std::size_t count, int depth) {
    std::vector<Value> elements;
    for (std::size_t i = 0; i < count; ++i) {
      auto element = value(depth + 1);
      // One unreadable element makes the whole enclosing list unreadable.
      if (!element) return std::nullopt;
      elements.push_back(std::move(*element));
    }
    return Value(std::move(elements));
  }

  static Value scalar(char letter, const std::string& data) {
    switch (letter) {
      case 'C': return Value(data);
      case 'L': return Value(data == "T");
      // A date is always eight characters; anything else is no date at all.
      case 'D': return data.size() == 8 ? Value(TemplateDate{data}) : Value();
      default: return number(data);
    }
  }

  static Value number(const std::string& data) {
    auto first = data.find_first_not_of(' ');
    auto last = data.find_last_not_of(' ');
    if (first == std::string::npos) return Value();
    const char* begin = data.data() + first;
    const char* end = data.data() + last + 1;
    double parsed = 0;
    auto [stop, ec] = std::from_chars(begin, end, parsed);
    // The whole trimmed text must parse to a finite number: " 12.5 " gives 12.5, but "12abc" or
    // "inf" gives no value.
    if (ec != std::errc() || stop != end || !std::isfinite(parsed)) return Value();
    return Value(parsed);
  }

  std::span<const unsigned char> bytes_;
  std::size_t at_ = 0;
};

std::optional<HeaderItem> as_item(const Value& value) {
  const auto* fields = std::get_if<std::vector<Value>>(&value.data);
  // An item needs its flag, kind and name; missing arguments are left to the routines' fallbacks.
  if (!fields || fields->size() < 3) return std::nullopt;
  const auto* enabled = std::get_if<bool>(&(*fields)[0].data);
  const auto* kind = std::get_if<std::string>(&(*fields)[1].data);
  const auto* name = std::get_if<std::string>(&(*fields)[2].data);
  if (!enabled || !kind || !name || name->empty()) return std::nullopt;
  std::string item_kind = upper(*kind);
  // Kinds are matched without regard to case and kept in upper case, as names are.
  if (std::find(kKinds.begin(), kKinds.end(), item_kind) == kKinds.end()) return std::nullopt;
  return HeaderItem{*enabled, item_kind, upper(*name), Values(fields->begin() + 3, fields->end())};
}

}  // namespace

std::string encode_template(const std::vector<HeaderItem>& items) {
  std::vector<Value> list;
  for (const auto& item : items) list.push_back(item_as_value(item));
  std::string out;
  put_value(out, Value(std::move(list)));
  return out;
}

std::vector<HeaderItem> decode_template(std::span<const unsigned char> bytes) {
  std::vector<HeaderItem> items;
  Reader reader(bytes);
  if (!reader.starts_with_list()) return items;
  std::size_t count = reader.list_header_count();
  for (std::size_t i = 0; i < count; ++i) {
    auto value = reader.value(1);
    // A value cut short ends reading, because the position is no longer reliable, while a
    // well-formed value that is not an item is simply skipped.
    if (!value) break;
    auto item = as_item(*value);
    if (!item) continue;
    // The first item with a given name wins, which keeps names unique in the list.
    bool taken = std::any_of(items.begin(), items.end(),
                             [&](const HeaderItem& other) { return other.name == item->name; });
    if (!taken) items.push_back(std::move(*item));
  }
  return items;
}

void PDFOPENHEADER(AREPORT& report, const std::filesystem::path& file) {
  // The old items are dropped even when no file is given or it cannot be opened, so a failed open
  // leaves an empty template.
  report.headers.clear();
  report.margins_stale = true;
  if (file.empty()) return;
  std::ifstream in(file, std::ios::binary);
  if (!in) return;
  std::vector<unsigned char> bytes;
  std::istreambuf_iterator<char> it(in), end;
  // Bytes past the cap are not read, so decoding sees truncated data and stops at that point.
  for (; it != end && bytes.size() < kMaxTemplateBytes; ++it)
    bytes.push_back(static_cast<unsigned char>(*it));
  report.headers = decode_template(bytes);
}

void PDFSAVEHEADER(AREPORT& report, const std::filesystem::path& file) {
  std::string bytes = encode_template(report.headers);
  // The file is replaced; a failure to open or write it is not reported.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace pdf
