// What a list screen remembers of its search while it is open: the typed text, the text last
// searched, the mode and the number of rows found; the search line that shows them; and the
// name condition that the search puts into the list's statement.
#pragma once

#include <string>
#include <string_view>

#include "db/sql.h"
#include "platform/text/codepage.h"

namespace shell {

enum class SearchMode {
  kPrefix,  // the name begins with the text
  kWords,   // every word occurs somewhere in the name (one word may also be part of the code)
};

class ListSearch {
 public:
  static constexpr std::size_t kMaxText = 50;

  const platform::Oem& text() const { return text_; }
  SearchMode mode() const { return mode_; }
  long found() const { return found_; }
  bool just_searched() const { return just_searched_; }
  // Whether Enter should search: there is a text and it is not what the list shows.
  bool has_new_text() const { return !text_.empty() && text_ != last_searched_; }

  // A typed character (ñ and the other accented letters included) joins the text in upper
  // case; a blank only after something. False when the key is not one the text takes, or the
  // text is full.
  bool type(int key);
  // Drops the last character; false when there was none.
  bool drop_last();
  // The list no longer shows any search: empty text, nothing found.
  void clear();
  void set_mode(SearchMode mode) { mode_ = mode; }

  // The text is being searched now; `found` rows came back when it succeeds.
  void mark_searched();
  void set_found(long found) { found_ = found; }

 private:
  platform::Oem text_;
  platform::Oem last_searched_;
  SearchMode mode_ = SearchMode::kPrefix;
  long found_ = 0;
  bool just_searched_ = false;
};

// Where a screen shows its search: the mode marker and the count over the rule under the list,
// and the text on the search line.
struct SearchLinePlaces {
  int rule_row;
  int count_col;
  int mode_col;
  int text_row;
  int text_col;
};

void draw_search_line(const ListSearch& search, const SearchLinePlaces& places);

// "%" and "_" stay wildcards, as users of the search know them; a backslash is a character
// like any other, so it is doubled (LIKE would take it as its escape).
std::string like_text(std::string_view ansi);

// Appends the name condition of a search, " and ...", to `query`: prefix search, `name` LIKE the
// text and "%"; word filter, `name` LIKE "%" word "%" for every word, and with one word also
// `code` LIKE "%" word "%". Nothing for an empty text. The text goes back to the Windows page.
void add_search_condition(db::Sql& query, const platform::Oem& text, SearchMode mode, const db::Ident& name,
                          const db::Ident& code);

}  // namespace shell
