// A fresh database with section_four_company() loaded once per suite, logged in as gerente.
#pragma once

#include "attendance/listing/listing_rows.h"
#include "shell/shell_database.h"

namespace listingtest {

class SectionFourTest : public shelltest::ShellDatabaseTest {
 protected:
  static void SetUpTestSuite() {
    ShellDatabaseTest::SetUpTestSuite();
    if (!ready()) return;
    run(section_four_company());
  }
  void SetUp() override {
    ShellDatabaseTest::SetUp();
    if (HasFatalFailure()) return;
    log_in_as("gerente");
  }
};

}  // namespace listingtest
