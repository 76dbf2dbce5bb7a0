/*
 * Gives each gtest suite its own database on the test server, through static state that every
 * fixture class deriving from DatabaseTest shares. SetUpTestSuite reads the connection settings
 * from the environment, connects, drops databases left by dead test processes, then creates and
 * selects a fresh database and loads schema.sql into it. Any failure is stored in setup_error_
 * rather than raised, and SetUp asserts on it, so every test of the suite fails with that message.
 * TearDownTestSuite drops the database. The helpers that reach the database (server, run,
 * load_demo, connect) need a successful SetUpTestSuite first.
 */
#include "db/test_database.h"

#include <signal.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>

#include "db/script.h"
#include "platform/os/files.h"
#include "platform/text/codepage.h"
#include "platform/text/trim.h"

namespace dbtest {
namespace {

const char* const kHowToRun =
    "run the tests through the project's test script, which starts the private test database "
    "(source tools/db-test-env.sh)";

// The statement number and message come first, then the failing statement's text on a line of its
// own.
std::string describe(const db::ScriptError& e) {
  return "statement " + std::to_string(e.statement) + " failed: " + e.message + "\n" + e.text;
}

// A database name from the suite name and the process: test programs of one suite may run at
// the same time (ctest -j).
std::string unique_name() {
  const ::testing::TestSuite* suite = ::testing::UnitTest::GetInstance()->current_test_suite();
  std::string name = "ht_";
  // Without a current suite the name falls back to "suite". Each character that is not a letter or
  // digit becomes '_' and letters are lowercased, so suite "Batch-Test" in process 4242 gives
  // "ht_batch_test_4242".
  for (char c : std::string(suite != nullptr ? suite->name() : "suite")) {
    // This caps the name before the process suffix at 44 characters, whatever the suite name's
    // length.
    if (name.size() >= 44) break;
    name += std::isalnum(static_cast<unsigned char>(c)) ? static_cast<char>(std::tolower(static_cast<unsigned char>(c))) : '_';
  }
  return name + "_" + std::to_string(getpid());
}

// Databases of test programs that were killed before their tear-down (a crash, an
// interrupted run) would pile up on the private server; their process is gone.
void drop_abandoned_databases(db::Server& server) {
  // The backslash makes the LIKE underscore literal, so only names starting with "ht_" match, as
  // unique_name builds them.
  db::ResultSet rs = server.Query(db::Sql("show databases like 'ht\\_%'"));
  for (long i = 1; i <= rs.LastRec(); ++i) {
    std::string name = rs.GetRow(i).FieldGet(1).as_text();
    // The value may come padded to its column length, and trailing spaces would end up in the
    // number read after the last underscore.
    name = platform::trim_right(name);
    std::size_t underscore = name.rfind('_');
    // For "ht_batch_test_4242" this reads 4242. A name whose tail is not a number gives 0, which
    // the pid > 0 test then skips.
    long pid = std::strtol(name.c_str() + underscore + 1, nullptr, 10);
    // Signal 0 only probes whether the process exists. Only ESRCH (no such process) drops the
    // database, so one whose process lives under another user (EPERM) is kept.
    if (pid > 0 && kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
      server.Query(db::Sql("drop database if exists ?", db::Ident(name)));
  }
}

// Set-up text reaches the server as every script does: from a file, here a temporary one.
std::optional<db::ScriptError> run_as_file(db::Server& server, std::string_view utf8) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("horalis-test-setup-" + std::to_string(getpid()) + ".sql");
  const std::string path = platform::program_path(file.string());
  // A write failure is reported as a script error at statement 0 with no statement text.
  if (auto written = platform::write_file(path, utf8); !written) return db::ScriptError{0, written.error(), ""};
  auto error = db::run_script_file(server, file);
  (void)platform::erase_file(path);
  return error;
}

}  // namespace

// Only one suite's database lives in these statics at a time, because gtest runs the suites one
// after another and TearDownTestSuite clears them between suites.
std::unique_ptr<db::Server> DatabaseTest::server_;
ConnectionSettings DatabaseTest::settings_;
std::string DatabaseTest::database_;
std::string DatabaseTest::setup_error_;

std::optional<ConnectionSettings> connection_settings(std::string& error) {
  auto variable = [&](const char* name) -> std::optional<std::string> {
    const char* value = std::getenv(name);
    // An empty variable counts as missing. Only the first missing name goes into error, and a
    // message already there is kept.
    if (value == nullptr || *value == '\0') {
      if (error.empty()) error = std::string(name) + " is not set: " + kHowToRun;
      return std::nullopt;
    }
    return std::string(value);
  };
  auto host = variable("HORALIS_TEST_DB_HOST");
  auto port = variable("HORALIS_TEST_DB_PORT");
  auto user = variable("HORALIS_TEST_DB_USER");
  auto password = variable("HORALIS_TEST_DB_PASSWORD");
  if (!host || !port || !user || !password) return std::nullopt;
  return ConnectionSettings{*host + ":" + *port, *user, *password};
}

std::filesystem::path schema_path() { return std::filesystem::path(HORALIS_DB_SOURCE_DIR) / "schema.sql"; }
std::filesystem::path demo_path() { return std::filesystem::path(HORALIS_DB_SOURCE_DIR) / "demo.sql"; }
std::filesystem::path primary_keys_path() { return std::filesystem::path(HORALIS_DB_SOURCE_DIR) / "primary_keys.sql"; }
std::filesystem::path import_runs_path() { return std::filesystem::path(HORALIS_DB_SOURCE_DIR) / "import_runs.sql"; }

void DatabaseTest::SetUpTestSuite() {
  // Clearing this keeps an earlier suite's failure from failing this one.
  setup_error_.clear();
  std::optional<ConnectionSettings> found = connection_settings(setup_error_);
  if (!found) return;
  settings_ = *found;
  // When the settings are missing, server_ stays as the last tear-down left it (reset), so ready()
  // reports false.
  server_ = std::make_unique<db::Server>();
  if (!server_->New(settings_.address, settings_.user, settings_.password)) {
    setup_error_ = "cannot connect to the test database at " + settings_.address + " as " + settings_.user +
                   ": " + kHowToRun;
    return;
  }
  drop_abandoned_databases(*server_);
  database_ = unique_name();
  // The drop comes first in case a database of this name was left by an earlier process with the
  // same id.
  for (db::Sql statement : {db::Sql("drop database if exists ?", db::Ident(database_)),
                            db::Sql("create database ? character set latin1 collate latin1_spanish_ci",
                                    db::Ident(database_))}) {
    // The first statement that fails stops the loop, with the server's error in the message.
    if (server_->Query(statement).NetErr()) {
      setup_error_ = "cannot create the test database " + database_ + ": " + server_->Error();
      return;
    }
  }
  if (!server_->SelectDB(database_)) {
    setup_error_ = "cannot select the test database " + database_ + ": " + server_->Error();
    return;
  }
  // A schema that fails to load still leaves the database in place, and TearDownTestSuite drops
  // it.
  if (auto error = db::run_script_file(*server_, schema_path()))
    setup_error_ = "schema.sql does not load: " + describe(*error);
}

void DatabaseTest::TearDownTestSuite() {
  // database_ is set before the database is created, so a half-finished set-up is still cleaned up
  // with "if exists".
  if (server_ && server_->connected() && !database_.empty())
    server_->Query(db::Sql("drop database if exists ?", db::Ident(database_)));
  server_.reset();
  database_.clear();
}

void DatabaseTest::SetUp() {
  // This fatal assertion is what turns a failed suite set-up into a failure of each test with its
  // reason, instead of a skip.
  ASSERT_TRUE(setup_error_.empty()) << setup_error_;
  // Called for its effect: reading the error clears the connection's failure flag, so an earlier
  // test's failure does not leak into this one.
  server_->Error();
}

db::Server& DatabaseTest::server() { return *server_; }
const std::string& DatabaseTest::database_name() { return database_; }
const ConnectionSettings& DatabaseTest::settings() { return settings_; }

::testing::AssertionResult DatabaseTest::connect(db::Server& connection, const std::string& address) {
  // An empty address connects straight to the test server. Any other address, such as a proxy's,
  // is used as given, with the same account.
  const std::string at = address.empty() ? settings_.address : address;
  if (!connection.New(at, settings_.user, settings_.password))
    return ::testing::AssertionFailure() << "cannot connect at " << at << ": " << connection.Error();
  if (!connection.SelectDB(database_))
    return ::testing::AssertionFailure() << "cannot select " << database_ << ": " << connection.Error();
  return ::testing::AssertionSuccess();
}

int DatabaseTest::round_trips_of(const std::function<void(db::Server&)>& work) {
  db::Server connection;
  if (!connect(connection)) {
    ADD_FAILURE() << "cannot connect to count round trips";
    return 0;
  }
  // The connection's own set-up trips are counted before this point, so only work's trips are
  // returned. For example, 3 before and 5 after gives 2.
  const auto before = connection.round_trips_sent();
  work(connection);
  return static_cast<int>(connection.round_trips_sent() - before);
}

void DatabaseTest::load_demo() {
  auto error = db::run_script_file(*server_, demo_path());
  if (!error) return;
  std::string message = "demo.sql does not load: " + describe(*error);
  // With no current test the call comes from a suite's SetUpTestSuite. The failure is stored,
  // first one kept, so SetUp fails every test with it.
  if (::testing::UnitTest::GetInstance()->current_test_info() == nullptr) {
    if (setup_error_.empty()) setup_error_ = message;
    return;
  }
  // FAIL returns only from this function, so the calling test goes on unless it checks for the
  // fatal failure.
  FAIL() << message;
}

void DatabaseTest::run(std::string_view script) {
  auto error = run_as_file(*server_, script);
  if (!error) return;
  // Called from a suite's own set-up, the failure must reach every test of the suite.
  if (::testing::UnitTest::GetInstance()->current_test_info() == nullptr) {
    if (setup_error_.empty()) setup_error_ = "suite set-up: " + describe(*error);
    return;
  }
  FAIL() << describe(*error);
}

// Both checks are needed: server_ is null when the settings were missing, and setup_error_ is set
// for the other failures.
bool DatabaseTest::ready() { return setup_error_.empty() && server_ != nullptr; }

}  // namespace dbtest
