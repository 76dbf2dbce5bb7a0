/*
 * Picks an image reader by the file's extension and converts pixel sizes to points.
 */
#include "pdf/image_info.h"

#include <algorithm>
#include <cctype>

namespace pdf {

namespace {
std::string upper_extension(const std::string& name) {
  // With no dot the extension is empty and matches no reader; "photo.jpg" gives "JPG", but
  // "photo.jpeg" gives "JPEG", which is not read.
  auto dot = name.rfind('.');
  std::string extension = dot == std::string::npos ? "" : name.substr(dot + 1);
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return extension;
}
}  // namespace

std::optional<ImageInfo> PDFJPEGINFO(const std::filesystem::path& file) {
  FileSource source(file);
  // A file that cannot be opened gives no information rather than an error.
  if (!source.is_open()) return std::nullopt;
  return jpeg_info(source);
}

std::optional<ImageInfo> PDFTIFFINFO(const std::filesystem::path& file) {
  FileSource source(file);
  if (!source.is_open()) return std::nullopt;
  return tiff_info(source);
}

std::optional<ImageInfo> PDFIMAGEINFO(const std::filesystem::path& file) {
  std::string extension = upper_extension(file.string());
  if (extension == "TIF") return PDFTIFFINFO(file);
  if (extension == "JPG") return PDFJPEGINFO(file);
  return std::nullopt;
}

double natural_points(std::uint64_t pixels, std::uint64_t dpi) {
  if (dpi == 0) return static_cast<double>(pixels);
  // 600 pixels at 300 dpi is 2 inches, or 144 points.
  return static_cast<double>(pixels) / static_cast<double>(dpi) * 72.0;
}

}  // namespace pdf
