/*
 * Runs a coded-definition list screen. run_code_list passes table creation and the screen to
 * run_list_screen. The screen loads the scratch table with the list's first statement and shows it
 * in a Browse grid. SearchList turns each search into a statement through search_statement and
 * refills the table through fill. In the run loop each key goes first to the grid, then to the
 * search, and only then to Esc, Left (when selecting), Ins and Ctrl+Enter. Edits go through
 * CodeList::edit, which writes rows back with put_code_row; a kStale result reloads the list from
 * its first statement.
 */
#include "shell/code_list.h"

#include <utility>

#include "platform/console/console.h"
#include "platform/console/keys.h"
#include "platform/console/screen.h"
#include "platform/scratch/scratch_table_browse.h"
#include "platform/text/spanish_order.h"
#include "platform/widgets/browse.h"
#include "platform/widgets/form.h"
#include "shell/access_rights.h"
#include "shell/dialogs.h"
#include "shell/file_names.h"
#include "shell/list_screen.h"
#include "shell/search_list.h"
#include "shell/session.h"

namespace shell {

namespace key = platform::key;
using platform::Oem;
using namespace platform::literals;

namespace {

constexpr int kRuleRow = 28;
// The list spans columns 29 to 88, 60 cells, which is also the length of the rule drawn on
// kRuleRow.
constexpr int kListLeft = 29, kListRight = 88;
// The search line under the list, the busy box over it; F8 filters only a text.
constexpr SearchListLayout kSearchLayout{{kRuleRow, 55, 80, 29, 38}, {20, 50, 22, 65, 21, 52}, false};

// Both files are named by NOMARCH in the session's temporary folder. The index key is
// spanish_order_key of the description, so the local order matches the order in which the loading
// statement returns rows.
platform::Result<std::unique_ptr<platform::ScratchTable>> create_code_table(const std::string& alias) {
  const std::string& folder = session().CARPETA_TEMP;
  platform::ScratchTableSpec layout;
  layout.table_path = NOMARCH("dbf", folder);
  layout.index_path = NOMARCH("ntx", folder);
  layout.alias = alias;
  layout.fields = {platform::Field::character("CODIGO", kCodeWidth),
                   platform::Field::character("DESCRIP", kDescriptionWidth)};
  // Upper(DESCRIP) in the server's Spanish order, the order of the statement that loads it.
  layout.index = {"Upper(DESCRIP)",
                  [](const platform::ScratchRecord& row) { return platform::spanish_order_key(row.text("DESCRIP")); }};
  return platform::ScratchTable::create(std::move(layout));
}

void draw_frame() {
  auto& con = platform::console();
  // The frame encloses the grid (rows 5 to 27), the rule, the search line on row 29 and the two
  // help lines.
  con.box(4, 28, 33, 89, platform::kDoubleFrame, "+gr/bg"_color);
  con.say(kRuleRow, kListLeft, Oem::raw(std::string(kListRight - kListLeft + 1, '\xC4')), "w/bg"_color);
  con.say(29, 30, "Buscar:<"_oem, "w/bg"_color);
  con.say(29, 88, ">"_oem, "w/bg"_color);
  // The arrows are the console's characters 24, 25 and 27.
  MSG("[\x18][\x19]   [\x1b] Seleccionar   [F8] Filtro", 31, 39, 40, "w/bg", "+gr/bg");
  MSG("[Enter] Buscar    [INS] Agregar    [Control+Enter] Modificar", 32, 29, 60, "w/bg", "+gr/bg");
}

class CodeListScreen {
 public:
  // The members are declared in the order source_, grid_, list_, so each one is built after the
  // member it is constructed from; declaring them in another order would hand an unconstructed
  // object to a constructor.
  CodeListScreen(const CodeList& codes, bool selecting, platform::ScratchTable& table)
      : codes_(codes), selecting_(selecting), table_(table), source_(table), grid_(source_, 5, kListLeft, 27, kListRight),
        list_(table, grid_, kSearchLayout, [this](const ListSearch& search) { return search_statement(search); },
              [this](platform::ScratchTable& list, db::ResultSet& rows) { return fill(list, rows); }) {
    grid_.set_colors("w/bg"_color, "+w/r"_color);
    grid_.set_heading_separator(Oem::raw("\xC4\xC2\xC4"));
    grid_.set_column_separator(Oem::raw(" \xB3 "));
    // Each cell shows the code, a blank and the description, read from the table's current record.
    grid_.add_column("Cod. Descripción"_oem.fit(45), [this] { return table_.text("CODIGO") + " "_oem + table_.text("DESCRIP"); });
  }

  void run() {
    draw_frame();
    list_.load(codes_.first_rows);
    auto& con = platform::console();
    for (;;) {
      list_.stabilize();
      grid_.stabilize();
      const int pressed = con.wait_key();
      // A key that the grid or the search consumes ends the turn, so Esc and Left reach the code
      // below only when neither of them used the key.
      if (grid_.handle_key(pressed) || list_.handle_key(pressed)) continue;
      if (pressed == key::kEsc) return;
      // Left closes the screen only when it was opened for selecting and a non-blank code lies
      // under the bar; in any other case the key falls through to handle(), which ignores it.
      if (pressed == key::kLeft && selecting_ && choose()) return;
      handle(pressed);
    }
  }

 private:
  db::Sql search_statement(const ListSearch& search) const {
    db::Sql query("select ?, ? from ? where true", codes_.code_column, codes_.description_column, codes_.table);
    add_search_condition(query, search.text(), search.mode(), codes_.description_column, codes_.code_column);
    return query;
  }

  platform::Status fill(platform::ScratchTable& list, db::ResultSet& rows) const {
    // Any failing step returns its status at once, so the rows stored before it stay in the table.
    if (platform::Status emptied = list.zap(); !emptied) return emptied;
    for (long n = 1; n <= rows.LastRec(); ++n) {
      const db::Row row = rows.GetRow(n);
      const platform::Status put = put_code_row(list, to_oem(row.FieldGet(codes_.code_column.name()).as_text()),
                                                to_oem(row.FieldGet(codes_.description_column.name()).as_text()), true);
      if (!put) return put;
    }
    // Moving to the top leaves the grid on the first row in description order.
    list.go_top();
    return {};
  }

  // With an empty table no field is read.
  Oem current_code() const { return table_.count() == 0 ? Oem() : table_.text("CODIGO"); }

  void handle(int pressed) {
    Change change = Change::kNotStored;
    if (pressed == key::kIns) {
      // Without the right, SISTEMA_PERMITE shows the refusal and nothing is stored.
      if (SISTEMA_PERMITE(kRightConfig)) change = codes_.edit(Oem::blanks(kCodeWidth), true, table_);
    } else if (pressed == key::kCtrlEnter) {
      // Without the right the definition is shown, not refused.
      const bool editable = SISTEMA_PERMITE(kRightConfig, false);
      // A blank or missing current code opens the editor on a new definition.
      change = codes_.edit(current_code().trimmed().empty() ? Oem::blanks(kCodeWidth) : current_code(), editable,
                           table_);
    }
    // After a reload the grid is refreshed as well, because every result other than kNotStored
    // reaches the next line.
    if (change == Change::kStale) list_.load(codes_.first_rows);
    if (change != Change::kNotStored) grid_.refresh_all();
  }

  // Types the current code into the field from which the list was opened, and confirms it.
  bool choose() {
    const Oem code = current_code();
    if (code.trimmed().empty()) return false;
    auto& con = platform::console();
    // The queued keys are read by the field the list was opened from once the screen closes. Home
    // comes first so that the code, padded or cut to four characters, fills the field from its
    // start, and Enter confirms it.
    con.push_key(key::kHome);
    con.push_text(code.fit(kCodeWidth));
    con.push_key(key::kEnter);
    return true;
  }

  const CodeList& codes_;
  bool selecting_;
  platform::ScratchTable& table_;
  platform::ScratchBrowseSource source_;
  platform::Browse grid_;
  SearchList list_;
};

}  // namespace

void run_code_list(const CodeList& list, bool selecting) {
  run_list_screen(
      "n/bg,r/w,,,n/w", [&list] { return create_code_table(list.alias); }, list.open_failure,
      [&](platform::ScratchTable& table) { CodeListScreen(list, selecting, table).run(); });
}

platform::Status put_code_row(platform::ScratchTable& list, const Oem& code, const Oem& description, bool is_new) {
  // Without is_new the current row is overwritten in place; the first failing step's status is
  // returned.
  if (is_new)
    if (platform::Status added = list.append(); !added) return added;
  if (platform::Status put = list.replace("CODIGO", code); !put) return put;
  return list.replace("DESCRIP", description);
}

Oem ask_new_code(const std::function<bool(const Oem& code)>& exists) {
  auto& con = platform::console();
  // The saved area is exactly the box drawn below, and it is restored whether the form is
  // confirmed or abandoned.
  const platform::SavedRect saved = con.save(10, 40, 12, 60);
  BOX(10, 40, 12, 60);
  con.say(11, 41, "Nuevo código:"_oem);
  Oem code = Oem::blanks(kCodeWidth);
  platform::Form form;
  // The field starts at column 55, one blank after the 13-character prompt. Because the field is
  // four wide, a trimmed length of 4 means no blank at either end, and exists is called only once
  // that length test passes.
  form.add(11, 41 + 14, "CNUEVOCODIGO", code, "@!").valid([&code, &exists] {
    return code.trimmed().size() == kCodeWidth && !exists(code);
  });
  const bool read = form.read();
  con.restore(saved);
  return read ? code : Oem::blanks(kCodeWidth);
}

}  // namespace shell
