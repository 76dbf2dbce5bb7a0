// Times the group attendance listing of a synthetic company written to a file, once with the
// statement-by-statement evaluator (the reference) and once with the read-ahead evaluator that
// the listings use, and counts the statements each sends; says whether both wrote the same bytes.
// A third row does the same for the period totals of the same employees and period.
//
//   attendance_listing_bench [EMPLOYEES [DAYS]]     (defaults 50 and 31)
//
// Uses the server of HORALIS_TEST_DB_HOST/_PORT/_USER/_PASSWORD (tools/bench.sh sets them) and a
// scratch database that is dropped at the end.
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iomanip>
#include <iostream>
#include <memory>
#include <string>

#include "attendance/period/read_ahead_day_evaluator.h"
#include "attendance/listing/attendance_report.h"
#include "attendance/totals/payroll_totals.h"
#include "bench_database.h"
#include "platform/console/console.h"
#include "platform/console/unattended_backend.h"
#include "platform/os/files.h"
#include "platform/printing/printer.h"
#include "shell/session.h"
#include "synthetic_company.h"

namespace {

constexpr const char* kProgram = "attendance_listing_bench";

struct Run {
  bool complete = false;
  double seconds = 0;
  std::uint64_t statements = 0;
  std::string bytes;
};

using Factory = std::function<std::unique_ptr<attendance::DayEvaluator>(db::Server&, shell::ErrorReport)>;

Run list(db::Server& server, const attendance::ListingRequest& request, const Factory& factory) {
  const std::string output =
      std::filesystem::temp_directory_path() / ("horalis_bench_" + std::to_string(::getpid()) + ".txt");
  Run run;
  platform::Printer printer;
  if (!printer.open_file(output)) return run;
  long failures = 0;
  auto report = [&failures](const std::string&) { ++failures; };
  auto evaluator = factory(server, report);
  const auto statements_before = server.statements_sent();
  const auto start = std::chrono::steady_clock::now();
  const bool complete = attendance::write_attendance_report(printer, request, *evaluator, server, report);
  const bool closed = static_cast<bool>(printer.close());
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.statements = server.statements_sent() - statements_before;
  run.complete = complete && closed && failures == 0;
  run.bytes = platform::read_file(output).value_or("");
  std::filesystem::remove(output);
  return run;
}

Run totals(db::Server& server, const attendance::ListingRequest& request) {
  Run run;
  long failures = 0;
  const auto statements_before = server.statements_sent();
  const auto start = std::chrono::steady_clock::now();
  const auto all = attendance::payroll_totals(request, server, [&failures](const std::string&) { ++failures; });
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.statements = server.statements_sent() - statements_before;
  run.complete = all.has_value() && failures == 0;
  return run;
}

void print(const char* name, const Run& run, double employee_days) {
  std::cout << std::left << std::setw(24) << name << std::right << std::setw(10) << run.statements
            << std::setw(12) << std::fixed << std::setprecision(2)
            << static_cast<double>(run.statements) / employee_days << std::setw(12) << std::setprecision(3)
            << run.seconds << "\n";
}

}  // namespace

int main(int argc, char** argv) {
  bench::CompanySize size;
  if (argc > 1) size.employees = std::atoi(argv[1]);
  if (argc > 2) size.days = std::atoi(argv[2]);
  if (size.employees < 1 || size.days < 1) return bench::fail(kProgram, "uso: attendance_listing_bench [EMPLEADOS [DIAS]]");

  platform::console().attach(std::make_unique<platform::UnattendedBackend>());
  auto& s = shell::session();
  if (!bench::connect(s.OSERVER)) return bench::fail(kProgram, "no connection to the test server: " + s.OSERVER.Error());
  std::string error;
  bench::ScratchDatabase scratch(s.OSERVER, "horalis_bench_" + std::to_string(::getpid()), error);
  if (!error.empty()) return bench::fail(kProgram, error);
  if (auto failed = bench::build_synthetic_company(s.OSERVER, size)) return bench::fail(kProgram, "data: " + *failed);

  attendance::ListingRequest request;
  request.from = size.first_day;
  request.to = size.first_day + (size.days - 1);
  request.user = bench::kBenchUser;
  const Run reference = list(s.OSERVER, request, attendance::make_statement_day_evaluator);
  const Run read_ahead = list(s.OSERVER, request, attendance::make_listing_day_evaluator);
  const Run period_totals = totals(s.OSERVER, request);
  if (!reference.complete || !read_ahead.complete || !period_totals.complete)
    return bench::fail(kProgram, "a listing or the totals failed; the figures would mean nothing");

  const double employee_days = static_cast<double>(size.employees) * size.days;
  std::cout << "employees " << size.employees << ", days " << size.days << ", report bytes "
            << reference.bytes.size() << "\n"
            << std::left << std::setw(24) << "evaluator" << std::right << std::setw(10) << "statements"
            << std::setw(12) << "per emp-day" << std::setw(12) << "seconds" << "\n";
  print("statement by statement", reference, employee_days);
  print("read ahead", read_ahead, employee_days);
  print("period totals", period_totals, employee_days);
  std::cout << "statements per employee (read ahead) " << std::setprecision(2)
            << static_cast<double>(read_ahead.statements) / size.employees << "\n"
            << "wall time ratio " << std::setprecision(1) << reference.seconds / read_ahead.seconds << "x\n"
            << "identical bytes " << (reference.bytes == read_ahead.bytes ? "yes" : "NO") << "\n";
  return reference.bytes == read_ahead.bytes ? 0 : 1;
}
