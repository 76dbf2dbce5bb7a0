/*
 * Gives the benchmarks their connection settings from the environment, with defaults, and a
 * scratch database whose life is tied to a ScratchDatabase object: made and selected in the
 * constructor, dropped in the destructor.
 */
#include "bench_database.h"

#include <cstdlib>
#include <iostream>

#include "db/script.h"
#include "db/sql.h"

namespace bench {

std::string environment(const char* name, const char* fallback) {
  const char* value = std::getenv(name);
  // An empty variable counts as unset, so HORALIS_TEST_DB_PORT set to nothing still gives 3308.
  return value != nullptr && *value != '\0' ? value : fallback;
}

std::string server_address() {
  return environment("HORALIS_TEST_DB_HOST", "127.0.0.1") + ":" + environment("HORALIS_TEST_DB_PORT", "3308");
}

bool connect(db::Server& server) {
  return server.New(server_address(), environment("HORALIS_TEST_DB_USER", "root"),
                    environment("HORALIS_TEST_DB_PASSWORD", ""));
}

int fail(const std::string& program, const std::string& message) {
  std::cerr << program << ": " << message << "\n";
  return 1;
}

ScratchDatabase::ScratchDatabase(db::Server& server, const std::string& name, std::string& error)
    : server_(server), name_(name) {
  // Dropping first clears any database already under this name; neither statement's result is
  // checked here, and a failed create shows up as SelectDB failing.
  server_.Query(db::Sql("drop database if exists ?", db::Ident(name_)));
  server_.Query(db::Sql("create database ? character set latin1", db::Ident(name_)));
  if (!server_.SelectDB(name_)) {
    error = server_.Error();
  } else if (auto failed = db::run_script_file(server_, HORALIS_SCHEMA_FILE)) {
    error = "schema: " + failed->message;
  }
}

ScratchDatabase::~ScratchDatabase() { server_.Query(db::Sql("drop database if exists ?", db::Ident(name_))); }

}  // namespace bench
