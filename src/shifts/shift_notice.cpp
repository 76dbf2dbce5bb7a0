/*
 * Prints a shift-assignment notice twice on one page. PRINT_TURNO asks for the output, then
 * notice_of builds the notice from the list's current row, the shift read by its code, the
 * employee's and company's names and today's date. Only then is the printer opened, with the setup
 * kept. write_shift_notice has NoticePrinter lay out the first copy from row 0 with the printer
 * setup, and the second copy below the first one's last row. Each copy has a header, a rule-framed
 * table of seven weekday rows, and a signature line as long as the trimmed employee name.
 */
#include "shifts/shift_notice.h"

#include <array>

#include "attendance/listing/company_name.h"
#include "platform/base/clock.h"
#include "platform/console/console.h"
#include "platform/console/screen_keeper.h"
#include "platform/printing/report_text.h"
#include "shell/dialogs.h"
#include "shell/queries.h"
#include "shell/report_output.h"
#include "shell/session.h"

namespace shifts {

using platform::Oem;
using namespace platform::literals;

namespace {

constexpr int kRuleWidth = 96;
constexpr int kDateColumn = 79;
// Rows top to top+9 hold the header and the table's heading, so Monday prints at top+10 and Sunday
// at top+16.
constexpr int kFirstDayRow = 10;
constexpr int kSignatureColumn = 40;
// The signature stands five rows under Sunday; the second copy ten rows under the first's name.
constexpr int kSignatureGap = 5;
constexpr int kCopyGap = 10;
// Every label has the same width and ends in '<', which yes_no and ">:" close, as in "Lunes
// <Si>:".
constexpr std::array<const char*, kWeekdays> kDayLabels = {"Lunes     <", "Martes    <", "Miercoles <", "Jueves    <",
                                                           "Viernes   <", "Sabado    <", "Domingo   <"};

// Keeps references only, so the printer and the notice must outlive it; every write goes through
// put at absolute printer rows.
class NoticePrinter {
 public:
  NoticePrinter(platform::Printer& printer, const ShiftNotice& notice) : printer_(printer), notice_(notice) {}

  // One copy from `top`; the first one carries the printer setup. Returns the copy's last row.
  int copy(int top, bool with_setup) {
    // The setup goes in front of the title on row `top`, column 0, so it comes before anything
    // else on the page; later copies put empty text there.
    const std::string setup = with_setup ? std::string(platform::kPrinterSetup) : std::string();
    put(top, 0, Oem::raw(setup) + "Asignación de turno"_oem);
    put(top, kDateColumn, "Fecha: "_oem + platform::to_oem(notice_.today.dmy()));
    put(top + 1, 0, rule(kRuleWidth));
    put(top + 2, 0, "Empresa : "_oem + platform::to_oem(notice_.company));
    put(top + 3, 0, "Empleado: "_oem + platform::to_oem(notice_.rut) + " "_oem + notice_.name);
    put(top + 5, 0, platform::to_oem("Periodo: " + notice_.start.dmy() + " - " + notice_.end.dmy()));
    put(top + 6, 0, "Turno  : "_oem + notice_.code + " "_oem + notice_.description);
    put(top + 7, 0, rule(kRuleWidth));
    put(top + 8, 0, "Día laborable    Entrada  Sal.Colación  Ent.Colación   Salida   Marca Colación"_oem);
    put(top + 9, 0, rule(kRuleWidth));
    for (int day = 0; day < kWeekdays; ++day) weekday(top + kFirstDayRow + day, day);
    // With top 0: weekday rows 10 to 16, the rule at 16 + 5 = 21, the name at 22, and 22 is
    // returned. The second copy then starts at 32, and its name is at 54.
    const int signature = top + kFirstDayRow + kWeekdays - 1 + kSignatureGap;
    const Oem name = notice_.name.trimmed();
    // The rule is as long as the trimmed name, so padding in the stored name does not lengthen the
    // line.
    put(signature, kSignatureColumn, rule(name.size()));
    put(signature + 1, kSignatureColumn, name);
    return signature + 1;
  }

 private:
  static Oem rule(std::size_t width) { return Oem::raw(platform::printed_rule(width)); }
  static Oem yes_no(bool flag) { return flag ? "Si"_oem : "No"_oem; }

  void weekday(int row, int day) {
    // Without a shift the values are given explicitly: ShiftDay's defaults would read as worked at
    // 00:00 with lunch punched.
    const ShiftDay d = notice_.shift ? notice_.shift->days[day] : ShiftDay{false, "", "", "", "", false, false};
    put(row, 0, platform::to_oem(kDayLabels[day]) + yes_no(d.worked) + ">:"_oem);
    put(row, 19, platform::to_oem(d.entry));
    put(row, 33, platform::to_oem(d.lunch_out));
    put(row, 47, platform::to_oem(d.lunch_in));
    put(row, 56, platform::to_oem(d.exit));
    put(row, 65, "<"_oem + yes_no(d.lunch_punched) + ">"_oem);
  }

  // A refused write is told when the printer is closed.
  void put(int row, int col, const Oem& text) { (void)printer_.write_at(row, col, text); }

  platform::Printer& printer_;
  const ShiftNotice& notice_;
};

// The notice of the list's current row; nothing when its timetable cannot be read (told).
std::optional<ShiftNotice> notice_of(const std::string& rut, const platform::ScratchTable& list) {
  auto& server = shell::session().OSERVER;
  // The code is converted to ANSI for the query, while the notice keeps the list's OEM text.
  const std::string code = platform::to_ansi(list.text("CODI_TURNO"));
  // A failed statement is reported through alert_errors and gives no notice; an empty result still
  // gives one.
  const auto shifts = read_shift(server, shell::alert_errors(), code);
  if (!shifts) return std::nullopt;
  ShiftNotice notice{rut,
                     shell::NOMBRE_EMPLEADO(rut),
                     attendance::NOMBRE_EMPRESA(server, rut),
                     list.date("F_INICIO"),
                     list.date("F_FIN"),
                     platform::clock().today(),
                     list.text("CODI_TURNO"),
                     list.text("DESCRIP"),
                     std::nullopt};
  // Only the first row is used; with no rows `shift` stays empty.
  if (!shifts->empty()) notice.shift = shifts->front();
  return notice;
}

}  // namespace

void write_shift_notice(platform::Printer& printer, const ShiftNotice& notice) {
  NoticePrinter out(printer, notice);
  // The first copy starts at row 0 and carries the setup; the second copy starts kCopyGap rows
  // after the first copy's last row.
  const int first_end = out.copy(0, true);
  out.copy(first_end + kCopyGap, false);
}

void PRINT_TURNO(const std::string& rut, const platform::ScratchTable& list) {
  // Held for the whole function, across each of its early returns.
  platform::ScreenKeeper keeper;
  platform::console().set_colors("+w/n,+w/r");
  const std::vector<shell::ReportChoice> choices = shell::notice_choices();
  const auto output = shell::choose_report_output(choices);
  // With no output chosen, nothing is read or printed.
  if (!output) return;
  shell::show_processing(choices.size());
  const auto notice = notice_of(rut, list);
  if (!notice) return;
  platform::Printer printer;
  // The text file is meant for the printer later: it keeps the printer setup.
  shell::ReportDestination destination{*output, {}, true};
  // When the output cannot be opened, nothing is written and finish_report_output is not called.
  if (!shell::open_report_output(printer, destination)) return;
  write_shift_notice(printer, *notice);
  shell::finish_report_output(printer, destination, true);
}

}  // namespace shifts
