/*
 * Writes each finished page and, at the end, the objects that tie the document together, counting
 * bytes so that each object's offset reaches the cross-reference table. A page takes four
 * consecutive object numbers: page, resources, content and content length. After them come any
 * fonts and images first used on the page, numbered from the document's counter. Object 1, the
 * page tree, is written only at the end, once all pages are known. The information, catalog and
 * outlines objects follow it, then the table and trailer.
 */
#include "pdf/page_writer.h"

#include <algorithm>

#include "pdf/bookmarks.h"
#include "pdf/image.h"
#include "pdf/numbers.h"
#include "pdf/output.h"
#include "pdf/page_setup.h"

namespace pdf {

namespace {

std::string reference(int number) { return integer_text(number) + " 0 R"; }

// One resource line per font selected on the page; a font selected again is listed once,
// since a dictionary may not repeat a key.
std::string page_font_resources(const AREPORT& report) {
  std::string lines;
  std::vector<int> listed;
  for (int font : report.page_fonts) {
    if (std::find(listed.begin(), listed.end(), font) != listed.end()) continue;
    listed.push_back(font);
    int position = document_font_position(report, font);
    if (position == 0) continue;
    const auto& document_font = report.document_fonts[static_cast<std::size_t>(position - 1)];
    lines += "/Fo" + integer_text(position) + " " + reference(document_font.object_number) +
             std::string(kEol);
  }
  return lines;
}

void write_page_object(AREPORT& report, int page) {
  begin_object(report, page);
  write_line(report, "<<");
  write_line(report, "/Type /Page /Parent 1 0 R");
  // Resources and contents are the next two object numbers, which finish_page writes right after.
  write_line(report, "/Resources " + reference(page + 1));
  write_line(report, "/MediaBox [ 0 0 " + fixed2(report.page_width) + " " +
                         fixed2(report.page_height) + " ]");
  write_line(report, "/Contents " + reference(page + 2));
  write_line(report, ">>");
  write_line(report, "endobj");
}

void write_resources(AREPORT& report, int number) {
  begin_object(report, number);
  write_line(report, "<<");
  write_line(report, "/ColorSpace << /DeviceRGB /DeviceGray >>");
  write_line(report, "/ProcSet [ /PDF /Text /ImageB /ImageC ]");
  std::string fonts = page_font_resources(report);
  if (!fonts.empty()) {
    write_line(report, "/Font");
    write_line(report, "<<");
    write_bytes(report, fonts);
    write_line(report, ">>");
  }
  std::string images = page_image_resources(report);
  if (!images.empty()) {
    write_line(report, "/XObject");
    write_line(report, "<<");
    write_bytes(report, images);
    write_line(report, ">>");
  }
  write_line(report, ">>");
  write_line(report, "endobj");
}

void write_content(AREPORT& report, int number, const std::string& content) {
  begin_object(report, number);
  // The length is an indirect object written after the stream and holds the content's size; the
  // end of line before endstream is not counted.
  write_line(report, "<< /Length " + reference(number + 1) + " >>");
  write_bytes(report, "stream");
  write_bytes(report, content);
  write_bytes(report, kEol);
  write_line(report, "endstream");
  write_line(report, "endobj");
  begin_object(report, number + 1);
  write_line(report, integer_text(static_cast<std::int64_t>(content.size())));
  write_line(report, "endobj");
}

void write_new_fonts(AREPORT& report, int after) {
  for (std::size_t i = 0; i < report.document_fonts.size(); ++i) {
    const DocumentFont& font = report.document_fonts[i];
    if (font.object_number <= after) continue;
    begin_object(report, font.object_number);
    write_line(report, "<<");
    write_line(report, "/Type /Font");
    write_line(report, "/Subtype /Type1");
    write_line(report, "/Name /Fo" + integer_text(static_cast<std::int64_t>(i) + 1));
    // The font index 1..12 picks the base font; the /Fo<k> name uses the document position, the
    // key that page resources use.
    write_line(report, "/BaseFont /" + std::string(report.font_names[static_cast<std::size_t>(font.font)]));
    write_line(report, "/Encoding /WinAnsiEncoding");
    write_line(report, ">>");
    write_line(report, "endobj");
  }
}

std::string creation_date(const AREPORT& report) {
  // A clock set on the report takes the place of the system's local time.
  Moment now = report.clock ? report.clock() : system_local_time();
  // "D:" followed by a four-digit year and two-digit month, day, hour, minute and second.
  return "D:" + zero_padded(now.year, 4) + zero_padded(now.month, 2) + zero_padded(now.day, 2) +
         zero_padded(now.hour, 2) + zero_padded(now.minute, 2) + zero_padded(now.second, 2);
}

void write_page_tree(AREPORT& report) {
  // Each page names object 1 as /Parent, so its number is fixed even though it is written last.
  record_offset(report, 1);
  write_line(report, "1 0 obj");
  write_line(report, "<<");
  write_line(report, "/Type /Pages /Count " +
                         integer_text(static_cast<std::int64_t>(report.page_objects.size())));
  std::string kids = "/Kids [";
  for (int page : report.page_objects) kids += " " + reference(page);
  write_line(report, kids + " ]");
  write_line(report, ">>");
  write_line(report, "endobj");
}

void write_information(AREPORT& report, int number) {
  begin_object(report, number);
  write_line(report, "<<");
  for (const char* key : {"/Producer ()", "/Title ()", "/Author ()", "/Creator ()", "/Subject ()",
                          "/Keywords ()"})
    write_line(report, key);
  write_line(report, "/CreationDate (" + creation_date(report) + ")");
  write_line(report, ">>");
  write_line(report, "endobj");
}

void write_catalog(AREPORT& report, int number) {
  begin_object(report, number);
  // /Outlines is always referenced; the outline panel opens only when there are bookmarks.
  std::string mode = report.bookmarks.empty() ? "" : " /PageMode /UseOutlines";
  write_line(report, "<< /Type /Catalog /Pages 1 0 R /Outlines " + reference(number + 1) + mode +
                         " >>");
  write_line(report, "endobj");
}

// Returns where the table starts.
std::uint64_t write_cross_references(AREPORT& report, int entries) {
  write_bytes(report, kEol);
  std::uint64_t start = report.offset;
  write_line(report, "xref");
  write_line(report, "0 " + integer_text(entries));
  write_line(report, "0000000000 65535 f");
  for (int n = 1; n < entries; ++n) {
    // A number with no recorded offset is written as 0; each offset is padded to ten digits, so
    // 1234 becomes 0000001234.
    auto offset = n < static_cast<int>(report.offsets.size()) ? report.offsets[static_cast<std::size_t>(n)] : 0;
    std::string digits = std::to_string(offset);
    write_line(report, std::string(digits.size() < 10 ? 10 - digits.size() : 0, '0') + digits + " 00000 n");
  }
  return start;
}

}  // namespace

void finish_page(AREPORT& report) {
  // After last_object 10, the page uses 11..14, and finish_page has left next_object at 14. New
  // fonts and images therefore get 15 upward, and the two writers below take only numbers above
  // 14.
  const int page = report.last_object + 1;
  // Must run before the resources are written, since it adds the document images they list.
  std::string placements = place_page_images(report);
  report.page_objects.push_back(page);
  write_page_object(report, page);
  write_resources(report, page + 1);
  // Image operators come first, so text is drawn over images.
  write_content(report, page + 2, placements + report.content);
  write_new_fonts(report, page + 3);
  write_new_images(report, page + 3);
  // With one new font numbered 15, last_object becomes 15 and next_object 19, the next page's
  // length object.
  report.last_object = report.next_object;
  report.next_object = report.last_object + 4;
  report.content.clear();
}

void write_document_end(AREPORT& report) {
  write_page_tree(report);
  const int information = report.last_object + 1;
  const int catalog = information + 1;
  const int outlines = catalog + 1;
  write_information(report, information);
  write_catalog(report, catalog);
  // The table has one more entry than the number write_outlines returns; the first entry is the
  // free entry 0.
  const int entries = write_outlines(report, outlines) + 1;
  std::uint64_t table = write_cross_references(report, entries);
  // startxref gives the byte offset of the "xref" line.
  write_line(report, "trailer << /Size " + integer_text(entries) + " /Root " + reference(catalog) +
                         " /Info " + reference(information) + " >>");
  write_line(report, "startxref");
  write_line(report, integer_text(static_cast<std::int64_t>(table)));
  write_line(report, "%%EOF");
}

}  // namespace pdf
