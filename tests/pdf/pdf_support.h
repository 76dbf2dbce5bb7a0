// What the writer's tests share: a scratch folder, documents opened on the generated font
// metrics at a fixed time, and the outside checkers (qpdf, pdftotext) run without a shell.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "pdf/pdf.h"

namespace pdf_test {

inline const std::filesystem::path kFontsDat = HORALIS_FONTS_DAT;

// The time every test document is stamped with.
inline pdf::Moment fixed_moment() { return {2024, 3, 7, 14, 35, 20}; }

struct ProgramResult {
  int status = -1;  // exit status, or -1 when it could not run
  std::string output;  // standard output and standard error
};
// Runs a program with its arguments passed as they are (no shell).
ProgramResult run_program(const std::vector<std::string>& arguments);

std::string read_file(const std::filesystem::path& file);
void write_file(const std::filesystem::path& file, const std::string& bytes);

// A fresh folder per test, removed afterwards, and helpers to write and check documents.
class PdfTest : public ::testing::Test {
 protected:
  void SetUp() override;
  // Checks every PDF left in the scratch folder with qpdf, then removes the folder.
  void TearDown() override;

  std::filesystem::path path(const std::string& name) const { return folder_ / name; }
  // Opens `report` on a new file of the scratch folder; fails the test if it cannot.
  void open(pdf::AREPORT& report, const std::string& name = "test.pdf", double columns = 200);
  // Closes the document and returns the file's bytes, after checking it with qpdf.
  std::string close_and_check(pdf::AREPORT& report, const std::string& name = "test.pdf");
  // The text pdftotext reads from the file (layout kept).
  std::string text_of(const std::string& name = "test.pdf");

  std::filesystem::path folder_;
};

// The body of object `number` ("n 0 obj" up to its "endobj"), or "" when absent.
std::string object_text(const std::string& pdf, int number);
// Every cross-reference offset must point at its object's "n 0 obj" line.
void expect_offsets_point_at_objects(const std::string& pdf);
// The decoded content stream of a page-content object.
std::string stream_of(const std::string& pdf, int number);

// A little-endian TIFF (uncompressed RGB, one strip) of width x height pixels at `dpi`.
std::string make_tiff(unsigned width, unsigned height, unsigned dpi);
// A baseline JPEG of width x height pixels at `dpi`, made by rendering a page of a PDF.
std::filesystem::path make_jpeg(const std::filesystem::path& folder, unsigned width,
                                unsigned height, unsigned dpi);

}  // namespace pdf_test
