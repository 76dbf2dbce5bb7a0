/*
 * Exercises the image and bookmark support of the PDF writer. It reads JPEG and TIFF headers from
 * files and, through jpeg_of and tiff_of, straight from bytes, including cut-short and malformed
 * ones. It then embeds images in documents: placed by millimetres, points or rows and columns, in
 * a header template, or shared by two pages. The bookmark tests build outline trees from
 * PDFBOOKADD levels and check each outline object in the closed file by its object number.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "pdf_support.h"

using namespace pdf;
using pdf_test::object_text;

namespace {

// Each test gets a 600 x 300 pixel JPEG at 300 dpi and a 4 x 2 pixel TIFF at 72 dpi, both written
// into the scratch folder before the test body runs.
class Image : public pdf_test::PdfTest {
 protected:
  void SetUp() override {
    PdfTest::SetUp();
    jpeg = pdf_test::make_jpeg(folder_, 600, 300, 300).string();
    tiff = path("muestra.tif").string();
    pdf_test::write_file(tiff, pdf_test::make_tiff(4, 2, 72));
  }
  std::string jpeg;
  std::string tiff;
};

// Wraps the bytes in a MemorySource so the JPEG parser can be fed truncated or altered headers
// that never exist as files.
std::optional<ImageInfo> jpeg_of(const std::string& bytes) {
  MemorySource source({reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()});
  return jpeg_info(source);
}

std::optional<ImageInfo> tiff_of(const std::string& bytes) {
  MemorySource source({reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()});
  return tiff_info(source);
}

TEST_F(Image, ReadsTheHeadersOfJpegAndTiffFiles) {
  auto size = std::filesystem::file_size(jpeg);
  // The JPEG is described as the whole file, from offset 0 with the file's size as its length.
  EXPECT_EQ(PDFIMAGEINFO(jpeg), (ImageInfo{600, 300, 300, 300, 8, 0, size, 3}));
  auto info = PDFIMAGEINFO(tiff);
  ASSERT_TRUE(info.has_value());
  // The TIFF's 24 data bytes are 4 x 2 pixels x 3 samples; data_offset is compared with itself
  // because only its relation to the file size is checked next.
  EXPECT_EQ(*info, (ImageInfo{4, 2, 72, 72, 8, info->data_offset, 24, 0}));
  // make_tiff places the pixel strip last, at offset 156 (8 + 2 + 120 + 4 + 16 + 6), so offset
  // plus length is the file size.
  EXPECT_EQ(pdf_test::read_file(tiff).size(), info->data_offset + 24);
  // The type goes by the extension alone.
  std::filesystem::copy_file(jpeg, path("copia.JpG"));
  // Same JPEG bytes under a .png name: since the type is chosen by extension, this copy must yield
  // no information.
  std::filesystem::copy_file(jpeg, path("copia.png"));
  EXPECT_TRUE(PDFIMAGEINFO(path("copia.JpG")).has_value());
  EXPECT_FALSE(PDFIMAGEINFO(path("copia.png")).has_value());
  EXPECT_FALSE(PDFIMAGEINFO(path("falta.jpg")).has_value());
  // Asking the TIFF reader about a JPEG file gives nothing.
  EXPECT_FALSE(PDFTIFFINFO(jpeg).has_value());
}

TEST_F(Image, TruncatedOrHostileHeadersGiveNoInformation) {
  const std::string good_jpeg = pdf_test::read_file(jpeg);
  const std::string good_tiff = pdf_test::make_tiff(4, 2, 72);
  // The SOF0 frame header ends 10 bytes after its marker: 2 marker bytes, a 2-byte length,
  // precision, 2-byte height, 2-byte width and the component count.
  const std::size_t frame_end = good_jpeg.rfind("\xFF\xC0") + 10;
  for (std::size_t cut = 0; cut < frame_end; ++cut)
    EXPECT_FALSE(jpeg_of(good_jpeg.substr(0, cut)).has_value()) << cut;  // no whole frame yet
  // Cut exactly at the frame's end, the header is complete, and the length reported is the number
  // of bytes given.
  EXPECT_EQ(jpeg_of(good_jpeg.substr(0, frame_end))->data_length, frame_end);
  for (std::size_t cut = 0; cut < good_tiff.size(); ++cut)
    EXPECT_FALSE(tiff_of(good_tiff.substr(0, cut)).has_value()) << cut;  // something cut short
  // A long run of 0xFF fill bytes with no marker after it must end without information.
  EXPECT_FALSE(jpeg_of(std::string(30000, '\xFF')).has_value());

  auto with = [&](std::size_t at, const std::string& bytes) {
    std::string changed = good_tiff;
    changed.replace(at, bytes.size(), bytes);
    return changed;
  };
  // 8 header bytes, a 2-byte entry count and ten 12-byte entries give 130, where the
  // next-directory offset is stored.
  const std::size_t next_directory = 8 + 2 + 10 * 12;
  // Pointing the next directory back at offset 8 makes a cycle; the reader must stop and still
  // report the first directory.
  EXPECT_TRUE(tiff_of(with(next_directory, std::string("\x08\0\0\0", 4))).has_value());  // a loop
  // Claims big-endian order while every value stays little-endian.
  EXPECT_FALSE(tiff_of(with(0, "MM")).has_value());
  EXPECT_FALSE(tiff_of(with(4, "\xFF\xFF\xFF\x7F")).has_value());       // directory past the end
  // 65535 entries, ten there: reading stops at the end with the entries it could read.
  EXPECT_EQ(tiff_of(with(8, "\xFF\xFF")), tiff_of(good_tiff));
  // Strip byte counts with a huge count of values: the length passes the end of the file.
  EXPECT_FALSE(tiff_of(with(8 + 2 + 7 * 12 + 4, "\xFF\xFF\xFF\xFF")).has_value());
}

TEST_F(Image, OneImageOnTwoPagesIsEmbeddedOnceAtItsNaturalSize) {
  AREPORT report;
  open(report);
  PDFNEWPAGE(report);
  // The JPEG is 600 px at 300 dpi = 144 pt wide and 300 px = 72 pt high; placed 10 mm (28.35 pt)
  // from the left and top, its bottom edge is at 792 - 28.35 - 72 = 691.65.
  PDFIMAGE(report, jpeg, 10, 10, "M");
  PDFNEWPAGE(report);
  PDFATSAY(report, "segunda", 1, 1);
  PDFIMAGE(report, jpeg, 0, 0, "D", 0, 0);
  // The two trailing numbers give height 20 and width 40, so the TIFF's bottom is at 792 - 100 -
  // 20 = 672 points.
  PDFIMAGE(report, tiff, 100, 100, "D", 20, 40);
  std::string pdf = close_and_check(report);

  // Page 1: objects 2-5, Times 6, the JPEG 7.
  EXPECT_NE(object_text(pdf, 3).find("/XObject\r\n<<\r\n/Image1 7 0 R\r\n>>"), std::string::npos);
  EXPECT_NE(object_text(pdf, 7).find("/Name /Image1\r\n/Filter [ /DCTDecode ]\r\n/Width 600\r\n"
                                     "/Height 300\r\n/BitsPerComponent 8\r\n/ColorSpace /DeviceRGB"),
            std::string::npos);
  EXPECT_TRUE(pdf_test::stream_of(pdf, 4).starts_with(
      "\r\nq\r\n144.00 0 0 72.00 28.35 691.65 cm\r\n/Image1 Do\r\nQ"));
  // Page 2: objects 8-11 with both images once each; the TIFF is object 12.
  EXPECT_NE(object_text(pdf, 9).find("/Image1 7 0 R\r\n/Image2 12 0 R\r\n"), std::string::npos);
  // A single DCTDecode filter shows the JPEG went into the file once even though both pages draw
  // it.
  EXPECT_EQ(NUMAT("/DCTDecode", pdf), 1);
  EXPECT_NE(object_text(pdf, 12).find("/Filter [ ]\r\n/Width 4\r\n/Height 2\r\n"), std::string::npos);
  EXPECT_TRUE(pdf_test::stream_of(pdf, 10).starts_with(
      "\r\nq\r\n144.00 0 0 72.00 0.00 720.00 cm\r\n/Image1 Do\r\nQ"
      "\r\nq\r\n40.00 0 0 20.00 100.00 672.00 cm\r\n/Image2 Do\r\nQ"));
  // The JPEG's bytes appear in the PDF unchanged.
  EXPECT_NE(pdf.find(pdf_test::read_file(jpeg)), std::string::npos);
}

TEST_F(Image, AnImageWithoutUsableInformationIsLeftOut) {
  AREPORT report;
  open(report);
  PDFNEWPAGE(report);
  // A .jpg file that holds text, and a .tif that does not exist, both give no header information.
  pdf_test::write_file(path("roto.jpg"), "no es una imagen");
  PDFIMAGE(report, path("roto.jpg").string(), 1, 1);
  PDFIMAGE(report, path("falta.tif").string(), 1, 1);
  std::string pdf = close_and_check(report);
  EXPECT_EQ(pdf.find("/XObject"), std::string::npos);
  EXPECT_NE(object_text(pdf, 1).find("/Count 1"), std::string::npos);  // an image alone is drawn
}

TEST_F(Image, ImagesInRowsAndColumnsAndInHeaderTemplates) {
  AREPORT report;
  open(report);
  PDFEDITONHEADER(report);
  // While the header is being edited, the image is recorded in the template and the call returns
  // its name.
  EXPECT_EQ(PDFIMAGE(report, jpeg, 0, 1), "PDFIMAGE1");
  PDFEDITOFFHEADER(report);
  PDFNEWPAGE(report);
  // One inch high at 6 rows per inch: the body starts below it.
  EXPECT_DOUBLE_EQ(report.top_margin, 6);
  ASSERT_EQ(report.page_images.size(), 1u);
  const PageImage& placed = report.page_images[0];
  EXPECT_DOUBLE_EQ(placed.top, 0);
  EXPECT_DOUBLE_EQ(placed.left, column_to_points(report, 1));
  // Arguments are row 10, column 20, rows as unit, then height 3 rows and width 50 columns; at 12
  // points a row, 3 rows give 36.
  PDFIMAGE(report, tiff, 10, 20, "R", 3, 50);
  const PageImage& sized = report.page_images[1];
  EXPECT_DOUBLE_EQ(sized.top, 120);
  EXPECT_DOUBLE_EQ(sized.height, 36);
  EXPECT_DOUBLE_EQ(sized.width, columns_width_points(report, 50));
  close_and_check(report);
}

TEST_F(Image, FilePositionAndSize) {
  std::istringstream in("0123456789");
  in.seekg(4);
  // FILESIZE must leave the read position where it was, so the second FILEPOS still reads 4.
  EXPECT_EQ(FILEPOS(in), 4u);
  EXPECT_EQ(FILESIZE(in), 10u);
  EXPECT_EQ(FILEPOS(in), 4u);
}

class Bookmarks : public pdf_test::PdfTest {};

TEST_F(Bookmarks, LevelsOneTwoTwoOneMakeATree) {
  AREPORT report;
  open(report);
  PDFBOOKOPEN(report);
  PDFNEWPAGE(report);
  PDFATSAY(report, "Capitulo 1", 1, 1);
  // The title's surrounding blanks are dropped, its parentheses escaped and the byte 0xED written
  // as it is, as object 14 shows.
  PDFBOOKADD(report, "  Cap\xEDtulo (1)  ", 1);
  // Level 2, page 1, row 12: the destination lands 144 points below the top (12 rows of 12
  // points), at 648.
  PDFBOOKADD(report, "Seccion 1.1", 2, 1, 12);
  PDFNEWPAGE(report);
  PDFATSAY(report, "Seccion 1.2", 1, 1);
  PDFBOOKADD(report, "Seccion 1.2", 2, 2, 6);
  PDFBOOKADD(report, "Capitulo 2", 1, 2);
  std::string pdf = close_and_check(report);

  // Pages 2 and 7; information 11, catalog 12, outlines 13, items 14-17.
  EXPECT_NE(object_text(pdf, 12).find("/Outlines 13 0 R /PageMode /UseOutlines >>"), std::string::npos);
  EXPECT_NE(object_text(pdf, 13).find("<< /Type /Outlines /Count 2 /First 14 0 R /Last 17 0 R >>"),
            std::string::npos);
  // A negative /Count marks an outline item with children that starts closed, here its two
  // sections.
  EXPECT_EQ(object_text(pdf, 14),
            "14 0 obj\r\n<<\r\n/Parent 13 0 R\r\n/Dest [2 0 R /XYZ 0 792.00 0]\r\n"
            "/Title (Cap\xEDtulo \\(1\\))\r\n/Next 17 0 R\r\n/First 15 0 R\r\n/Last 16 0 R\r\n"
            "/Count -2\r\n>>\r\n");
  EXPECT_EQ(object_text(pdf, 15),
            "15 0 obj\r\n<<\r\n/Parent 14 0 R\r\n/Dest [2 0 R /XYZ 0 648.00 0]\r\n"
            "/Title (Seccion 1.1)\r\n/Next 16 0 R\r\n>>\r\n");
  EXPECT_NE(object_text(pdf, 16).find("/Parent 14 0 R\r\n/Dest [7 0 R /XYZ 0 720.00 0]\r\n"
                                      "/Title (Seccion 1.2)\r\n/Prev 15 0 R\r\n>>"),
            std::string::npos);
  EXPECT_NE(object_text(pdf, 17).find("/Parent 13 0 R\r\n/Dest [7 0 R /XYZ 0 792.00 0]\r\n"
                                      "/Title (Capitulo 2)\r\n/Prev 14 0 R\r\n>>"),
            std::string::npos);
  EXPECT_NE(pdf.find("trailer << /Size 18 /Root 12 0 R /Info 11 0 R >>"), std::string::npos);
  // Closing the document empties the bookmark list.
  EXPECT_TRUE(report.bookmarks.empty());
}

TEST_F(Bookmarks, LevelsThatSkipAreTakenOneBelowThePrevious) {
  AREPORT report;
  open(report);
  PDFNEWPAGE(report);
  PDFATSAY(report, "x", 1, 1);
  // Level 3 with nothing before it becomes level 1; the next bookmark's level 4 is taken as one
  // below it, 2.
  PDFBOOKADD(report, "a", 3);
  PDFBOOKADD(report, "b", 4, 9);  // a page that does not exist leads to the last one
  EXPECT_EQ(report.bookmarks[0].level, 1);
  EXPECT_EQ(report.bookmarks[1].level, 2);
  std::string pdf = close_and_check(report);
  EXPECT_NE(object_text(pdf, 10).find("/First 11 0 R"), std::string::npos);
  EXPECT_NE(object_text(pdf, 11).find("/Dest [2 0 R"), std::string::npos);
  // PDFBOOKCLOSE is called after the document is already closed.
  PDFBOOKCLOSE(report);
}

}  // namespace
