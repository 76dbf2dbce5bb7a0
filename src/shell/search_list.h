// The list with a search that the employee browser and the code lists share: typing builds the
// search text, Enter searches names that begin with it, F8 filters by words, Del and Backspace
// take it back; each search runs one statement on the server behind a busy box and refills the
// list's scratch table with what it returns.
#pragma once

#include <functional>
#include <optional>

#include "db/result_set.h"
#include "db/sql.h"
#include "platform/scratch/scratch_table.h"
#include "platform/widgets/browse.h"
#include "shell/list_search.h"

namespace shell {

// The box that covers the list while a search runs, and where "Buscando..." goes in it.
struct BusyBox {
  int top, left, bottom, right;
  int text_row, text_col;
};

struct SearchListLayout {
  SearchLinePlaces line;
  BusyBox busy;
  // Whether F8 with an empty text searches (reloading the whole list) or does nothing.
  bool filter_without_text;
};

class SearchList {
 public:
  // The statement of a search as it stands.
  using Statement = std::function<db::Sql(const ListSearch&)>;
  // Replaces the table's rows with the statement's.
  using Fill = std::function<platform::Status(platform::ScratchTable&, db::ResultSet&)>;

  SearchList(platform::ScratchTable& table, platform::Browse& grid, SearchListLayout layout, Statement statement,
             Fill fill);

  // The first rows, from a statement of the screen's own; the search line stays as it is.
  void load(const db::Sql& statement);
  // Draws the search line when a key changed it; call before each key is read.
  void stabilize();
  // F8, Enter with a new text, Del, Backspace and the characters of the text. False for the
  // keys left to the screen (Enter among them when there is nothing new to search).
  bool handle_key(int key);

  const ListSearch& search() const { return search_; }
  // Searches the text as it stands in `mode`.
  void run_search(SearchMode mode);
  // Empties the text, leaving the list as it is (a search follows).
  void clear_text();

 private:
  std::optional<db::ResultSet> query(const db::Sql& statement);
  void store(db::ResultSet& rows);
  void empty_list();
  void erase_text();
  void backspace();

  platform::ScratchTable& table_;
  platform::Browse& grid_;
  SearchListLayout layout_;
  Statement statement_;
  Fill fill_;
  ListSearch search_;
  // The search line stays undrawn until a key first changes it.
  bool line_changed_ = false;
};

}  // namespace shell
