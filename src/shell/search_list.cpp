/*
 * SearchList ties a ListSearch text to a scratch table and its browse grid. handle_key edits the
 * text or starts a search. run_search builds the statement from the current search through
 * statement_, runs it with query, and hands the rows to store, which refills the table through
 * fill_ and moves the grid to its top. Drawing is deferred: the key handlers only set
 * line_changed_, and stabilize draws the line once before the next key is read. Server and fill
 * errors are shown in a message box.
 */
#include "shell/search_list.h"

#include <utility>

#include "platform/console/console.h"
#include "platform/console/keys.h"
#include "shell/dialogs.h"
#include "shell/session.h"

namespace shell {

namespace key = platform::key;
using namespace platform::literals;

SearchList::SearchList(platform::ScratchTable& table, platform::Browse& grid, SearchListLayout layout,
                       Statement statement, Fill fill)
    : table_(table), grid_(grid), layout_(layout), statement_(std::move(statement)), fill_(std::move(fill)) {}

void SearchList::load(const db::Sql& statement) {
  if (auto rows = query(statement)) store(*rows);
}

void SearchList::stabilize() {
  if (line_changed_) draw_search_line(search_, layout_.line);
  line_changed_ = false;
}

bool SearchList::handle_key(int pressed) {
  switch (pressed) {
    case key::kF8:
      // When filter_without_text is false and the text is empty, F8 does nothing, but the key is
      // still consumed.
      if (layout_.filter_without_text || !search_.text().empty()) run_search(SearchMode::kWords);
      return true;
    case key::kEnter:
      // Enter with nothing new to search returns false, so the screen can handle the key itself.
      if (!search_.has_new_text()) return false;
      run_search(SearchMode::kPrefix);
      return true;
    case key::kDel: erase_text(); return true;
    case key::kBackspace: backspace(); return true;
    default:
      // Keys that the search text does not accept are left to the screen.
      if (!search_.type(pressed)) return false;
      line_changed_ = true;
      return true;
  }
}

void SearchList::run_search(SearchMode mode) {
  search_.set_mode(mode);
  search_.mark_searched();
  line_changed_ = true;

  auto& con = platform::console();
  const BusyBox& busy = layout_.busy;
  con.clear(busy.top, busy.left, busy.bottom, busy.right, "+w/r"_color);
  con.say(busy.text_row, busy.text_col, "Buscando..."_oem, "+gr/r"_color);
  con.flush();

  auto rows = query(statement_(search_));
  // When the query fails, the old rows stay in the table and are redrawn over the busy box.
  grid_.refresh_all();  // over the busy box, also when the list stays as it was
  if (!rows) return;
  // The found count is set from the rows the server returned before they are copied into the
  // table.
  search_.set_found(rows->LastRec());
  store(*rows);
}

void SearchList::clear_text() {
  search_.clear();
  line_changed_ = true;
}

std::optional<db::ResultSet> SearchList::query(const db::Sql& statement) {
  auto& server = session().OSERVER;
  db::ResultSet rows = server.Query(statement);
  if (!rows.NetErr()) return rows;
  MSGBOX2("Error:" + server.Error());
  return std::nullopt;
}

void SearchList::store(db::ResultSet& rows) {
  const platform::Status filled = fill_(table_, rows);
  // The grid goes back to the top even when the fill fails, so its position is not left beyond the
  // new rows.
  grid_.go_top();
  if (!filled) MSGBOX2("Error:" + filled.error());
}

void SearchList::empty_list() {
  const platform::Status emptied = table_.zap();
  grid_.go_top();
  if (!emptied) MSGBOX2("Error:" + emptied.error());
}

void SearchList::erase_text() {
  if (search_.text().empty()) return;
  // Del clears both the text and the list; with the text already empty it does nothing.
  clear_text();
  empty_list();
}

void SearchList::backspace() {
  // Backspace on an empty text changes nothing. Otherwise the remaining text is searched again as
  // a prefix, so "GARC" becomes "GAR" and searches; removing the last character empties the list
  // instead of searching for everything.
  if (!search_.drop_last()) return;
  line_changed_ = true;
  if (!search_.text().empty()) {
    run_search(SearchMode::kPrefix);
    return;
  }
  search_.clear();
  empty_list();
}

}  // namespace shell
