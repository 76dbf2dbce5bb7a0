// The print class with the PDF driver "PDFPRINT": a print job whose pages are texts placed on a
// character grid (Courier, so that every letter takes one column), written at the end of the
// document as "<document name>.pdf" in the job's folder through the program's PDF writer and,
// in preview mode, opened with the desktop's program for PDF files.
//
// The operations keep the names and the calling order of the print class: INIT, SELPRINTER,
// LPRERROR, SETPREVIEWSIZE, BEGINDOC, BEGINPAGE / SETCPL / PRINTDATA / ENDPAGE, ENDDOC,
// NORMALDOS, RELEASE. Texts are Windows-1252.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/system_result.h"
#include "platform/window/pdf_print_grid.h"

namespace platform {

inline constexpr std::string_view kPdfPrintDriver = "PDFPRINT";

// What a print job needs of the machine.
struct PrintSetup {
  std::string folder = "temp/";                       // where documents are written (Windows-1252)
  std::filesystem::path font_metrics = "fonts.dat";  // the PDF writer's font widths
  std::string opener = "xdg-open";                    // the desktop's program for opening a file
};

class PdfPrint {
 public:
  // A job of the named driver; only "PDFPRINT" is known, any other leaves the job unusable.
  explicit PdfPrint(std::string_view driver, PrintSetup setup = {});

  void INIT();
  // `select` false keeps the current printer; paper codes 1 Letter, 5 Legal, 7 Executive, 8 A3,
  // 9 A4. The font widths and the document folder are checked here, so that a job that could
  // not be written says so before anything is printed.
  void SELPRINTER(bool select, bool preview, bool landscape, int paper);
  // True when the job cannot be used; error_text() says why.
  bool LPRERROR() const { return !error_.empty(); }
  const std::string& error_text() const { return error_; }
  // The zoom asked for the preview. The desktop's viewer opens documents at its own zoom, so it
  // is kept for the caller to read and nothing more.
  void SETPREVIEWSIZE(double scale) { preview_scale_ = scale; }
  double preview_scale() const { return preview_scale_; }

  void BEGINDOC(std::string_view name);
  void BEGINPAGE();
  void ENDPAGE();
  // Characters per line of the following texts (80 and 120 are the usual ones): it sets the
  // width of a column and the size of the letters that fill it.
  void SETCPL(int characters_per_line);
  // A text at a row and column of the grid of the current characters per line. `font` is a
  // family ("Courier" when empty; "Times" and "Helvetica" are placed at the column but are not
  // as wide as it); `size` 0 is the size of the grid's letters. A text outside a page begins one.
  void PRINTDATA(int row, int column, std::string_view text, std::string_view font = {}, double size = 0,
                 bool bold = false);
  // Writes the document (every page begun, the last one ended if it was not) and, in preview
  // mode, opens it with the desktop's program or, where there is none, tells the user where it
  // is. A failure leaves no file and is given back; the document is finished either way.
  Status ENDDOC();
  // Back to the normal mode: 80 characters per line, no document.
  void NORMALDOS();
  // Ends the job; nothing more is printed or written.
  void RELEASE();

  // The rows of a page of the selected paper: rows 0 to rows_per_page() - 1.
  int rows_per_page() const { return grid_.rows(); }
  // The file the last ENDDOC wrote.
  const std::string& document_path() const { return document_path_; }
  int pages() const { return static_cast<int>(pages_.size()); }

 private:
  struct Text {
    std::string text;
    std::string family;
    int style = 0;  // 0 normal, 1 bold
    double size = 0;
    double x = 0, baseline = 0;
  };
  using Page = std::vector<Text>;

  void fail(std::string why);
  bool usable(std::string_view operation);
  Status write_document(class OutputFile& file) const;
  void show_document() const;

  PrintSetup setup_;
  std::string error_;
  bool released_ = false;
  bool preview_ = false;
  double preview_scale_ = 1;
  PrintPaper paper_;
  bool landscape_ = false;
  PrintGrid grid_;
  int characters_per_line_ = 80;
  bool in_document_ = false;
  bool in_page_ = false;
  std::string document_name_;
  std::vector<Page> pages_;
  std::string document_path_;
};

}  // namespace platform
