/*
 * Places JPEG and TIFF images on pages and embeds each image file once per document. PDFIMAGE
 * converts a placement to points from the page's top left and queues it in report.page_images, or
 * records a header item while headers are being edited. When a page is finished, place_page_images
 * must run first: it gives each queued file a document image, numbered from the document's object
 * counter, and builds the drawing operators. page_image_resources then finds those document images
 * by file name, and write_new_images writes the ones numbered above the page's own objects. A
 * document image is known by its 1-based position, which also forms its /Image<k> name.
 */
#include "pdf/image.h"

#include <algorithm>
#include <array>
#include <fstream>

#include "pdf/header.h"
#include "pdf/image_info.h"
#include "pdf/numbers.h"
#include "pdf/output.h"
#include "pdf/units.h"

namespace pdf {

namespace {

// Bytes copied per read when image data is streamed into the file.
constexpr std::size_t kCopyBlock = 8192;

// Position (1-based) of an image file among the document images, 0 when not there.
int document_image_position(const AREPORT& report, const std::string& file) {
  // File names are compared exactly, as strings.
  for (std::size_t i = 0; i < report.document_images.size(); ++i)
    if (report.document_images[i].file == file) return static_cast<int>(i) + 1;
  return 0;
}

// The document image of a file, added (and numbered) on first use; 0 when unusable.
int ensure_document_image(AREPORT& report, const std::string& file) {
  // An image already embedded is reused, so its data is written once however many pages show it.
  if (int position = document_image_position(report, file)) return position;
  auto info = PDFIMAGEINFO(file);
  // Files whose headers cannot be read, or whose extension is neither TIF nor JPG, are left off
  // the page without an error.
  if (!info) return 0;
  // The object number comes from the document's counter at first use, so it lies above the page's
  // own numbers and write_new_images picks it up.
  report.document_images.push_back({file, ++report.next_object, *info});
  return static_cast<int>(report.document_images.size());
}

std::string placement(const AREPORT& report, const PageImage& image, int position) {
  const ImageInfo& info = report.document_images[static_cast<std::size_t>(position - 1)].info;
  // A zero width or height falls back to the natural size; for example, 600 pixels at 300 dpi
  // gives 144 points.
  double width = image.width != 0 ? image.width : natural_points(info.width, info.horizontal_dpi);
  double height =
      image.height != 0 ? image.height : natural_points(info.height, info.vertical_dpi);
  // Builds "q w 0 0 h x y cm /Image<k> Do Q"; q and Q keep the scaling from reaching later
  // content. PDF measures y from the bottom, so y is page height minus top minus height: on a
  // 792-point page, top 72 and height 144 give 576.
  const std::string eol(kEol);
  return eol + "q" + eol + fixed2(width) + " 0 0 " + fixed2(height) + " " + fixed2(image.left) +
         " " + fixed2(report.page_height - image.top - height) + " cm" + eol + "/Image" +
         integer_text(position) + " Do" + eol + "Q";
}

// Copies the image data into the file; bytes the image file no longer has are written as
// zeros so that the stream keeps the length already declared for it.
void copy_image_data(AREPORT& report, const DocumentImage& image) {
  // The /Length was already written from data_length, so exactly that many bytes must follow,
  // whatever the file now holds.
  std::ifstream in(image.file, std::ios::binary);
  in.seekg(static_cast<std::streamoff>(image.info.data_offset));
  std::array<char, kCopyBlock> block{};
  std::uint64_t left = image.info.data_length;
  while (left > 0) {
    // For 20000 bytes the blocks are 8192, 8192 and 3616.
    std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(left, block.size()));
    std::streamsize got = 0;
    // Once the stream fails, no more reads are tried and each remaining block is all zeros.
    if (in) {
      in.read(block.data(), static_cast<std::streamsize>(n));
      got = in.gcount();
    }
    std::fill(block.begin() + got, block.begin() + static_cast<std::ptrdiff_t>(n), '\0');
    write_bytes(report, std::string_view(block.data(), n));
    left -= n;
  }
}

void write_image_object(AREPORT& report, const DocumentImage& image, int position) {
  const ImageInfo& info = image.info;
  // Only names containing ".JPG" in any case get the DCT filter; other data, such as TIFF, gets an
  // empty filter list.
  bool jpeg = upper(image.file).find(".JPG") != std::string::npos;
  begin_object(report, image.object_number);
  write_line(report, "<<");
  write_line(report, "/Type /XObject");
  write_line(report, "/Subtype /Image");
  // Matches the /Image<k> key in the page resources and in the Do operator.
  write_line(report, "/Name /Image" + integer_text(position));
  write_line(report, std::string("/Filter [") + (jpeg ? " /DCTDecode" : "") + " ]");
  write_line(report, "/Width " + std::to_string(info.width));
  write_line(report, "/Height " + std::to_string(info.height));
  write_line(report, "/BitsPerComponent " + std::to_string(info.bits_per_component));
  write_line(report, std::string("/ColorSpace /") + (info.components == 1 ? "DeviceGray" : "DeviceRGB"));
  write_line(report, "/Length " + std::to_string(info.data_length));
  write_line(report, ">>");
  write_line(report, "stream");
  copy_image_data(report, image);
  // This end of line after the data is outside the declared length.
  write_bytes(report, kEol);
  write_line(report, "endstream");
  write_line(report, "endobj");
}

}  // namespace

std::string PDFIMAGE(AREPORT& report, std::string_view file, std::optional<double> top,
                     double left, std::string_view units, double height, double width,
                     std::string_view item) {
  // The stored arguments keep the order file, top, left, units, height, width, which the margin
  // code reads back by index.
  if (report.header_editing)
    return PDFHEADER(report, "PDFIMAGE", item,
                     {std::string(file), top, left, std::string(units), height, width});
  std::string u = upper(units);
  double t = top.value_or(report.row);
  PageImage image{std::string(file), t, left, height, width};
  if (u == "M") {
    image = {image.file, PDFM2X(t), PDFM2X(left), PDFM2X(height), PDFM2X(width)};
  } else if (u == "R") {
    // Each row is 72 / lines per inch points: at 6 lines per inch, a top of 5 rows is 60 points
    // down.
    double row_points = 72.0 / report.lines_per_inch;
    image = {image.file, t * row_points, column_to_points(report, left), height * row_points,
             columns_width_points(report, width)};
  } else if (u != "D") {
    return "";
  }
  report.page_images.push_back(std::move(image));
  return "";
}

std::string place_page_images(AREPORT& report) {
  std::string operators;
  for (const auto& image : report.page_images)
    if (int position = ensure_document_image(report, image.file))
      operators += placement(report, image, position);
  return operators;
}

std::string page_image_resources(const AREPORT& report) {
  std::string lines;
  std::vector<int> listed;
  for (const auto& image : report.page_images) {
    int position = document_image_position(report, image.file);
    // Skips files that never became document images, and images shown twice, since a dictionary
    // may not repeat a key.
    if (position == 0 || std::find(listed.begin(), listed.end(), position) != listed.end()) continue;
    listed.push_back(position);
    const auto& document_image = report.document_images[static_cast<std::size_t>(position - 1)];
    lines += "/Image" + integer_text(position) + " " +
             integer_text(document_image.object_number) + " 0 R" + std::string(kEol);
  }
  return lines;
}

void write_new_images(AREPORT& report, int after) {
  // Positions follow vector order, so the k-th document image is /Image<k>.
  for (std::size_t i = 0; i < report.document_images.size(); ++i)
    if (report.document_images[i].object_number > after)
      write_image_object(report, report.document_images[i], static_cast<int>(i) + 1);
}

}  // namespace pdf
