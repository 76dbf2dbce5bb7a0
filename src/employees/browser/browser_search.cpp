/*
 * BrowserSearch holds the typed text in upper-case OEM, the last text searched, the count found
 * and whether the text is exactly the one just searched. type() and drop_last() edit the text,
 * mark_searched() records a search and clear() resets it. draw_search_line() shows the mode marker
 * and the count on rule row 31, and the text on row 32.
 */
#include "employees/browser/browser_search.h"

#include <string>

#include "platform/console/console.h"
#include "platform/console/keys.h"
#include "platform/text/oem_case.h"

namespace employees {
namespace {

using platform::Oem;
using namespace platform::literals;

constexpr int kRuleRow = 31;
constexpr int kCountCol = 45;
constexpr int kModeCol = 70;
constexpr int kTextRow = 32;
constexpr int kTextCol = 28;
constexpr std::size_t kMarkerWidth = 8;
constexpr unsigned char kHorizontalLine = 0xC4;

// ASCII, and the accented letters of Spanish: the server's Spanish collation then finds
// "CÁRDENAS" and "CARDENAS" alike.
bool takes_character(int key) {
  // Keys 33 to 'z' are taken, which leaves out the space, control keys and '{' to '~'.
  if (key > platform::key::kSpace && key <= 'z') return true;
  return key > 127 && key <= 255 && platform::oem_is_letter(static_cast<unsigned char>(key));
}

Oem rule(std::size_t width) { return Oem::raw(std::string(width, static_cast<char>(kHorizontalLine))); }

}  // namespace

bool BrowserSearch::type(int key) {
  if (text_.size() >= kMaxText) return false;
  if (key == platform::key::kSpace) {
    // A leading space is refused, and later spaces pass.
    if (text_.empty()) return false;
  } else if (!takes_character(key)) {
    return false;
  }
  text_ += Oem::raw(std::string(1, static_cast<char>(platform::oem_upper(static_cast<unsigned char>(key)))));
  // Any typed character sets the mode back to kPrefix and marks the text as not yet searched.
  mode_ = SearchMode::kPrefix;
  just_searched_ = false;
  return true;
}

bool BrowserSearch::drop_last() {
  if (text_.empty()) return false;
  text_ = text_.substr(0, text_.size() - 1);
  just_searched_ = false;
  return true;
}

void BrowserSearch::clear() {
  text_ = Oem();
  // The list is emptied with the text, so the same text typed again must search again.
  last_searched_ = Oem();
  found_ = 0;
}

void BrowserSearch::mark_searched() {
  last_searched_ = text_;
  just_searched_ = true;
}

void draw_search_line(const BrowserSearch& search) {
  auto& con = platform::console();
  constexpr platform::Attr kLineColor = "w/bg"_color;
  con.say(kRuleRow, kModeCol, search.mode() == SearchMode::kWords ? "(filtro)"_oem : rule(kMarkerWidth), kLineColor);
  // The count is covered with a rule first, so a shorter count such as "(9)" after "(120)" leaves
  // no digits behind.
  con.say(kRuleRow, kCountCol, rule(kMarkerWidth), kLineColor);
  con.say(kRuleRow, kCountCol, Oem::raw("(" + std::to_string(search.found()) + ")"), kLineColor);
  // Blanking kMaxText columns erases the old text, such as the last letter after drop_last(). The
  // text shows bright white right after a search and green while it is unsearched.
  con.say(kTextRow, kTextCol, Oem::blanks(BrowserSearch::kMaxText), "+bg/bg"_color);
  con.say(kTextRow, kTextCol, search.text(), search.just_searched() ? "+w/bg"_color : "+g/bg"_color);
}

}  // namespace employees
