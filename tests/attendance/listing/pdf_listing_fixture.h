// What the PDF listing's tests share besides the listings' screen fixture: the print set-up on
// its report folder and opener, the period typed into the form, and readers of the document
// (its grid, qpdf, pdftotext).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "attendance/listing/pdf_listing.h"
#include "listing_screen_fixture.h"
#include "platform/console/keys.h"
#include "platform/pdf_grid.h"
#include "platform/tool_output.h"
#include "shell/session.h"

namespace listingtest {

namespace fs = std::filesystem;

class PdfListingTest : public ListingScreenFixture {
 protected:
  void SetUp() override {
    ListingScreenFixture::SetUp();
    if (HasFatalFailure()) return;
    setup_ = {shell::kTempFolder, HORALIS_FONTS_DAT, opener_};
  }

  // Types the period into the form (ddmmyyyy each).
  void period(const std::string& from, const std::string& to) {
    hc().type(from);
    hc().keys({platform::key::kEnter});
    hc().type(to);
    hc().keys({platform::key::kEnter});
  }
  // Runs the listing with `evaluator`, which reports to pending_; the keys must be used up.
  void list(attendance::DayEvaluator& evaluator, const std::string& rut, long long code = 42) {
    attendance::run_pdf_listing({rut, code, "", {}, shell::session().COD_USUARIO}, evaluator, pending_, setup_);
    platformtest::expect_script_used_up(hc().script());
  }
  // Checks at that point of the script that the screen shows every piece, then presses Enter.
  void expect_message(const std::vector<std::string>& pieces) {
    hc().checkpoint([this, pieces] {
      const std::string shown = platformtest::screen_text(hc());
      for (const auto& piece : pieces) EXPECT_NE(shown.find(piece), std::string::npos) << piece << "\n" << shown;
    });
    hc().keys({platform::key::kEnter});
  }

  fs::path document() const { return working_->path() / "temp" / "listado presencial.pdf"; }
  // The document's pages as lines of its grid, after qpdf found it sound.
  std::vector<std::vector<platformtest::GridText>> pages() const {
    platformtest::tool_output({"qpdf", "--check", document().string()});
    std::ifstream in(document(), std::ios::binary);
    return platformtest::grid_pages(std::string(std::istreambuf_iterator<char>(in), {}));
  }
  std::string pdf_text() const { return platformtest::tool_output({"pdftotext", "-layout", document().string(), "-"}); }

  platform::PrintSetup setup_;
  attendance::PendingErrors pending_;
};

}  // namespace listingtest
