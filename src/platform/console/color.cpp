/*
 * Turns colour pairs and the five-pair colour setting into text and back. split_pairs cuts a
 * setting text at its commas into at most five optional pieces. ColorSetting::with copies the
 * current pairs and parses each present piece into its slot, so an empty piece keeps the pair in
 * force. text joins the canonical pair texts with commas.
 */
#include "platform/console/color.h"

#include "platform/text/trim.h"

namespace platform {
namespace {

// Indexed by the low three bits of a colour, so 6 gives "gr".
constexpr std::array<std::string_view, 8> kLetters = {"n", "b", "g", "bg", "r", "rb", "gr", "w"};

// The setting's pairs, cut at the commas (an empty piece keeps the pair in force).
std::array<std::optional<std::string_view>, 5> split_pairs(std::string_view text, bool& too_many) {
  std::array<std::optional<std::string_view>, 5> pieces;
  std::size_t slot = 0;
  too_many = false;
  while (true) {
    const auto comma = text.find(',');
    const std::string_view piece = trim_view(text.substr(0, comma));
    // The check comes after a piece is cut, so a sixth piece counts even when it is empty:
    // "w/n,n/w,n/n,n/n,n/w," is refused.
    if (slot >= pieces.size()) {
      too_many = true;
      return pieces;
    }
    if (!piece.empty()) pieces[slot] = piece;
    ++slot;
    if (comma == std::string_view::npos) return pieces;
    text.remove_prefix(comma + 1);
  }
}

}  // namespace

std::string color_pair_text(Attr attr) {
  // Attr(14, 1) gives "+", then 14 & 7 = 6 gives "gr", then "/b", so the text is "+gr/b"; a bright
  // background such as 12 is written as the number "12".
  std::string text = attr.fg() >= 8 ? "+" : "";
  text += kLetters[attr.fg() & 7];
  text += '/';
  text += attr.bg() < 8 ? std::string(kLetters[attr.bg()]) : std::to_string(attr.bg());
  return text;
}

std::optional<ColorSetting> ColorSetting::with(std::string_view text, std::string* error) const {
  bool too_many = false;
  const auto pieces = split_pairs(text, too_many);
  if (too_many) {
    if (error) *error = "colour setting with more than five pairs: " + std::string(text);
    return std::nullopt;
  }
  // Pairs are written into a copy, so any unreadable piece returns nullopt with this setting
  // unchanged.
  ColorSetting result = *this;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (!pieces[i]) continue;
    const auto attr = parse_color_pair(*pieces[i]);
    if (!attr) {
      if (error) *error = "colour pair not understood: \"" + std::string(*pieces[i]) + "\"";
      return std::nullopt;
    }
    result.pairs_[i] = *attr;
  }
  return result;
}

std::string ColorSetting::text() const {
  std::string text;
  for (std::size_t i = 0; i < pairs_.size(); ++i) {
    if (i) text += ',';
    text += color_pair_text(pairs_[i]);
  }
  return text;
}

}  // namespace platform
