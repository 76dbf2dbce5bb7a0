/*
 * Keeps header templates as an ordered list of named items in the report record, each a routine
 * kind with its saved arguments. While recording is on, drawing routines hand their calls to
 * PDFHEADER, which stores or replaces an item under its upper-cased name. PDFDRAWHEADER later
 * replays the enabled items in list order with recording off, then restores the font. Toggling
 * recording and enabling, disabling or deleting items mark the margins stale, so the next draw
 * recomputes them.
 */
#include "pdf/header.h"

#include <algorithm>
#include <charconv>

#include "pdf/box.h"
#include "platform/base/clock_time.h"
#include "pdf/image.h"
#include "pdf/page_setup.h"
#include "pdf/text.h"
#include "pdf/units.h"

namespace pdf {

namespace {

std::vector<HeaderItem>::iterator find_item(AREPORT& report, std::string_view name) {
  // Stored names are upper-case, so this lookup ignores case.
  std::string wanted = upper(name);
  return std::find_if(report.headers.begin(), report.headers.end(),
                      [&](const HeaderItem& item) { return item.name == wanted; });
}

// One more than the highest number already used after `kind` in item names.
int next_free_number(const AREPORT& report, const std::string& kind) {
  int highest = 0;
  for (const auto& item : report.headers) {
    // Only names made of the kind followed by digits count. With PDFATSAY1, PDFATSAY3 and
    // PDFATSAYX present, the next free number is 4.
    if (!item.name.starts_with(kind) || item.name.size() == kind.size()) continue;
    std::string_view digits = std::string_view(item.name).substr(kind.size());
    int number = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (ec == std::errc() && end == digits.data() + digits.size()) highest = std::max(highest, number);
  }
  return highest + 1;
}

void set_enabled(AREPORT& report, std::string_view name, bool enabled) {
  auto item = find_item(report, name);
  if (item == report.headers.end()) return;
  item->enabled = enabled;
  // Enabling or disabling changes what occupies the page, so the margins must be worked out again.
  report.margins_stale = true;
}

void draw_text_item(AREPORT& report, const HeaderItem& item) {
  const Values& a = item.arguments;
  std::string text = text_at(a, 0);
  std::optional<double> row = number_at(a, 1);
  std::optional<double> column = number_at(a, 2);
  // The arguments are in text-routine order: text, row, column, units (default R), then the exact
  // flag.
  std::string units = text_at(a, 3, "R");
  bool exact = logical_at(a, 4, false);
  // Kinds other than these three draw nothing.
  if (item.kind == "PDFATSAY") PDFATSAY(report, text, row, column, units, exact, item.name);
  if (item.kind == "PDFCENTER") PDFCENTER(report, text, row, column, units, exact, item.name);
  if (item.kind == "PDFRJUST") PDFRJUST(report, text, row, column, units, exact, item.name);
}

void draw_item(AREPORT& report, const HeaderItem& item) {
  const Values& a = item.arguments;
  if (item.kind == "PDFBOX") {
    // Missing arguments fall back to these defaults. The item's name is passed on, but recording
    // is off during replay, so each call draws.
    PDFBOX(report, number_at(a, 0, 0), number_at(a, 1, 0), number_at(a, 2, 0),
           number_at(a, 3, 0), number_at(a, 4, 0), number_at(a, 5, 0), text_at(a, 6, "M"),
           text_at(a, 7), item.name);
  } else if (item.kind == "PDFSETFONT") {
    PDFSETFONT(report, text_at(a, 0, "Times"), clamp_to_int(number_at(a, 1, 0)),
               number_at(a, 2, 10), item.name);
  } else if (item.kind == "PDFIMAGE") {
    PDFIMAGE(report, text_at(a, 0), number_at(a, 1), number_at(a, 2, 0), text_at(a, 3, "R"),
             number_at(a, 4, 0), number_at(a, 5, 0), item.name);
  } else {
    draw_text_item(report, item);
  }
}

}  // namespace

void PDFEDITONHEADER(AREPORT& report) {
  report.header_editing = true;
  report.margins_stale = true;
}

void PDFEDITOFFHEADER(AREPORT& report) {
  report.header_editing = false;
  report.margins_stale = true;
}

std::string PDFHEADER(AREPORT& report, std::string_view kind, std::string_view name,
                      Values arguments) {
  std::string item_kind = upper(kind);
  std::string item_name = upper(name);
  // An unnamed call gets a fresh numbered name, so repeated unnamed calls add separate items.
  if (item_name.empty()) item_name = item_kind + std::to_string(next_free_number(report, item_kind));
  auto existing = find_item(report, item_name);
  // A known name keeps its position and enabled flag; only its kind and arguments change.
  if (existing != report.headers.end()) {
    existing->kind = item_kind;
    existing->arguments = std::move(arguments);
  } else {
    report.headers.push_back({true, item_kind, item_name, std::move(arguments)});
  }
  return item_name;
}

void PDFENABLEHEADER(AREPORT& report, std::string_view name) { set_enabled(report, name, true); }
void PDFDISABLEHEADER(AREPORT& report, std::string_view name) { set_enabled(report, name, false); }

int PDFDELETEHEADER(AREPORT& report, std::string_view name) {
  auto item = find_item(report, name);
  if (item == report.headers.end()) return -1;
  report.headers.erase(item);
  report.margins_stale = true;
  return static_cast<int>(report.headers.size());
}

void PDFCLOSEHEADER(AREPORT& report) {
  report.headers.clear();
  // With the list empty and the margins not stale, the next PDFDRAWHEADER does nothing.
  report.margins_stale = false;
}

void PDFDRAWHEADER(AREPORT& report) {
  if (report.headers.empty()) {
    // With no items, stale margins go back to the defaults: top margin 1 row, side margin 10 mm
    // and the page's full last row.
    if (report.margins_stale) {
      report.top_margin = 1;
      report.side_margin = 10;
      report.last_row = full_last_row(report);
      report.margins_stale = false;
    }
    return;
  }
  int font = report.font;
  double size = report.font_size;
  // Recording is switched off during replay; otherwise each item's routine would record itself
  // again instead of drawing.
  bool recording = report.header_editing;
  report.header_editing = false;
  report.drawing_headers = true;
  for (const auto& item : report.headers)
    if (item.enabled) draw_item(report, item);
  report.drawing_headers = false;
  report.header_editing = recording;
  // Items such as PDFSETFONT change the font, so restoring it gives the body back the font it had
  // before the header.
  report.font = font;
  report.font_size = size;
  // Margins are recomputed only after the items are drawn, and only when something has marked them
  // stale.
  if (report.margins_stale) PDFMARGINS(report);
}

std::string TIMEASAMPM(std::string_view time) {
  if (!platform::is_clock_time(time.substr(0, 5))) return "";
  // Reads the two hour digits that the clock-time check has accepted.
  const int hours = (time[0] - '0') * 10 + (time[1] - '0');
  std::string minutes(time.substr(3, 2));
  // Hours before noon keep both digits: 09:05:00 gives 09:05am and 00:30 gives 00:30am.
  if (hours < 12) return std::string(time.substr(0, 2)) + ":" + minutes + "am";
  // Noon stays 12 and later hours drop twelve: 12:30 gives 12:30pm and 23:10 gives 11:10pm.
  int twelve = hours == 12 ? 12 : hours - 12;
  std::string hour_text = std::to_string(twelve);
  if (hour_text.size() < 2) hour_text.insert(0, 1, ' ');
  return hour_text + ":" + minutes + "pm";
}

}  // namespace pdf
