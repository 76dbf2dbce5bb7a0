// The document record: the whole state of one PDF document being written.
//
// Every routine of the writer takes the record it works on. Its fields keep the order and the
// meaning of the writer's design (numbered below); a record that is not open (never opened,
// closed, or whose file could not be created) makes every routine harmless.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "pdf/font_metrics.h"
#include "pdf/image_info.h"
#include "pdf/moment.h"
#include "pdf/template_value.h"

namespace pdf {

// Index 1..12 into this table names the current font (index 0 is unused).
inline constexpr std::array<std::string_view, 13> kFontNames = {
    "",          "Times-Roman",      "Times-Bold",        "Times-Italic",
    "Times-BoldItalic", "Helvetica", "Helvetica-Bold",    "Helvetica-Oblique",
    "Helvetica-BoldOblique", "Courier", "Courier-Bold",   "Courier-Oblique",
    "Courier-BoldOblique"};

struct DocumentFont {
  int font;           // index into kFontNames
  int object_number;
};

struct PageImage {
  std::string file;
  double top;     // points from the top of the page
  double left;    // points
  double height;  // points, 0 = natural
  double width;   // points, 0 = natural
};

struct DocumentImage {
  std::string file;
  int object_number;
  ImageInfo info;
};

struct Bookmark {
  int level = 1;  // 1 = top
  std::string title;
  int parent = 0, previous = 0, next = 0, first_child = 0, last_child = 0;  // object numbers
  int count = 0;
  int page = 1;
  double position = 0;  // points from the bottom of the page
};

struct HeaderItem {
  bool enabled = true;
  std::string kind;  // "PDFATSAY", "PDFCENTER", "PDFRJUST", "PDFBOX", "PDFSETFONT", "PDFIMAGE"
  std::string name;  // upper case, unique in the list
  Values arguments;  // the routine's own arguments, without the item name
  friend bool operator==(const HeaderItem&, const HeaderItem&) = default;
};

// Where a document's bytes go: the file PDFOPEN created, or the caller's own output.
using DocumentOutput = std::function<void(std::string_view bytes)>;

struct AREPORT {
  int font = 1;                                // 1  current font index (1-12)
  double font_size = 10;                       // 2  points
  double lines_per_inch = 6;                   // 3
  std::string page_size = "LETTER";            // 4
  std::string orientation = "P";               // 5  "P" or "L"
  double page_width = 612;                     // 6  points
  double page_height = 792;                    // 7  points
  double columns = 200;                        // 8  page width in report columns
  int page_number = 0;                         // 9  pages begun
  double row = 0;                              // 10 current report row
  int last_font = 0;                           // 11 font last written into the content
  double last_size = 0;                        // 12 size last written into the content
  std::string content;                         // 13 current page's content stream
  int last_object = 1;                         // 14 highest object number used
  std::uint64_t offset = 0;                    // 15 bytes written so far
  static constexpr const std::array<std::string_view, 13>& font_names = kFontNames;  // 16
  bool margins_stale = true;                   // 17
  bool header_editing = false;                 // 18 drawing calls record header items
  int next_object = 5;                         // 19 last number handed to a font or image
  double top_margin = 1;                       // 20 rows
  double side_margin = 10;                     // 21 millimetres
  double last_row = 65;                        // 22
  DocumentOutput output;                       // 23 the document file
  std::vector<int> page_objects;               // 24
  std::vector<std::uint64_t> offsets{0, 0};    // 25 by object number; [0] is the free entry
  std::vector<Bookmark> bookmarks;             // 26
  std::vector<HeaderItem> headers;             // 27
  std::vector<DocumentFont> document_fonts;    // 28 in order of first use: /Fo1, /Fo2, ...
  std::vector<DocumentImage> document_images;  // 29 /Image1, /Image2, ...
  std::vector<PageImage> page_images;          // 30
  std::vector<int> page_fonts;                 // 31 one entry per selection on the page
  FontWidths font_widths;                      // 32
  bool reserved = false;                       // 33 kept, never read

  // Outside the document itself: where dates come from (kept across open and close), and
  // whether the record is open and is drawing its header templates.
  TimeSource clock = system_local_time;
  bool open = false;
  bool drawing_headers = false;
};

// Family 0..2 (Times, Helvetica, Courier) and style 0..3 of a font index 1..12.
constexpr int family_of(int font) { return (font - 1) / 4; }
constexpr int style_of(int font) { return (font - 1) % 4; }
inline constexpr std::array<std::string_view, 3> kFamilyNames = {"Times", "Helvetica", "Courier"};

}  // namespace pdf
