// The lists of coded definitions (shift timetables, leave types): a code of four characters and
// a description, ordered by description, searched as the employee browser searches, with Ins to
// add one, Ctrl+Enter to change (or, without the configuration right, to see) the one under the
// bar, and, opened from a code field with F1, Left to put the code into that field. Each list
// gives only its table, its texts and its editor.
#pragma once

#include <functional>
#include <string>

#include "db/sql.h"
#include "platform/scratch/scratch_table.h"
#include "platform/text/codepage.h"
#include "shell/error_report.h"

namespace shell {

// Width of the code and of the description of every coded definition.
inline constexpr std::size_t kCodeWidth = 4;
inline constexpr std::size_t kDescriptionWidth = 40;

struct CodeList {
  std::string alias;           // of the scratch table
  std::string open_failure;    // shown (Windows-1252) before the program ends, when the table cannot be made
  db::Ident table;             // the definitions' table and its two columns
  db::Ident code_column;
  db::Ident description_column;
  db::Sql first_rows;          // the statement that fills the list on opening
  // Edits the definition of `code` (blank: a new one) and, when it stored, puts it into the
  // list's table (put_code_row). kStale when another user changed or removed it meanwhile: the
  // list is read again.
  std::function<Change(const platform::Oem& code, bool editable, platform::ScratchTable& list)> edit;
};

// Runs the list; `selecting` when it was opened from a code field.
void run_code_list(const CodeList& list, bool selecting);

// The code and the description into the list's current row, or a new row when `is_new`.
platform::Status put_code_row(platform::ScratchTable& list, const platform::Oem& code, const platform::Oem& description,
                              bool is_new);

// The prompt for the code of a new definition, in the caller's colours: accepted only with four
// characters and no blank at either end, and when `exists` (which tells the user why) says no.
// Four blanks when abandoned with Esc.
platform::Oem ask_new_code(const std::function<bool(const platform::Oem& code)>& exists);

}  // namespace shell
