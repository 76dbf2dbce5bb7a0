#include "leaves/types/leave_type_table.h"
#include "leaves/types/leave_types.h"
#include "platform/console/console.h"
#include "platform/console/keys.h"
#include "platform/scratch/scratch_table_browse.h"
#include "platform/widgets/browse.h"
#include "shell/access_rights.h"
#include "shell/dialogs.h"
#include "shell/list_screen.h"
#include "shell/search_list.h"
#include "shell/session.h"

namespace leaves::types {

using platform::Oem;
using namespace platform::literals;

namespace {

namespace key = platform::key;

constexpr int kTop = 4, kLeft = 28, kBottom = 33, kRight = 89;
constexpr int kRuleRow = 28;
constexpr shell::SearchListLayout kSearchLayout{{kRuleRow, 55, 80, 29, 38}, {20, 50, 22, 65, 21, 52}, false};

void draw_frame() {
  auto& con = platform::console();
  con.box(kTop, kLeft, kBottom, kRight, platform::kDoubleFrame, "+gr/bg"_color);
  con.say(kRuleRow, kLeft + 1, Oem::raw(std::string(kRight - kLeft - 1, '\xC4')), "w/bg"_color);
  con.say(29, 30, "Buscar:<"_oem, "w/bg"_color);
  con.say(29, 88, ">"_oem, "w/bg"_color);
  // The arrows are the console's characters 24, 25 and 27.
  shell::MSG("[\x18][\x19]   [\x1B] Seleccionar   [F8] Filtro", 31, 39, 40, "w/bg", "+gr/bg");
  shell::MSG("[Enter] Buscar    [INS] Agregar    [Control+Enter] Modificar", 32, 29, 60, "w/bg", "+gr/bg");
}

db::Sql search_statement(const shell::ListSearch& search) {
  db::Sql query("select codi_permiso, desc_permiso from permisos_definicion where true");
  shell::add_search_condition(query, search.text(), search.mode(), db::Ident("desc_permiso"),
                              db::Ident("codi_permiso"));
  return query;
}

class LeaveTypeList {
 public:
  LeaveTypeList(platform::ScratchTable& table, bool selecting)
      : table_(table), selecting_(selecting), source_(table), grid_(source_, 5, 29, 27, 88),
        list_(table, grid_, kSearchLayout, search_statement, fill_leave_type_table) {
    grid_.set_colors("w/bg"_color, "+w/r"_color);
    grid_.set_heading_separator(Oem::raw("\xC4\xC2\xC4"));
    grid_.set_column_separator(Oem::raw(" \xB3 "));
    grid_.add_column(leave_type_heading(), [this] { return leave_type_line(table_); });
  }

  void run() {
    draw_frame();
    list_.load(db::Sql("select * from permisos_definicion order by desc_permiso"));
    auto& con = platform::console();
    for (;;) {
      grid_.stabilize();
      list_.stabilize();
      const int pressed = con.wait_key();
      if (grid_.handle_key(pressed) || list_.handle_key(pressed)) continue;
      if (pressed == key::kEsc) return;
      if (pressed == key::kLeft && selecting_ && table_.count() > 0) return choose_current();
      handle(pressed);
    }
  }

 private:
  void handle(int pressed) {
    bool stored = false;
    if (pressed == key::kIns && shell::SISTEMA_PERMITE(shell::kRightConfig))
      stored = EDIT_DEF_PERMISO(table_, "");
    else if (pressed == key::kCtrlEnter)
      stored = EDIT_DEF_PERMISO(table_, current_code(), shell::SISTEMA_PERMITE(shell::kRightConfig, false));
    if (stored) grid_.refresh_all();
  }

  // Empty on an empty list, which makes Ctrl+Enter ask for a new code.
  std::string current_code() const { return table_.count() == 0 ? std::string() : platform::to_ansi(table_.text("CODIGO")); }

  // The field in which F1 was pressed receives the code and is confirmed.
  void choose_current() {
    auto& con = platform::console();
    con.push_key(key::kHome);
    con.push_text(table_.text("CODIGO"));
    con.push_key(key::kEnter);
  }

  platform::ScratchTable& table_;
  bool selecting_;
  platform::ScratchBrowseSource source_;
  platform::Browse grid_;
  shell::SearchList list_;
};

}  // namespace

void ABM_DEF_PERMISOS(bool selecting) {
  shell::run_list_screen(
      "n/bg,r/w,,,n/w", [] { return create_leave_type_table(shell::session().CARPETA_TEMP); },
      "ERROR: No se puede abrir archivo de definición de permisos"_ansi,
      [selecting](platform::ScratchTable& table) { LeaveTypeList(table, selecting).run(); });
}

}  // namespace leaves::types
