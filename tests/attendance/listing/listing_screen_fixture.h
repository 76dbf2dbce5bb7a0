// What the listings' screen tests share: the listing's company on a suite database, the user
// jefe, a fresh working folder with its report folder, an opener that writes down the file it
// was asked to open, and the screen the listing is called from, which it must leave as it was.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "listing_rows.h"
#include "platform/screen_checks.h"
#include "shell/session.h"
#include "shell/shell_database.h"
#include "working_folder.h"

namespace listingtest {

class ListingScreenFixture : public shelltest::ShellDatabaseTest {
 protected:
  static void SetUpTestSuite() {
    ShellDatabaseTest::SetUpTestSuite();
    if (ready()) run(kListingRows);
  }
  void SetUp() override {
    ShellDatabaseTest::SetUp();
    if (HasFatalFailure()) return;
    log_in_as("jefe");
    working_ = std::make_unique<WorkingFolder>();
    folder_ = working_->path();
    shell::session().CARPETA_TEMP = shell::kTempFolder;
    opener_ = (folder_ / "opener").string();
    std::ofstream(opener_) << "#!/bin/sh\nprintf '%s' \"$1\" > '" << opened_file().string() << "'\n";
    std::filesystem::permissions(opener_, std::filesystem::perms::owner_all);
    platformtest::fill_screen(hc(), "w/b,n/w", 3, 7);
  }
  void TearDown() override {
    working_.reset();
    ShellDatabaseTest::TearDown();
  }

  std::filesystem::path opened_file() const { return folder_ / "opened"; }
  // The file the opener was given, "<not run>" when it did not run.
  std::string opened() const {
    std::ifstream in(opened_file());
    return in ? std::string(std::istreambuf_iterator<char>(in), {}) : "<not run>";
  }

  std::unique_ptr<WorkingFolder> working_;
  std::filesystem::path folder_;
  std::string opener_;
};

}  // namespace listingtest
