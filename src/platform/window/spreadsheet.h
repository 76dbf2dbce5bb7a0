// The grid's export: an .xlsx workbook with the column headings in bold on row 4 and the rows
// from row 6, the columns as wide as their contents, written into the report folder and opened
// with the desktop's program for it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/base/system_result.h"

namespace platform {

// How a column's texts go into the workbook: as text, or as numbers a spreadsheet adds up.
enum class CellKind {
  kText,
  kNumber,    // a whole number, "12"
  kDuration,  // hours and minutes, "102:30", shown as [h]:mm
};

// Texts are Windows-1252; the workbook holds them as UTF-8.
struct Sheet {
  std::vector<std::string> headings;
  std::vector<std::vector<std::string>> rows;
  // By column; a column not given, or a cell that does not read as its kind, is text.
  std::vector<CellKind> kinds = {};
};

struct SpreadsheetSetup {
  // A name for a new file in the report folder that no file has yet ("temp/4504512.xlsx").
  std::function<std::string()> next_name;
  // The desktop's program that opens a file with the application of its type.
  std::string opener = "xdg-open";
};

// Excel keeps at most this many characters in a cell; longer texts are cut there.
constexpr std::size_t kMaxCellCharacters = 32767;

// Writes the sheet under a new name of `next_name` and returns that name. The workbook is made
// under a name of its own beside it and takes the new name only once complete, so a failure (a
// folder that cannot be written, a full disk) leaves no file under the new name.
Result<std::string> write_spreadsheet(const Sheet& sheet, const std::function<std::string()>& next_name);

// Writes the sheet and opens it with the desktop's program; without one, or when it fails, an
// information box says where the file is. A sheet that cannot be written is told in one too.
void export_sheet(const Sheet& sheet, const SpreadsheetSetup& setup);

}  // namespace platform
