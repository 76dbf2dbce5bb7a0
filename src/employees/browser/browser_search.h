// What the browser remembers of the search while it is open: the typed text, the text last
// searched, the mode, the chosen section and the number of rows found; and the search line
// under the list that shows them.
#pragma once

#include <string>

#include "employees/browser/employee_list_query.h"
#include "platform/text/codepage.h"

namespace employees {

class BrowserSearch {
 public:
  static constexpr std::size_t kMaxText = 50;

  const platform::Oem& text() const { return text_; }
  SearchMode mode() const { return mode_; }
  const std::string& section() const { return section_; }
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
  void set_section(std::string section) { section_ = std::move(section); }

  // The text is being searched now; `found` rows came back when it succeeds.
  void mark_searched();
  void set_found(long found) { found_ = found; }

  EmployeeSearch query_for(const std::string& user) const { return {text_, mode_, section_, user}; }

 private:
  platform::Oem text_;
  platform::Oem last_searched_;
  SearchMode mode_ = SearchMode::kPrefix;
  std::string section_;
  long found_ = 0;
  bool just_searched_ = false;
};

// The mode marker and the count over the rule of row 31, and the text at 32,28.
void draw_search_line(const BrowserSearch& search);

}  // namespace employees
