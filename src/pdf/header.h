// Header templates: drawing calls recorded once and repeated at the top of every page.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "pdf/report.h"

namespace pdf {

// Recording on or off: while on, the drawing routines record header items instead of drawing.
void PDFEDITONHEADER(AREPORT& report);
void PDFEDITOFFHEADER(AREPORT& report);

// Records a call of routine `kind`. An item of the same name (any case) gets the new
// arguments and keeps its place and enabled flag; otherwise a new enabled item is appended.
// An empty name becomes the kind and the next free number for it (PDFATSAY1, PDFATSAY2...).
// Returns the item's name.
std::string PDFHEADER(AREPORT& report, std::string_view kind, std::string_view name,
                      Values arguments);

// Unknown names do nothing.
void PDFENABLEHEADER(AREPORT& report, std::string_view name);
void PDFDISABLEHEADER(AREPORT& report, std::string_view name);
// Items left, or -1 when the name is unknown.
int PDFDELETEHEADER(AREPORT& report, std::string_view name);
void PDFCLOSEHEADER(AREPORT& report);

// Replaces the list with the one in a template file; a file that cannot be read or does not
// hold a list gives an empty list. An empty name just empties the list.
void PDFOPENHEADER(AREPORT& report, const std::filesystem::path& file);
// Writes the list to a template file (write failures are not reported).
void PDFSAVEHEADER(AREPORT& report, const std::filesystem::path& file);

// Draws the enabled items (every new page does).
void PDFDRAWHEADER(AREPORT& report);

// Sets the top margin (rows), side margin (mm) and last row (default: the page's), then
// keeps body text clear of the enabled items: the top margin grows past items in the upper
// half of the page and the last row shrinks above those in the lower half.
void PDFMARGINS(AREPORT& report, double top_margin = 1, double side_margin = 10,
                std::optional<double> last_row = {});

// Records a sample title block for a page of that size, orientation and lines per inch
// (defaults: the current ones) and `columns` report columns, and saves the list to `file`.
void PDFCREATEHEADER(AREPORT& report, const std::filesystem::path& file,
                     std::optional<std::string> page_size = {},
                     std::optional<std::string> orientation = {},
                     std::optional<double> lines_per_inch = {}, double columns = 200);

// "HH:MM:SS" as "HH:MMam" / "HH:MMpm" on a 12-hour clock: morning hours keep two digits,
// afternoon hours are blank-padded ("14:35:20" gives " 2:35pm"). Malformed times give "".
std::string TIMEASAMPM(std::string_view time);

}  // namespace pdf
