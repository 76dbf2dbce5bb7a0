/*
 * Builds and runs the leave report window. The date pickers, type drop-down, name box and strict
 * check box feed BUSCARPERMISOS, which turns them into a LeaveSearch, queries the server and
 * refills the grid row by row. The drop-down, the name box and the Buscar button all start that
 * same search, and the grid exports to a spreadsheet named in the session's temporary folder.
 */
#include "leaves/report/leave_report.h"

#include "platform/base/clock.h"
#include "platform/window/buttons.h"
#include "platform/window/date_picker.h"
#include "platform/window/drop_down.h"
#include "platform/window/grid.h"
#include "platform/window/message_box.h"
#include "platform/window/static_controls.h"
#include "platform/window/text_box.h"
#include "shell/file_names.h"
#include "shell/queries.h"
#include "shell/session.h"

namespace leaves {
namespace {

using platform::PixelRect;
using platform::Rgb;
using platform::Window;

constexpr int kWindowWidth = 1000;
constexpr int kWindowHeight = 600;

// The first day of the month that holds the day 60 days before today.
platform::Date initial_from(platform::Date today) {
  // Example: if 60 days back lands on the 17th of a month, the period starts on the 1st of that
  // month.
  const platform::Date back = today - 60;
  return platform::Date::ymd(back.year(), back.month(), 1);
}

void add_search_controls(Window& window, const std::vector<LeaveTypeChoice>& types) {
  const platform::Date today = platform::clock().today();
  window.add<platform::GroupBox>("frm_parametros", PixelRect{10, 5, window.width() - 25, 90});
  window.add<platform::Label>("lbl_desde", 20, 25, "Desde");
  window.add<platform::DatePicker>("dpk_desde", PixelRect{65, 25, 95, 24}, initial_from(today));
  window.add<platform::Label>("lbl_hasta", 20, 60, "Hasta");
  window.add<platform::DatePicker>("dpk_hasta", PixelRect{65, 60, 95, 24}, platform::Date::ymd(today.year(), 12, 31));
  window.add<platform::Label>("lbl_permiso", 200, 25, "Permiso");
  std::vector<std::string> descriptions;
  for (const LeaveTypeChoice& type : types) descriptions.push_back(type.description);
  // Captures window and types by reference, so both must outlive every control that keeps this
  // callback.
  auto search = [&window, &types] { BUSCARPERMISOS(window, types); };
  window.add<platform::DropDown>("cbm_permiso", 260, 25, 250, 500, descriptions, 1, Rgb{232, 223, 191}, search);
  window.add<platform::Label>("lbl_operario", 200, 60, "Operario");
  window.add<platform::TextBox>("txt_operario", PixelRect{260, 60, 250, 20}, 50, Rgb{255, 0, 0}, search);
}

void add_actions(Window& window, const std::vector<LeaveTypeChoice>& types, const LeaveReportSetup& setup) {
  auto export_grid = [&window] {
    auto& grid = window.get<platform::Grid>("grd_permisos");
    grid.set_selected_row(1);
    grid.export_to_spreadsheet();
  };
  window.add<platform::Button>("btn_planilla", 540, 35, 100, "Planilla", export_grid);
  window.add<platform::CheckBox>("chk_modoEstricto", 540, 70, "Estricto ", false, "Modo Estricto de periodo");
  window.add<platform::Button>("btn_buscar", 670, 35, 100, "Buscar", [&window, &types] { BUSCARPERMISOS(window, types); });

  auto show_observations = [&window] {
    const auto& grid = window.get<platform::Grid>("grd_permisos");
    // Row 0 is taken as no selection; column 6 holds the observations, the last of
    // leave_grid_row's six texts.
    if (grid.selected_row() > 0) platform::message_box(grid.cell(grid.selected_row(), 6));
  };
  auto& grid = window.add<platform::Grid>("grd_permisos", PixelRect{10, 105, window.width() - 25, window.height() - 140},
                                          kLeaveReportHeadings, std::vector<int>{120, 120, 250, 100, 310, 30},
                                          Rgb{222, 240, 222}, show_observations);
  const std::string folder = shell::session().CARPETA_TEMP;
  // The folder is copied into the name maker, so every export is named in the temporary folder the
  // session had when the window was built.
  grid.set_export_setup({[folder] { return shell::NOMARCH2("xlsx", folder); }, setup.opener});
}

}  // namespace

std::vector<LeaveTypeChoice> leave_type_list() {
  std::vector<LeaveTypeChoice> types{{"TODOS", " "}};
  const auto rows =
      shell::SQL_SELECTARR(db::Sql("select desc_permiso, codi_permiso from permisos_definicion order by desc_permiso"));
  // Column 0 is the description and column 1 the code, in the order of the select list.
  for (const auto& row : rows) types.push_back({row.at(0).as_text(), row.at(1).as_text()});
  return types;
}

void BUSCARPERMISOS(Window& window, const std::vector<LeaveTypeChoice>& types) {
  auto& grid = window.get<platform::Grid>("grd_permisos");
  // Emptied first, so a failed search leaves an empty grid rather than the previous results.
  grid.remove_all_rows();
  const int type = window.get<platform::DropDown>("cbm_permiso").value();
  const LeaveSearch search{window.get<platform::DatePicker>("dpk_desde").value(),
                           window.get<platform::DatePicker>("dpk_hasta").value(),
                           window.get<platform::CheckBox>("chk_modoEstricto").value(),
                           type >= 1 ? types.at(static_cast<std::size_t>(type - 1)).code : std::string(" "),
                           window.get<platform::TextBox>("txt_operario").value()};
  auto& server = shell::session().OSERVER;
  auto result = server.Query(leave_search_statement(search));
  if (result.NetErr()) {
    // Unlike an empty period, a failure is said: the user must not read it as "no leaves".
    platform::message_box("Error:" + server.Error());
  } else {
    for (; !result.Eof(); result.Skip()) {
      grid.add_row(leave_grid_row(result.GetRow()));
      // Lets the window repaint and answer input while a long result is being added.
      window.process_messages();
    }
    result.Destroy();
  }
  grid.give_focus();
}

void INFORME_PERMISOS(const LeaveReportSetup& setup) {
  // Declared before the window, so it is destroyed after it and the callbacks' references stay
  // valid while the window lives.
  const std::vector<LeaveTypeChoice> types = leave_type_list();
  platform::WindowStyle style;
  style.maximize_box = true;
  Window window("form_permisos", "Informe de Permisos", PixelRect{0, 0, kWindowWidth, kWindowHeight}, style);
  add_search_controls(window, types);
  add_actions(window, types, setup);
  // The first search reads the pickers, drop-down, check box, name box and grid, so it runs only
  // after both helpers have added them.
  BUSCARPERMISOS(window, types);
  window.center();
  window.activate();
}

}  // namespace leaves
