// Times the group attendance listing of a synthetic company written to a file, and counts the
// statements it sends: the figure that a faster day evaluation has to bring down.
//
//   attendance_listing_bench [EMPLOYEES [DAYS]]     (defaults 50 and 31)
//
// Uses the server of HORALIS_TEST_DB_HOST/_PORT/_USER/_PASSWORD (tools/bench.sh sets them) and a
// scratch database that is dropped at the end.
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "attendance/listing/attendance_report.h"
#include "attendance/day/day_evaluation.h"
#include "db/script.h"
#include "db/sql.h"
#include "platform/console/console.h"
#include "platform/printing/printer.h"
#include "platform/console/unattended_backend.h"
#include "shell/session.h"
#include "synthetic_company.h"

namespace {

std::string environment(const char* name, const char* fallback) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? value : fallback;
}

int fail(const std::string& message) {
  std::cerr << "attendance_listing_bench: " << message << "\n";
  return 1;
}

bool connect(db::Server& server) {
  const std::string address = environment("HORALIS_TEST_DB_HOST", "127.0.0.1") + ":" +
                              environment("HORALIS_TEST_DB_PORT", "3308");
  return server.New(address, environment("HORALIS_TEST_DB_USER", "root"),
                    environment("HORALIS_TEST_DB_PASSWORD", ""));
}

// Drops the scratch database however the run ends.
struct ScratchDatabase {
  db::Server& server;
  std::string name;
  ~ScratchDatabase() { server.Query(db::Sql("drop database if exists ?", db::Ident(name))); }
};

}  // namespace

int main(int argc, char** argv) {
  bench::CompanySize size;
  if (argc > 1) size.employees = std::atoi(argv[1]);
  if (argc > 2) size.days = std::atoi(argv[2]);
  if (size.employees < 1 || size.days < 1) return fail("uso: attendance_listing_bench [EMPLEADOS [DIAS]]");

  platform::console().attach(std::make_unique<platform::UnattendedBackend>());
  auto& s = shell::session();
  if (!connect(s.OSERVER)) return fail("no connection to the test server: " + s.OSERVER.Error());
  ScratchDatabase scratch{s.OSERVER, "horalis_bench_" + std::to_string(::getpid())};
  s.OSERVER.Query(db::Sql("drop database if exists ?", db::Ident(scratch.name)));
  s.OSERVER.Query(db::Sql("create database ? character set latin1", db::Ident(scratch.name)));
  if (!s.OSERVER.SelectDB(scratch.name)) return fail(s.OSERVER.Error());
  if (auto error = db::run_script_file(s.OSERVER, HORALIS_SCHEMA_FILE)) return fail("schema: " + error->message);
  if (auto error = bench::build_synthetic_company(s.OSERVER, size)) return fail("data: " + *error);

  const std::string output = std::filesystem::temp_directory_path() / ("horalis_bench_" + std::to_string(::getpid()) + ".txt");
  platform::Printer printer;
  if (auto opened = printer.open_file(output); !opened) return fail(opened.error());
  long failures = 0;
  auto report = [&failures](const std::string&) { ++failures; };
  auto evaluator = attendance::make_statement_day_evaluator(s.OSERVER, report);
  attendance::ListingRequest request;
  request.from = size.first_day;
  request.to = size.first_day + (size.days - 1);
  request.user = bench::kBenchUser;

  const auto statements_before = s.OSERVER.statements_sent();
  const auto start = std::chrono::steady_clock::now();
  const bool complete = attendance::write_attendance_report(printer, request, *evaluator, s.OSERVER, report);
  const auto closed = printer.close();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const auto statements = s.OSERVER.statements_sent() - statements_before;
  const auto bytes = std::filesystem::file_size(output);
  std::filesystem::remove(output);
  if (!complete || !closed || failures != 0) return fail("the listing failed; the figures would mean nothing");

  const double employee_days = static_cast<double>(size.employees) * size.days;
  std::cout << "employees " << size.employees << ", days " << size.days << ", report bytes " << bytes << "\n"
            << "wall time " << seconds << " s\n"
            << "statements " << statements << "\n"
            << "statements per employee-day " << static_cast<double>(statements) / employee_days << "\n";
  return 0;
}
