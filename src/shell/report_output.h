// Where a text report goes and what happens to it once written: shown in the viewer and
// deleted, left on a printer port, or kept as a text file that the user is told about. The
// attendance listing and the printouts offer these outputs in one small menu.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/os/system.h"
#include "platform/printing/printer.h"
#include "platform/text/codepage.h"

namespace shell {

enum class ReportOutput { kScreen, kPrinter1, kPrinter2, kTextFile, kWordFile };

inline bool is_printer(ReportOutput output) {
  return output == ReportOutput::kPrinter1 || output == ReportOutput::kPrinter2;
}

struct ReportChoice {
  platform::Oem prompt;
  ReportOutput output;
};

// The three outputs of the printed notices (shift, leave): the screen, LPT1 or a text file.
std::vector<ReportChoice> notice_choices();

// The menu in its box from row 14, columns 72 to 91, one prompt a row from row 15; nothing on
// Esc.
std::optional<ReportOutput> choose_report_output(const std::vector<ReportChoice>& choices);
// " Procesando... " under the menu of `choices` prompts.
void show_processing(std::size_t choices);

// What the output asks of the machine after a file was written.
struct ReportEnvironment {
  // Opening a written file for the user is offered only where this name begins with "WINDOWS XP".
  std::function<std::string()> system_name = [] { return platform::system_name(); };
  // The program that opens a file with the application of its type.
  std::string opener = "xdg-open";
  // A kept text file is opened with `opener` after the user was told of it, without asking and
  // on any system, when the desktop has that program.
  bool open_kept_file = false;
};

// Whether a system of this name opens a written file with the program of its type when asked
// (its name begins with "WINDOWS XP", in any case); elsewhere the file is only left in its folder.
bool offers_to_open_files(std::string_view system_name);

struct ReportDestination {
  ReportOutput output = ReportOutput::kScreen;
  std::string file;  // the report file of the screen, text and word-processor outputs
  // Whether a kept file keeps the printer setup sequence at its start.
  bool file_keeps_setup = false;
};

// Routes the printer to the output: a new report file (or `output_file` for the screen when it
// is given, created new as well: an existing file of that name is refused) or a printer port of
// the settings. Failures are shown; false then.
bool open_report_output(platform::Printer& printer, ReportDestination& destination, const std::string& output_file = {});

// Closes the printer and finishes the output. Without `has_report` (the report failed before
// its first line, and said why) no viewer is shown and no file is left behind.
void finish_report_output(platform::Printer& printer, const ReportDestination& destination, bool has_report,
                          const ReportEnvironment& environment = {});

// A printed notice from start to end: the menu of notice_choices(), " Procesando... ", the output
// opened, `write` (false: the notice could not be made, already told) and the output finished.
// The caller keeps the screen and sets the colours.
void print_notice(const std::function<bool(platform::Printer&)>& write, const ReportEnvironment& environment = {});

}  // namespace shell
