// What the benchmarks share: the test server's connection and a scratch database made from
// schema.sql, dropped however the run ends.
#pragma once

#include <string>

#include "db/server.h"

namespace bench {

// HORALIS_TEST_DB_* (tools/bench.sh sets them), with the test script's defaults.
std::string environment(const char* name, const char* fallback);
std::string server_address();
bool connect(db::Server& server);

// Prints the message on standard error and gives the exit status of a failed run.
int fail(const std::string& program, const std::string& message);

class ScratchDatabase {
 public:
  // Creates and selects the database on `server`, with every table of the schema; `error` says
  // why when it could not.
  ScratchDatabase(db::Server& server, const std::string& name, std::string& error);
  ~ScratchDatabase();
  ScratchDatabase(const ScratchDatabase&) = delete;
  ScratchDatabase& operator=(const ScratchDatabase&) = delete;
  const std::string& name() const { return name_; }

 private:
  db::Server& server_;
  std::string name_;
};

}  // namespace bench
