/*
 * Keeps the outline as a flat list of bookmarks in the report record, each with a level, and turns
 * that list into the PDF outline tree when the document closes. PDFBOOKADD appends items and
 * clamps each level so the list always describes a tree. write_outlines numbers the items
 * consecutively after the outline dictionary, links them with link_tree and writes one object per
 * item. PDFBOOKOPEN and PDFBOOKCLOSE both empty the list.
 */
#include "pdf/bookmarks.h"

#include <algorithm>

#include "pdf/numbers.h"
#include "pdf/output.h"
#include "pdf/text_markers.h"

namespace pdf {

namespace {

// Strips spaces only, not tabs, from both ends; an empty or all-space title becomes empty.
std::string trimmed(std::string_view text) {
  auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return "";
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// Links every item to its parent, neighbours and children; item i is object outlines + 1 + i.
void link_tree(std::vector<Bookmark>& items, int outlines) {
  const int n = static_cast<int>(items.size());
  auto number = [&](int i) { return outlines + 1 + i; };
  for (int i = 0; i < n; ++i) {
    Bookmark& b = items[static_cast<std::size_t>(i)];
    auto level = [&](int j) { return items[static_cast<std::size_t>(j)].level; };
    // The default parent is the outline dictionary; the nearest earlier item with a smaller level
    // replaces it. Example: levels 1,2,2,1 after outlines 5 are items 6..9, and item 7's parent is
    // 6 while item 6's is 5.
    b.parent = outlines;
    for (int j = i - 1; j >= 0; --j)
      if (level(j) < b.level) { b.parent = number(j); break; }
    b.previous = 0;
    // The search back stops at a shallower item, so a same-level item under a different parent is
    // never linked as a sibling.
    for (int j = i - 1; j >= 0 && level(j) >= b.level; --j)
      if (level(j) == b.level) { b.previous = number(j); break; }
    b.next = 0;
    for (int j = i + 1; j < n && level(j) >= b.level; ++j)
      if (level(j) == b.level) { b.next = number(j); break; }
    // Only the very next item can be the first child, because levels rise by at most one from item
    // to item.
    b.first_child = (i + 1 < n && level(i + 1) == b.level + 1) ? number(i + 1) : 0;
    b.last_child = 0;
    b.count = 0;
    // Children are the items one level deeper before the next item at this level or shallower; in
    // the example item 6 gets last child 8 and count -2.
    for (int j = i + 1; j < n && level(j) > b.level; ++j)
      if (level(j) == b.level + 1) {
        b.last_child = number(j);
        --b.count;  // children shown closed
      }
  }
}

void write_reference(AREPORT& report, std::string_view key, int number) {
  // Zero means there is no such link, so the key is left out entirely.
  if (number != 0) write_line(report, std::string(key) + " " + integer_text(number) + " 0 R");
}

void write_item(AREPORT& report, const Bookmark& b, int number) {
  write_bytes(report, kEol);
  begin_object(report, number);
  write_line(report, "<<");
  write_line(report, "/Parent " + integer_text(b.parent) + " 0 R");
  // A page number outside 1..pages written is moved to the nearest page; write_outlines calls this
  // only when page_objects is not empty.
  int page = std::clamp(b.page, 1, static_cast<int>(report.page_objects.size()));
  write_line(report, "/Dest [" + integer_text(report.page_objects[static_cast<std::size_t>(page - 1)]) +
                         " 0 R /XYZ 0 " + fixed2(b.position) + " 0]");
  write_line(report, "/Title (" + PDFSTRINGB(b.title) + ")");
  write_reference(report, "/Prev", b.previous);
  write_reference(report, "/Next", b.next);
  write_reference(report, "/First", b.first_child);
  write_reference(report, "/Last", b.last_child);
  // Items without children get no /Count; a negative count makes viewers show the item closed.
  if (b.count != 0) write_line(report, "/Count " + integer_text(b.count));
  write_line(report, ">>");
  write_line(report, "endobj");
}

}  // namespace

void PDFBOOKOPEN(AREPORT& report) { report.bookmarks.clear(); }

void PDFBOOKADD(AREPORT& report, std::string_view title, int level, std::optional<int> page,
                std::optional<double> row) {
  // The first bookmark is always level 1, and each later one can sit at most one level below the
  // one before it.
  int deepest = report.bookmarks.empty() ? 1 : report.bookmarks.back().level + 1;
  Bookmark b;
  b.level = std::clamp(level, 1, deepest);
  b.title = trimmed(title);
  b.page = page.value_or(report.page_number);
  double r = row.value_or(report.row);
  // Top-level bookmarks point at the top of the page; others point at their row converted to
  // points from the top. For example, row 12 at 6 lines per inch on a 792-point page gives 792 -
  // 144 = 648.
  b.position = b.level == 1 ? report.page_height : report.page_height - r * 72.0 / report.lines_per_inch;
  report.bookmarks.push_back(std::move(b));
}

void PDFBOOKCLOSE(AREPORT& report) { report.bookmarks.clear(); }

int write_outlines(AREPORT& report, int outlines) {
  begin_object(report, outlines);
  // With no bookmarks or no pages the dictionary is written empty and no items follow, so the
  // returned number is the dictionary's own.
  if (report.bookmarks.empty() || report.page_objects.empty()) {
    write_line(report, "<< /Type /Outlines /Count 0 >>");
    write_line(report, "endobj");
    return outlines;
  }
  link_tree(report.bookmarks, outlines);
  int top_level = 0;
  int last_top = 0;
  for (std::size_t i = 0; i < report.bookmarks.size(); ++i)
    if (report.bookmarks[i].level == 1) {
      ++top_level;
      last_top = outlines + 1 + static_cast<int>(i);
    }
  // The first item is number outlines + 1, and PDFBOOKADD makes it level 1. This /Count is
  // positive, so the top level shows open.
  write_line(report, "<< /Type /Outlines /Count " + integer_text(top_level) + " /First " +
                         integer_text(outlines + 1) + " 0 R /Last " + integer_text(last_top) +
                         " 0 R >>");
  write_line(report, "endobj");
  for (std::size_t i = 0; i < report.bookmarks.size(); ++i)
    write_item(report, report.bookmarks[i], outlines + 1 + static_cast<int>(i));
  // Items occupy outlines + 1 through outlines + size, so this is the last object number used.
  return outlines + static_cast<int>(report.bookmarks.size());
}

}  // namespace pdf
