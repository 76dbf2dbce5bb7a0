/*
 * Shared support for the PDF writer tests. run_program runs outside tools such as qpdf, pdftotext
 * and pdftoppm without a shell and collects what they print. PdfTest gives each test its own
 * scratch folder, opens documents with a fixed clock, and after closing checks the file with qpdf
 * and its cross-reference offsets. object_text and stream_of cut single objects out of the raw
 * file bytes. make_tiff builds a small TIFF byte by byte, while make_jpeg renders a page written
 * by the library itself into a JPEG.
 */
#include "pdf_support.h"

#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <regex>

namespace pdf_test {

// Standard output and standard error share one pipe, so messages from both appear in `output` in
// the order they were written.
ProgramResult run_program(const std::vector<std::string>& arguments) {
  ProgramResult result;
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) return result;
  pid_t child = fork();
  if (child < 0) return result;
  if (child == 0) {
    dup2(pipe_ends[1], 1);
    dup2(pipe_ends[1], 2);
    close(pipe_ends[0]);
    close(pipe_ends[1]);
    std::vector<char*> argv;
    for (const auto& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    // Reached only if execvp failed; 127 is the status a shell reports for a program it cannot
    // run.
    _exit(127);
  }
  // The parent must close its write end, otherwise read would never see end of file and the loop
  // would block.
  close(pipe_ends[1]);
  char buffer[4096];
  // Reading everything before waitpid keeps a child with much output from blocking on a full pipe.
  for (ssize_t n; (n = read(pipe_ends[0], buffer, sizeof buffer)) > 0;)
    result.output.append(buffer, static_cast<std::size_t>(n));
  close(pipe_ends[0]);
  int status = 0;
  waitpid(child, &status, 0);
  // A child killed by a signal has no exit status and is reported as -1.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

std::string read_file(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void write_file(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void PdfTest::SetUp() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  // The process id, suite name and test name make the folder distinct for each test and for
  // concurrent runs.
  folder_ = std::filesystem::temp_directory_path() /
            ("horalis-pdf-" + std::to_string(getpid()) + "-" + info->test_suite_name() + "-" +
             info->name());
  // Clears anything left in the folder by an earlier run with the same name.
  std::filesystem::remove_all(folder_);
  std::filesystem::create_directories(folder_);
}

void PdfTest::TearDown() {
  // Every document a test leaves behind must be a valid PDF, not only those it looks into.
  for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
    if (entry.path().extension() != ".pdf") continue;
    // This also checks helper documents, such as the page make_jpeg renders from.
    ProgramResult check = run_program({"qpdf", "--check", entry.path().string()});
    EXPECT_EQ(check.status, 0) << entry.path() << "\n" << check.output;
  }
  std::filesystem::remove_all(folder_);
}

void PdfTest::open(pdf::AREPORT& report, const std::string& name, double columns) {
  // A fixed time keeps the dates written into each document the same on every run.
  report.clock = fixed_moment;
  auto error = pdf::PDFOPEN(report, path(name), columns, false, kFontsDat);
  // ASSERT_ here only returns from open; the calling test continues.
  ASSERT_FALSE(error.has_value()) << *error;
}

// Order matters: the document must be closed and flushed before qpdf and the offset check read the
// file.
std::string PdfTest::close_and_check(pdf::AREPORT& report, const std::string& name) {
  pdf::PDFCLOSE(report);
  ProgramResult check = run_program({"qpdf", "--check", path(name).string()});
  EXPECT_EQ(check.status, 0) << check.output;
  std::string bytes = read_file(path(name));
  expect_offsets_point_at_objects(bytes);
  return bytes;
}

std::string PdfTest::text_of(const std::string& name) {
  ProgramResult text = run_program({"pdftotext", "-layout", path(name).string(), "-"});
  EXPECT_EQ(text.status, 0) << text.output;
  return text.output;
}

std::string object_text(const std::string& pdf, int number) {
  // The leading line break keeps "1 0 obj" from matching inside "11 0 obj"; a object at the very
  // start of the file is not found.
  std::string start = "\r\n" + std::to_string(number) + " 0 obj\r\n";
  auto at = pdf.find(start);
  if (at == std::string::npos) return "";
  // Skips the line break so the result begins with "n 0 obj".
  at += 2;
  auto end = pdf.find("endobj", at);
  return pdf.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

void expect_offsets_point_at_objects(const std::string& pdf) {
  auto startxref = pdf.rfind("startxref\r\n");
  ASSERT_NE(startxref, std::string::npos);
  // 11 is the length of "startxref\r\n"; stoul reads the digits that follow.
  std::size_t table = std::stoul(pdf.substr(startxref + 11));
  ASSERT_EQ(pdf.compare(table, 6, "xref\r\n"), 0);
  // Only in-use entries match; object 0's free entry does not, so counting starts at object 1.
  std::regex entry(R"((\d{10}) 00000 n\r\n)");
  std::size_t number = 1;
  auto begin = pdf.cbegin() + static_cast<std::ptrdiff_t>(table);
  auto trailer = pdf.cbegin() + static_cast<std::ptrdiff_t>(pdf.find("trailer", table));
  for (std::sregex_iterator it(begin, trailer, entry), end; it != end; ++it, ++number) {
    std::size_t offset = std::stoul((*it)[1].str());
    std::string expected = std::to_string(number) + " 0 obj\r\n";
    EXPECT_EQ(pdf.compare(offset, expected.size(), expected), 0) << "object " << number;
  }
}

std::string stream_of(const std::string& pdf, int number) {
  std::string object = object_text(pdf, number);
  auto start = object.find("stream");
  auto end = object.rfind("\r\nendstream");
  if (start == std::string::npos || end == std::string::npos) return "";
  // 6 skips the keyword "stream"; the line break after it is kept in the result.
  return object.substr(start + 6, end - start - 6);
}

namespace {
// TIFF values are written little-endian to match the "II" byte order mark.
void put16(std::string& s, unsigned v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>((v >> 8) & 0xFF);
}
void put32(std::string& s, unsigned v) {
  put16(s, v & 0xFFFF);
  put16(s, v >> 16);
}
// One 12-byte directory entry: tag, field type (3 short, 4 long, 5 rational), value count, and the
// value itself or the offset of values that do not fit in four bytes.
void entry(std::string& s, unsigned tag, unsigned type, unsigned count, unsigned value) {
  put16(s, tag);
  put16(s, type);
  put32(s, count);
  put32(s, value);
}
}  // namespace

std::string make_tiff(unsigned width, unsigned height, unsigned dpi) {
  const unsigned entries = 10;
  const unsigned directory = 8;
  // 8 + 2 + 10 * 12 + 4 = 134: after the header, the entry count, ten entries and the
  // next-directory offset come the two resolution rationals.
  const unsigned rationals = directory + 2 + entries * 12 + 4;
  // The two rationals take 16 bytes; the three 16-bit bits-per-sample values follow at 150, and
  // the pixel data at 156.
  const unsigned bits = rationals + 16;
  const unsigned data = bits + 6;
  const unsigned length = width * height * 3;
  std::string s = "II";
  put16(s, 42);
  put32(s, directory);
  put16(s, entries);
  entry(s, 256, 3, 1, width);
  entry(s, 257, 3, 1, height);
  // Three samples of 8 bits do not fit in the entry, so the value is the offset of the three
  // shorts written below.
  entry(s, 258, 3, 3, bits);
  // Compression 1 is none; photometric 2 on the next line is RGB, with 3 samples per pixel.
  entry(s, 259, 3, 1, 1);
  entry(s, 262, 3, 1, 2);
  entry(s, 273, 4, 1, data);
  entry(s, 277, 3, 1, 3);
  entry(s, 279, 4, 1, length);
  entry(s, 282, 5, 1, rationals);
  entry(s, 283, 5, 1, rationals + 8);
  put32(s, 0);  // no further directory
  put32(s, dpi);
  put32(s, 1);
  put32(s, dpi);
  put32(s, 1);
  put16(s, 8);
  put16(s, 8);
  put16(s, 8);
  // Each pixel is 0xC0 for its first sample and 0x20 for the other two.
  for (unsigned i = 0; i < length; ++i) s += static_cast<char>(i % 3 == 0 ? 0xC0 : 0x20);
  return s;
}

std::filesystem::path make_jpeg(const std::filesystem::path& folder, unsigned width,
                                unsigned height, unsigned dpi) {
  pdf::AREPORT report;
  std::filesystem::path page = folder / "jpeg-source.pdf";
  // PDFOPEN returns an error message when it fails; an empty path then goes back to the caller.
  if (pdf::PDFOPEN(report, page, 200, false, kFontsDat)) return {};
  pdf::PDFNEWPAGE(report);
  pdf::PDFBOX(report, 0, 0, 100, 200, 0, 40);
  pdf::PDFCLOSE(report);
  ProgramResult check = run_program({"qpdf", "--check", page.string()});
  EXPECT_EQ(check.status, 0) << check.output;
  std::filesystem::path stem = folder / "picture";
  // pdftoppm renders at `dpi` and crops width x height pixels from the page's top-left corner;
  // with -singlefile it writes the stem plus ".jpg", the name returned below.
  ProgramResult made = run_program({"pdftoppm", "-jpeg", "-r", std::to_string(dpi), "-x", "0", "-y",
                                    "0", "-W", std::to_string(width), "-H", std::to_string(height),
                                    "-singlefile", page.string(), stem.string()});
  EXPECT_EQ(made.status, 0) << made.output;
  return stem.string() + ".jpg";
}

}  // namespace pdf_test
