/*
 * Opens the payroll totals window: a period defaulting to the previous month, a section drop-down,
 * a Search button, a Planilla export button and a grid. Search reads the controls into a
 * ListingRequest and runs `payroll_totals`, then fills both the grid and `view.shown`. The export
 * and the corrections window read `view.shown`, so they always show the last successful search. A
 * failed or refused search leaves them empty. The button and grid callbacks capture the local
 * `window` and `view` of `open_totals_window` by reference, so these must outlive every callback.
 */
#include "attendance/totals/totals_window.h"

#include <vector>

#include "attendance/totals/payroll_totals.h"
#include "attendance/totals/totals_table.h"
#include "platform/base/clock.h"
#include "platform/text/codepage.h"
#include "platform/window/buttons.h"
#include "platform/window/date_picker.h"
#include "platform/window/drop_down.h"
#include "platform/window/grid.h"
#include "platform/window/message_box.h"
#include "platform/window/static_controls.h"
#include "platform/window/window.h"
#include "shell/file_names.h"
#include "shell/session.h"
#include "shell/user_sections.h"

namespace attendance {
namespace {

using platform::PixelRect;
using platform::Rgb;
using platform::Window;
using namespace platform::literals;

constexpr int kWindowWidth = 1000;
constexpr int kWindowHeight = 600;

// The grid shows the columns a clerk checks first; the spreadsheet holds every one.
const std::vector<std::pair<const char*, int>> kGridColumns = {
    {"RUT", 90},       {"Nombre", 250},  {"Presencia", 70}, {"Trabajo", 70}, {"Atrasos", 70},
    {"H.Extra", 70},   {"Horario", 50},  {"Trab.", 50},     {"Aus.", 40},    {"Fer.", 40},
    {"Perm.", 50},     {"Corr.", 50},
};

struct TotalsView {
  std::vector<shell::Section> sections;  // after "TODOS" in the drop-down
  std::vector<EmployeeTotals> shown;     // the grid's rows, in order
  TotalsWindowSetup setup;
};

// The whole previous month: the period payroll is made for.
platform::Date first_of_previous_month(platform::Date today) {
  // Example: today 2019-07-15 gives 2019-07-01 − 1 = 2019-06-30, hence 2019-06-01; in January this
  // steps back into December of the year before.
  const platform::Date last = platform::Date::ymd(today.year(), today.month(), 1) - 1;
  return platform::Date::ymd(last.year(), last.month(), 1);
}

platform::Date last_of_month(platform::Date day) {
  const platform::Date next = day.month() == 12 ? platform::Date::ymd(day.year() + 1, 1, 1)
                                                : platform::Date::ymd(day.year(), day.month() + 1, 1);
  return next - 1;
}

platform::Grid::Row grid_row(const EmployeeTotals& t) {
  const DayCounts& d = t.days;
  platform::Grid::Row row = {t.employee.rut, t.name};
  row.insert(row.end(), t.sums.begin(), t.sums.end());
  // Paid and unpaid leave are shown as one column; the sheet keeps them apart.
  for (int count : {d.scheduled, d.worked, d.absent, d.holidays, d.paid_leave + d.unpaid_leave,
                    static_cast<int>(t.corrections.size())})
    row.push_back(std::to_string(count));
  return row;
}

std::string chosen_section(const Window& window, const TotalsView& view) {
  const int item = window.get<platform::DropDown>("cbm_seccion").value();
  if (item < 2 || static_cast<std::size_t>(item - 1) > view.sections.size()) return "";
  return std::to_string(view.sections[static_cast<std::size_t>(item - 2)].code);
}

void search(Window& window, TotalsView& view) {
  auto& grid = window.get<platform::Grid>("grd_totales");
  // Cleared before the dates are checked, so a rejected search also empties the grid and what
  // Planilla exports.
  grid.remove_all_rows();
  view.shown.clear();
  ListingRequest request;
  request.from = window.get<platform::DatePicker>("dpk_desde").value();
  request.to = window.get<platform::DatePicker>("dpk_hasta").value();
  request.user = shell::session().COD_USUARIO;
  request.section = chosen_section(window, view);
  if (request.to < request.from) return platform::message_box("La fecha final es anterior a la inicial");
  std::string first_error;
  // Only the first error is kept for the message; later ones are often consequences of it.
  const auto all = payroll_totals(request, shell::session().OSERVER, [&first_error](const std::string& error) {
    if (first_error.empty()) first_error = error;
  });
  // Totals that missed a day must not pass for whole ones: a failure shows nothing but itself.
  if (!all) return platform::message_box("Error:" + first_error);
  view.shown = *all;
  for (const EmployeeTotals& t : view.shown) grid.add_row(grid_row(t));
  grid.give_focus();
}

// The days of the selected employee that need a correction, in a window of their own.
void show_corrections(const Window& window, const TotalsView& view) {
  const int selected = window.get<platform::Grid>("grd_totales").selected_row();
  // Grid rows are numbered from 1; with no selection or a stale row, nothing opens.
  if (selected < 1 || static_cast<std::size_t>(selected) > view.shown.size()) return;
  const EmployeeTotals& t = view.shown[static_cast<std::size_t>(selected - 1)];
  if (t.corrections.empty()) return platform::message_box(t.name + std::string(": sin días por corregir en el periodo"_ansi));
  Window days("form_correcciones", std::string("Días por corregir: "_ansi) + t.name, PixelRect{0, 0, 600, 400});
  auto& grid = days.add<platform::Grid>("grd_correcciones", PixelRect{10, 10, 565, 350},
                                        std::vector<std::string>{"Fecha", "Motivo"}, std::vector<int>{120, 430});
  for (const CorrectionDay& c : t.corrections) grid.add_row({c.day.dmy(), c.reason});
  days.center();
  days.activate();
}

void add_controls(Window& window, TotalsView& view) {
  const platform::Date from = first_of_previous_month(platform::clock().today());
  window.add<platform::GroupBox>("frm_parametros", PixelRect{10, 5, window.width() - 25, 90});
  window.add<platform::Label>("lbl_desde", 20, 25, "Desde");
  window.add<platform::DatePicker>("dpk_desde", PixelRect{65, 25, 95, 24}, from);
  window.add<platform::Label>("lbl_hasta", 20, 60, "Hasta");
  window.add<platform::DatePicker>("dpk_hasta", PixelRect{65, 60, 95, 24}, last_of_month(from));
  window.add<platform::Label>("lbl_seccion", 190, 25, std::string("Sección"_ansi));
  std::vector<std::string> names = {"TODOS"};
  for (const shell::Section& section : view.sections) names.push_back(section.name);
  window.add<platform::DropDown>("cbm_seccion", 260, 25, 250, 500, names, 1, Rgb{232, 223, 191});

  auto export_all = [&view] {
    // The file name is made at each export, from the session's CARPETA_TEMP at that moment, and
    // the setup's opener is handed on with it.
    platform::export_sheet(totals_sheet(view.shown),
                           {[folder = shell::session().CARPETA_TEMP] { return shell::NOMARCH2("xlsx", folder); },
                            view.setup.opener});
  };
  window.add<platform::Button>("btn_buscar", 540, 35, 100, "Buscar", [&window, &view] { search(window, view); });
  window.add<platform::Button>("btn_planilla", 670, 35, 100, "Planilla", export_all);

  std::vector<std::string> headings;
  std::vector<int> widths;
  for (const auto& [heading, width] : kGridColumns) {
    headings.push_back(heading);
    widths.push_back(width);
  }
  window.add<platform::Grid>("grd_totales", PixelRect{10, 105, window.width() - 25, window.height() - 140}, headings,
                             widths, Rgb{222, 240, 222}, [&window, &view] { show_corrections(window, view); });
}

}  // namespace

void open_totals_window(const TotalsWindowSetup& setup) {
  auto& s = shell::session();
  auto sections = shell::visible_sections(s.OSERVER, s.COD_USUARIO);
  // Without the visible sections the window is not opened at all.
  if (!sections) return platform::message_box("Error:" + sections.error());
  TotalsView view{sections.value(), {}, setup};
  Window window("form_totales", "Totales del periodo", PixelRect{0, 0, kWindowWidth, kWindowHeight});
  add_controls(window, view);
  window.center();
  window.activate();
}

}  // namespace attendance
