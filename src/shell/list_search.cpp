/*
 * Keeps the state of a list's search and turns it into SQL. ListSearch gathers typed keys into
 * upper-case OEM text. The screen calls mark_searched when it runs the search, set_found with the
 * row count, and clear when the list drops the search, so has_new_text can tell whether Enter
 * needs a new query. draw_search_line paints the mode marker, the count and the text.
 * add_search_condition appends LIKE conditions, with backslashes doubled by like_text.
 */
#include "shell/list_search.h"

#include <string>
#include <vector>

#include "platform/console/console.h"
#include "platform/console/keys.h"
#include "platform/text/oem_case.h"
#include "shell/text_routines.h"

namespace shell {
namespace {

using platform::Oem;
using namespace platform::literals;

constexpr std::size_t kMarkerWidth = 8;
constexpr unsigned char kHorizontalLine = 0xC4;

// ASCII, and the accented letters of Spanish: the server's Spanish collation then finds
// "CÁRDENAS" and "CARDENAS" alike.
bool takes_character(int key) {
  // Covers ASCII from '!' to 'z', so '{', '|', '}' and '~' are refused. Codes 128 to 255 are taken
  // only when the OEM page calls them letters.
  if (key > platform::key::kSpace && key <= 'z') return true;
  return key > 127 && key <= 255 && platform::oem_is_letter(static_cast<unsigned char>(key));
}

Oem rule(std::size_t width) { return Oem::raw(std::string(width, static_cast<char>(kHorizontalLine))); }

}  // namespace

bool ListSearch::type(int key) {
  // Once 50 characters are typed, every further key is refused, blanks included.
  if (text_.size() >= kMaxText) return false;
  if (key == platform::key::kSpace) {
    // A leading blank is refused, so the text never starts with one.
    if (text_.empty()) return false;
  } else if (!takes_character(key)) {
    return false;
  }
  text_ += Oem::raw(std::string(1, static_cast<char>(platform::oem_upper(static_cast<unsigned char>(key)))));
  // Any typed character returns the search to prefix mode; the word filter stays only while the
  // text is unchanged.
  mode_ = SearchMode::kPrefix;
  just_searched_ = false;
  return true;
}

bool ListSearch::drop_last() {
  if (text_.empty()) return false;
  text_ = text_.substr(0, text_.size() - 1);
  just_searched_ = false;
  return true;
}

void ListSearch::clear() {
  text_ = Oem();
  // The list is emptied with the text, so the same text typed again must search again.
  last_searched_ = Oem();
  found_ = 0;
}

void ListSearch::mark_searched() {
  last_searched_ = text_;
  just_searched_ = true;
}

void draw_search_line(const ListSearch& search, const SearchLinePlaces& places) {
  auto& con = platform::console();
  constexpr platform::Attr kLineColor = "w/bg"_color;
  // The marker slot is 8 columns wide, exactly the width of "(filtro)". In prefix mode, a rule of
  // the same width covers it.
  con.say(places.rule_row, places.mode_col, search.mode() == SearchMode::kWords ? "(filtro)"_oem : rule(kMarkerWidth),
          kLineColor);
  // The count's slot is first covered with a rule, so "(9)" written after "(120)" leaves no old
  // digits behind.
  con.say(places.rule_row, places.count_col, rule(kMarkerWidth), kLineColor);
  con.say(places.rule_row, places.count_col, Oem::raw("(" + std::to_string(search.found()) + ")"), kLineColor);
  // The 50-column text field is blanked first. The text then takes one colour right after a search
  // and another while it is being edited.
  con.say(places.text_row, places.text_col, Oem::blanks(ListSearch::kMaxText), "+bg/bg"_color);
  con.say(places.text_row, places.text_col, search.text(), search.just_searched() ? "+w/bg"_color : "+g/bg"_color);
}

std::string like_text(std::string_view ansi) {
  std::string out;
  for (char c : ansi) {
    // For example, A\B becomes A\\B.
    if (c == '\\') out += '\\';
    out += c;
  }
  return out;
}

void add_search_condition(db::Sql& query, const platform::Oem& text, SearchMode mode, const db::Ident& name,
                          const db::Ident& code) {
  const std::string ansi = platform::to_ansi(text);
  // The empty check comes after the conversion, so a text with nothing adds no condition.
  if (ansi.empty()) return;
  if (mode == SearchMode::kPrefix) {
    // Prefix mode with "GAR" adds: name like 'GAR%'.
    query.add(" and ? like ?", name, like_text(ansi) + "%");
    return;
  }
  const std::vector<std::string> words = CTOARR(ansi);
  // With the one word "PEREZ", the condition is (name like '%PEREZ%' or code like '%PEREZ%'). With
  // the words "JUAN PEREZ", each word adds its own name condition and the code is not searched.
  if (words.size() == 1) {
    const std::string anywhere = "%" + like_text(words.front()) + "%";
    query.add(" and (? like ? or ? like ?)", name, anywhere, code, anywhere);
    return;
  }
  for (const std::string& word : words) query.add(" and ? like ?", name, "%" + like_text(word) + "%");
}

}  // namespace shell
