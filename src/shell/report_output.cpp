/*
 * Carries a report's output through three stages. choose_report_output shows the menu and maps the
 * chosen row back to its ReportOutput. open_report_output points a Printer at a printer port or at
 * a new report file, and records that file in the ReportDestination. finish_report_output closes
 * the printer, then views, keeps or erases the file. print_notice runs these stages in order for
 * one notice, passing the write callback's result on as has_report, so the destination that open
 * filled in must be the one handed to finish.
 */
#include "shell/report_output.h"

#include "platform/widgets/alert.h"
#include "platform/text/ascii_case.h"
#include "platform/os/desktop_opener.h"
#include "platform/os/files.h"
#include "platform/os/files_output.h"
#include "platform/widgets/text_viewer.h"
#include "platform/console/console.h"
#include "platform/printing/report_text.h"
#include "platform/widgets/menu.h"
#include "shell/dialogs.h"
#include "shell/file_names.h"
#include "shell/session.h"

namespace shell {

using namespace platform::literals;

namespace {

void show_failure(std::string_view what, const std::string& why) {
  // The caption and the reason go to a single alert, joined by ';'.
  platform::alert(platform::to_oem(std::string(what) + ";" + why));
}

void view_report(const std::string& file) {
  auto content = platform::read_file(file);
  // Returning the void call ends the function once the failure has been shown.
  if (!content) return show_failure("No se puede mostrar el listado", content.error());
  MSG("[\x18][\x19]    [Escape]Salir");
  platform::view_text(0, 0, 34, 99, platform::Oem::raw(platform::screen_text_report(content.value())),
                      platform::ViewMode::kReadOnly);
}

void open_file(const std::string& path, const ReportEnvironment& environment) {
  if (auto opened = platform::open_with_associated_program(path, environment.opener); !opened)
    show_failure("No se puede abrir el archivo", opened.error());
}

void offer_to_open(const std::string& path, const ReportEnvironment& environment) {
  // With open_kept_file, the file opens without asking on any system where the opener exists.
  // Otherwise it opens only on a system that passes offers_to_open_files, and only after the user
  // confirms.
  if (environment.open_kept_file) {
    if (platform::desktop_opener_available(environment.opener)) open_file(path, environment);
    return;
  }
  if (!offers_to_open_files(environment.system_name())) return;
  if (!CONFIRMA("Desea abrir el archivo automáticamente"_ansi)) return;
  open_file(path, environment);
}

// The kept file as the user reads it: without the printer's codes, its rules plain.
platform::Status prepare_text_file(const ReportDestination& destination) {
  const std::string& file = destination.file;
  auto content = platform::read_file(file);
  if (!content) return content.status();
  const std::string& bytes = content.value();
  // The file is overwritten in place. A file that keeps the setup only has its rules made plain,
  // while otherwise plain_text_report also removes the printer's codes.
  return platform::write_file(
      file, destination.file_keeps_setup ? platform::with_plain_rules(bytes) : platform::plain_text_report(bytes));
}

void tell_kept(const std::string& file, const ReportEnvironment& environment) {
  const std::string path = platform::absolute_path(file);
  platform::alert(platform::to_oem("Se ha creado el archivo;" + path));
  offer_to_open(path, environment);
}

}  // namespace

bool offers_to_open_files(std::string_view system_name) {
  // This is a case-insensitive prefix test: "Windows XP Professional" matches and "Windows 10"
  // does not.
  return platform::ascii_upper(system_name).starts_with("WINDOWS XP");
}

std::vector<ReportChoice> notice_choices() {
  return {{" Ver por pantalla "_oem, ReportOutput::kScreen},
          {" Imprimir en LPT1 "_oem, ReportOutput::kPrinter1},
          {" Crear archivo TXT"_oem, ReportOutput::kTextFile}};
}

std::optional<ReportOutput> choose_report_output(const std::vector<ReportChoice>& choices) {
  constexpr int kTop = 14;
  // The box has one border row above and one below the prompts: three choices give rows 14 to 18.
  BOX(kTop, 72, kTop + static_cast<int>(choices.size()) + 1, 91);
  std::vector<platform::MenuPrompt> prompts;
  for (const ReportChoice& choice : choices)
    prompts.push_back({kTop + 1 + static_cast<int>(prompts.size()), 73, choice.prompt});
  // The result is the 1-based position, or 0 on Esc; for example, 2 maps to choices[1].
  const int chosen = platform::light_bar_menu(prompts, 1);
  if (chosen == 0) return std::nullopt;
  return choices[static_cast<std::size_t>(chosen - 1)].output;
}

void show_processing(std::size_t choices) {
  auto& con = platform::console();
  // The text goes two rows below the last prompt: with three choices it lands on row 19, just
  // under the box's bottom at row 18.
  con.say(14 + static_cast<int>(choices) + 2, 80, " Procesando... "_oem, "+gr/r"_color);
  con.flush();
}

bool open_report_output(platform::Printer& printer, ReportDestination& destination, const std::string& output_file) {
  const std::string& folder = session().CARPETA_TEMP;
  platform::Status opened;
  switch (destination.output) {
    case ReportOutput::kPrinter1:
    case ReportOutput::kPrinter2: {
      // Only the two printer outputs reach this case, so anything that is not kPrinter1 is LPT2.
      const std::string port = destination.output == ReportOutput::kPrinter1 ? "LPT1" : "LPT2";
      opened = printer.open_port(port, session().settings.printer_ports);
      if (!opened) show_failure("No se puede imprimir en " + port, opened.error());
      // Printer outputs return here, which leaves the shared message after the switch for file
      // outputs only.
      return opened.ok();
    }
    case ReportOutput::kScreen:
    case ReportOutput::kTextFile:
    case ReportOutput::kWordFile: {
      // The screen's file is erased after viewing, so it must be one the listing made: a file
      // the caller names is created new like the others, never an existing one reused.
      const std::string extension = destination.output == ReportOutput::kWordFile ? "doc" : "txt";
      // Only the screen output with a given name uses output_file. Every other file output gets a
      // new file from create_report_file, with extension "doc" or "txt", in the session's temp
      // folder.
      auto file = destination.output == ReportOutput::kScreen && !output_file.empty()
                      ? platform::OutputFile::create_new(output_file)
                      : create_report_file(extension, folder);
      // The path is taken before the OutputFile is moved into the printer, because
      // finish_report_output needs it later.
      if (file) destination.file = file.value().path();
      // A failed creation's status becomes `opened`, so one message covers both a failed creation
      // and a failed opening.
      opened = file ? printer.open_file(std::move(file).value()) : file.status();
      break;
    }
  }
  if (!opened) show_failure("No se puede crear el archivo del listado", opened.error());
  return opened.ok();
}

void finish_report_output(platform::Printer& printer, const ReportDestination& destination, bool has_report,
                           const ReportEnvironment& environment) {
  // The printer is closed first, so the file is complete before it is viewed, prepared or erased.
  const platform::Status closed = printer.close();
  if (is_printer(destination.output)) {
    if (!closed) show_failure("El listado no se pudo completar", closed.error());
    return;
  }
  // A report file the user cannot trust (cut short by a full disk, say), or that of a listing
  // that failed before its first line, is not left behind. It is gone before the user is told
  // why, so that no file stays whatever becomes of the program while the message is up.
  std::string failure = closed ? "" : "El listado no se pudo completar";
  platform::Status why = closed;
  // When the file closed and has a report, the screen output is viewed and then erased, and a text
  // file is prepared and kept, returning before the erase. A failed preparation sets failure and
  // falls through to the erase.
  if (closed && has_report) {
    if (destination.output == ReportOutput::kScreen) {
      view_report(destination.file);
    } else {
      why = prepare_text_file(destination);
      if (why) return tell_kept(destination.file, environment);
      failure = "No se pudo preparar el archivo del listado";
    }
  }
  // This is reached by a viewed screen file, a failed close, a failed preparation or a listing
  // without a report.
  const platform::Status erased = platform::erase_file(destination.file);
  // why.error() is read only when failure is set, which happens only when the close or the
  // preparation failed.
  if (!failure.empty()) show_failure(failure, why.error());
  if (!erased) show_failure("No se puede borrar el archivo del listado", erased.error());
}

void print_notice(const std::function<bool(platform::Printer&)>& write, const ReportEnvironment& environment) {
  const std::vector<ReportChoice> choices = notice_choices();
  const auto output = choose_report_output(choices);
  if (!output) return;
  show_processing(choices.size());
  // The file is filled in by open_report_output, and a notice's kept file does not keep the
  // printer setup.
  ReportDestination destination{*output, {}, false};
  platform::Printer printer;
  // open_report_output has already shown why it failed.
  if (!open_report_output(printer, destination)) return;
  const bool written = write(printer);
  // This runs even when write returned false, so that the unfinished file is erased.
  finish_report_output(printer, destination, written, environment);
}

}  // namespace shell
