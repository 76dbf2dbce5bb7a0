/*
 * Builds an .xlsx workbook from a Sheet with libxlsxwriter and gives it its final name only once
 * it is complete. write_spreadsheet commits an empty staging file next to the first name from
 * next_name. It has write_workbook fill that file through SheetWriter and set the column widths,
 * then renames it, drawing further names while the wanted one turns out to be taken. A failure at
 * any step erases the staging file. export_sheet calls it, then opens the result or reports in a
 * message box.
 */
#include "platform/window/spreadsheet.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <filesystem>
#include <optional>

#include "platform/os/desktop_opener.h"
#include "platform/os/files.h"
#include "platform/os/files_output.h"
#include "platform/os/system.h"
#include "platform/text/codepage.h"
#include "platform/window/message_box.h"

namespace platform {
namespace {

using namespace literals;

constexpr lxw_row_t kHeadingRow = 3;  // row 4 of the sheet
constexpr lxw_row_t kFirstDataRow = 5;  // row 6
constexpr double kMaxColumnWidth = 255;  // Excel's widest column
constexpr int kNameAttempts = 10;

// A cell's text as the workbook wants it: UTF-8, line ends as LF, at most Excel's length.
std::string cell_text(const std::string& ansi) {
  std::string text;
  // The cap counts bytes before conversion, which are characters in Windows-1252; a CR LF pair
  // adds only one LF, and the UTF-8 result may hold more bytes than the count.
  for (std::size_t i = 0; i < ansi.size() && text.size() < kMaxCellCharacters; ++i) {
    if (ansi[i] == '\r') {
      text += '\n';
      // Skips the LF of a CR LF pair so it does not make a second line break; a lone CR still
      // becomes LF and a lone LF stays as it is.
      if (i + 1 < ansi.size() && ansi[i + 1] == '\n') ++i;
    } else {
      text += ansi[i];
    }
  }
  return ansi_to_utf8(text);
}

// Characters of the longest line of a text (one byte is one character in Windows-1252).
std::size_t longest_line(const std::string& ansi) {
  std::size_t longest = 0, current = 0;
  for (char c : ansi) {
    // Either line-end byte restarts the count, so "ab\r\ncde" gives 3.
    current = c == '\r' || c == '\n' ? 0 : current + 1;
    longest = std::max(longest, current);
  }
  return std::min(longest, kMaxCellCharacters);
}

std::vector<double> fitted_widths(const Sheet& sheet) {
  std::vector<double> widths;
  for (const auto& heading : sheet.headings) widths.push_back(static_cast<double>(longest_line(heading)));
  // Only columns that have a heading get a width; cells past the last heading are still written
  // but keep the default width.
  for (const auto& row : sheet.rows)
    for (std::size_t c = 0; c < row.size() && c < widths.size(); ++c)
      widths[c] = std::max(widths[c], static_cast<double>(longest_line(row[c])));
  // Two spare characters, then Excel's limit: a longest text of 10 gives 12.
  for (double& width : widths) width = std::min(width + 2, kMaxColumnWidth);
  return widths;
}

// A whole number of at most nine digits, as the text says it; nothing for any other text.
std::optional<double> whole_number(const std::string& text) {
  // Only digits pass, so signs, spaces and decimal points stay text; nine digits keep the value
  // below a billion, which a double holds exactly.
  if (text.empty() || text.size() > 9 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  return std::stod(text);
}

// "H...:MM" as days, the unit a spreadsheet keeps time in. A negative one stays text: a
// spreadsheet shows a negative time as "#####".
std::optional<double> duration_days(const std::string& text) {
  const std::size_t colon = text.find(':');
  // Exactly two characters must follow the colon, so "1:5" and "1:055" stay text; an empty hours
  // part fails in whole_number.
  if (colon == std::string::npos || text.size() != colon + 3) return std::nullopt;
  const auto hours = whole_number(text.substr(0, colon));
  const auto minutes = whole_number(text.substr(colon + 1));
  if (!hours || !minutes || *minutes >= 60) return std::nullopt;
  // For "102:30": (102 * 60 + 30) / 1440 = 6150 / 1440, about 4.27 days, which [h]:mm shows again
  // as 102:30.
  return (*hours * 60 + *minutes) / (24 * 60);
}

// Writes one worksheet from a Sheet it borrows; the worksheet and format handles belong to the
// workbook, which frees them when it is closed.
class SheetWriter {
 public:
  SheetWriter(lxw_workbook* workbook, const Sheet& sheet)
      : sheet_(sheet), worksheet_(workbook_add_worksheet(workbook, nullptr)), bold_(workbook_add_format(workbook)),
        duration_(workbook_add_format(workbook)) {}

  Status fill() {
    // The constructor cannot report failure, so null handles from the workbook are caught here
    // before any use.
    if (worksheet_ == nullptr || bold_ == nullptr || duration_ == nullptr)
      return Status::failure("sin memoria para la planilla");
    format_set_bold(bold_);
    format_set_num_format(duration_, "[h]:mm");
    // Stops at the first cell the library refuses and returns that error; write_workbook still
    // closes the workbook afterwards.
    for (std::size_t c = 0; c < sheet_.headings.size(); ++c)
      if (auto written = text(kHeadingRow, c, sheet_.headings[c], bold_); !written) return written;
    for (std::size_t r = 0; r < sheet_.rows.size(); ++r)
      for (std::size_t c = 0; c < sheet_.rows[r].size(); ++c)
        if (auto written = cell(kFirstDataRow + static_cast<lxw_row_t>(r), c, sheet_.rows[r][c]); !written)
          return written;
    return {};
  }

  lxw_worksheet* worksheet() const { return worksheet_; }

 private:
  static Status checked(lxw_error error) { return error == LXW_NO_ERROR ? Status() : Status::failure(lxw_strerror(error)); }

  Status text(lxw_row_t row, std::size_t col, const std::string& ansi, lxw_format* format) {
    return checked(worksheet_write_string(worksheet_, row, static_cast<lxw_col_t>(col), cell_text(ansi).c_str(), format));
  }

  Status number(lxw_row_t row, std::size_t col, double value, lxw_format* format) {
    return checked(worksheet_write_number(worksheet_, row, static_cast<lxw_col_t>(col), value, format));
  }

  Status cell(lxw_row_t row, std::size_t col, const std::string& ansi) {
    // Columns past the end of kinds are text. A number or duration column also falls back to text
    // when the cell does not read as one, e.g. "12a" or "-1:30".
    const CellKind kind = col < sheet_.kinds.size() ? sheet_.kinds[col] : CellKind::kText;
    if (kind == CellKind::kNumber)
      if (const auto value = whole_number(ansi)) return number(row, col, *value, nullptr);
    if (kind == CellKind::kDuration)
      if (const auto value = duration_days(ansi)) return number(row, col, *value, duration_);
    return text(row, col, ansi, nullptr);
  }

  const Sheet& sheet_;
  lxw_worksheet* worksheet_;
  lxw_format* bold_;
  lxw_format* duration_;
};

Status fill_workbook(lxw_workbook* workbook, const Sheet& sheet) {
  SheetWriter writer(workbook, sheet);
  if (auto filled = writer.fill(); !filled) return filled;
  lxw_worksheet* worksheet = writer.worksheet();
  const std::vector<double> widths = fitted_widths(sheet);
  for (std::size_t c = 0; c < widths.size(); ++c)
    worksheet_set_column(worksheet, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c), widths[c], nullptr);
  return {};
}

// The workbook into `staging` (a file made for it); its temporary files go beside it.
Status write_workbook(const std::string& staging, const Sheet& sheet) {
  const std::string disk = disk_path(staging);
  std::string folder = std::filesystem::path(disk).parent_path().string();
  // A bare file name has an empty parent path, so the current folder is used instead.
  if (folder.empty()) folder = ".";
  lxw_workbook_options options{};
  // tmpdir points into folder's buffer, which stays in scope until the workbook is closed below.
  options.tmpdir = folder.data();
  lxw_workbook* workbook = workbook_new_opt(disk.c_str(), &options);
  if (workbook == nullptr) return Status::failure("No se puede crear la planilla \"" + staging + "\"");
  Status filled = fill_workbook(workbook, sheet);
  const lxw_error closed = workbook_close(workbook);  // writes the file and frees the workbook
  // A fill error wins over a close error, so the first failure is the one reported; the close
  // still runs so the workbook is freed.
  if (filled && closed != LXW_NO_ERROR)
    filled = Status::failure("No se puede escribir la planilla \"" + staging + "\": " + lxw_strerror(closed));
  return filled;
}

// Gives the finished workbook its name, or the next free one when another program took it meanwhile.
Result<std::string> take_name(const std::string& staging, std::string name, const std::function<std::string()>& next_name) {
  Status renamed;
  // The first try uses the name given, and each later one draws a fresh name from next_name, for
  // ten tries in all.
  for (int attempt = 0; attempt < kNameAttempts; ++attempt, name = next_name()) {
    renamed = rename_file(staging, name);
    if (renamed) return name;
    if (!exists(name)) break;  // not a name taken meanwhile: a real failure
  }
  // Gives the last rename failure: the real error, or after ten taken names the error of the
  // tenth.
  return Result<std::string>(renamed);
}

}  // namespace

Result<std::string> write_spreadsheet(const Sheet& sheet, const std::function<std::string()>& next_name) {
  const std::string name = next_name();
  // The staging file sits beside the wanted name with ".parcial" added, so the final rename stays
  // within one folder.
  auto staging_file = OutputFile::create_new(name + ".parcial");
  if (!staging_file) return Result<std::string>(staging_file.status());
  const std::string staging = staging_file.value().path();
  Status written = staging_file.value().commit();  // empty for now: it only holds the name
  if (written) written = write_workbook(staging, sheet);
  // A failed fill removes the partial workbook, so nothing is left under either name.
  if (!written) {
    (void)erase_file(staging);
    return Result<std::string>(written);
  }
  auto named = take_name(staging, name, next_name);
  if (!named) (void)erase_file(staging);
  return named;
}

void export_sheet(const Sheet& sheet, const SpreadsheetSetup& setup) {
  auto written = write_spreadsheet(sheet, setup.next_name);
  // message_box returns nothing, so returning its call ends the export right after the message.
  if (!written) return message_box("No se pudo crear la planilla: " + written.error());
  // The message gives the absolute path so the user can find the file whatever the current folder
  // is.
  const std::string path = absolute_path(written.value());
  const std::string where = std::string("La planilla quedó en el archivo "_ansi) + path;
  if (!desktop_opener_available(setup.opener))
    return message_box(std::string("No hay un programa para abrir planillas. "_ansi) + where);
  // When the opener fails, its error comes first, followed by where the file is.
  if (auto opened = open_with_associated_program(path, setup.opener); !opened)
    message_box(opened.error() + ". " + where);
}

}  // namespace platform
