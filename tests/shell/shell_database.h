// A suite database (see db/test_database.h) that the shell's shared connection also uses, with
// a headless console for every test, whose key script the test must use up, and the user of the
// test in session().
#pragma once

#include <memory>

#include "db/test_database.h"
#include "platform/console/headless_console.h"
#include "platform/scripted_console.h"
#include "shell/session.h"

namespace shelltest {

class ShellDatabaseTest : public dbtest::DatabaseTest {
 protected:
  void SetUp() override {
    dbtest::DatabaseTest::SetUp();
    if (HasFatalFailure()) return;
    auto& s = shell::session();
    s.settings.db_user = settings().user;
    s.settings.db_password = settings().password;
    s.settings.servers = {settings().address, "", ""};
    s.database = database_name();
    ASSERT_TRUE(connect(s.OSERVER));
    hc_ = std::make_unique<platformtest::ScriptedConsole>();
  }
  void TearDown() override { hc_.reset(); }

  platform::HeadlessConsole& hc() { return *hc_; }
  void log_in_as(const std::string& user) { shell::session().COD_USUARIO = user; }

 private:
  std::unique_ptr<platformtest::ScriptedConsole> hc_;  // checks on reset that its script was used up
};

}  // namespace shelltest
