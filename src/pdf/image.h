// JPEG and TIFF images on pages, each image file embedded once per document.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "pdf/report.h"

namespace pdf {

// Places an image with its top-left corner at (top, left). Units "R" (default): rows and
// columns, the top defaulting to the current row; "M": millimetres; "D": points from the top
// left. A height or width of 0 takes the image's natural size. While header templates are
// recorded, records an item instead and returns its name.
std::string PDFIMAGE(AREPORT& report, std::string_view file, std::optional<double> top = {},
                     double left = 0, std::string_view units = "R", double height = 0,
                     double width = 0, std::string_view item = "");

// When a page is finished: gives each image placed on it its document image (reading and
// numbering new ones; images without usable information are left out), and returns the
// drawing operators that go in front of the page content.
std::string place_page_images(AREPORT& report);
// Resource lines "/Image<k> <object> 0 R" of the images placed on the page, each once.
std::string page_image_resources(const AREPORT& report);
// Writes the image objects numbered above `after`, copying each file's data.
void write_new_images(AREPORT& report, int after);

}  // namespace pdf
