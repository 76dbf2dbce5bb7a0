// A fresh database for each test suite, on the private test server that the test script
// starts (tools/db-test-env.sh exports HORALIS_TEST_DB_HOST, _PORT, _USER and _PASSWORD).
//
//   class PunchListTest : public dbtest::DatabaseTest {};
//   TEST_F(PunchListTest, ...) { server().Query(db::Sql("...")); }
//
// Each fixture class gets its own database, created from schema.sql with a name unique to
// the suite and the process, selected on a connected db::Server and dropped when the suite
// ends. A missing variable or an unreachable server fails every test of the suite with a
// message saying how to start the server; nothing is ever skipped.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "db/server.h"

namespace dbtest {

struct ConnectionSettings {
  std::string address;  // host:port
  std::string user;
  std::string password;
};

// The settings from the environment, or the reason they are incomplete.
std::optional<ConnectionSettings> connection_settings(std::string& error);

std::filesystem::path schema_path();
std::filesystem::path demo_path();
std::filesystem::path primary_keys_path();
std::filesystem::path import_runs_path();

class DatabaseTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;

  // The suite's connection; its failure flag is cleared before every test.
  static db::Server& server();
  static const std::string& database_name();
  // The test server's address and account.
  static const ConnectionSettings& settings();
  // Connects `connection` to the suite's database: straight to the test server, or at `address`
  // (a CuttingProxy in front of it). Use as ASSERT_TRUE(connect(...)).
  static ::testing::AssertionResult connect(db::Server& connection, const std::string& address = {});
  // Whether the suite's database is there (for suites that add rows in their own
  // SetUpTestSuite after calling this one).
  static bool ready();
  // Loads the demo company into the suite's database.
  static void load_demo();
  // Runs statements that a test needs as they stand (set-up rows), written in UTF-8 like the
  // sources. A failure fails the test, or every test of the suite when it happens in the
  // suite's set-up.
  static void run(std::string_view script);
  // The round trips `work` makes on a connection of its own to the suite's database: where a
  // test of every cut finds the commit of a store.
  static int round_trips_of(const std::function<void(db::Server&)>& work);

 private:
  static std::unique_ptr<db::Server> server_;
  static ConnectionSettings settings_;
  static std::string database_;
  static std::string setup_error_;
};

}  // namespace dbtest
