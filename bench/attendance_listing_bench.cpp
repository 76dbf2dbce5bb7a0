// Times the group attendance listing of a synthetic company written to a file with each of the
// three evaluators: statement by statement (the reference), the read-ahead of one employee at a
// time, and the group read-ahead that the listings use, whose statements do not grow with the
// employees; and the period totals. Each runs over a relay that adds 0, 2 and 20 ms to every
// round trip (latency_relay.h), giving its statements, the round trips the relay saw, the
// seconds, the largest statement the server received, the resident memory the run added at its
// peak (peak_memory.h) and whether it wrote the reference's bytes.
//
//   attendance_listing_bench [EMPLOYEES [DAYS]]     (defaults 50 and 31)
//
// The reference runs only up to 20,000 employee-days (above that the bytes are compared with the
// read-ahead's), and over a slow link an evaluator runs only where it would wait less than a
// minute for its round trips: the line says how long it would wait.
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
#include <map>
#include <memory>
#include <string>

#include "attendance/listing/attendance_report.h"
#include "attendance/period/read_ahead_day_evaluator.h"
#include "attendance/totals/payroll_totals.h"
#include "bench_database.h"
#include "latency_relay.h"
#include "peak_memory.h"
#include "platform/console/console.h"
#include "platform/console/unattended_backend.h"
#include "platform/os/files.h"
#include "platform/printing/printer.h"
#include "shell/session.h"
#include "synthetic_company.h"

namespace {

constexpr const char* kProgram = "attendance_listing_bench";
constexpr long kReferenceEmployeeDays = 20000;
constexpr double kLongestWaitSeconds = 60;

struct Run {
  bool complete = false;
  double seconds = 0;
  std::uint64_t statements = 0;
  std::uint64_t round_trips = 0;
  std::uint64_t largest_statement = 0;
  long peak_kb = 0;
  std::string bytes;
};

using Factory = std::function<std::unique_ptr<attendance::DayEvaluator>(db::Server&, shell::ErrorReport)>;
// Runs on the connection given and fills in the run's figures of its own; sets the peak memory
// the run added over `start_kb` before the benchmark's own copies of the output.
using Work = std::function<bool(db::Server&, Run&, long start_kb)>;

// A fresh connection over a relay of `round_trip`, on the scratch database; `work` runs there.
Run measure(const std::string& database, std::chrono::milliseconds round_trip, const Work& work) {
  Run run;
  bench::LatencyRelay relay(bench::server_address(), round_trip);
  db::Server server;
  if (!server.New(relay.address(), bench::environment("HORALIS_TEST_DB_USER", "root"),
                  bench::environment("HORALIS_TEST_DB_PASSWORD", "")) ||
      !server.SelectDB(database))
    return run;
  const long start_kb = bench::reset_peak_memory();
  const auto trips_before = relay.round_trips();
  const auto statements_before = server.statements_sent();
  const auto start = std::chrono::steady_clock::now();
  run.complete = work(server, run, start_kb);
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.statements = server.statements_sent() - statements_before;
  run.round_trips = relay.round_trips() - trips_before;
  run.largest_statement = relay.largest_request();
  return run;
}

Work listing(const attendance::ListingRequest& request, const Factory& factory) {
  return [request, factory](db::Server& server, Run& run, long start_kb) {
    const std::string output =
        std::filesystem::temp_directory_path() / ("horalis_bench_" + std::to_string(::getpid()) + ".txt");
    platform::Printer printer;
    if (!printer.open_file(output)) return false;
    long failures = 0;
    auto evaluator = factory(server, [&failures](const std::string&) { ++failures; });
    const bool complete = attendance::write_attendance_report(printer, request, *evaluator, server,
                                                              [&failures](const std::string&) { ++failures; });
    const bool closed = static_cast<bool>(printer.close());
    run.peak_kb = bench::peak_memory_kb() - start_kb;
    run.bytes = platform::read_file(output).value_or("");
    std::filesystem::remove(output);
    return complete && closed && failures == 0;
  };
}

Work totals(const attendance::ListingRequest& request) {
  return [request](db::Server& server, Run& run, long start_kb) {
    long failures = 0;
    const auto all = attendance::payroll_totals(request, server, [&failures](const std::string&) { ++failures; });
    run.peak_kb = bench::peak_memory_kb() - start_kb;
    return all.has_value() && failures == 0;
  };
}

void print_heading() {
  std::cout << std::left << std::setw(8) << "rtt ms" << std::setw(24) << "evaluator" << std::right << std::setw(11)
            << "statements" << std::setw(12) << "round trips" << std::setw(10) << "seconds" << std::setw(13)
            << "largest KB" << std::setw(10) << "+peak MB" << std::setw(11) << "same bytes" << "\n";
}

void print(long rtt, const char* name, const Run& run, const std::string& expected) {
  std::cout << std::left << std::setw(8) << rtt << std::setw(24) << name << std::right << std::setw(11)
            << run.statements << std::setw(12) << run.round_trips << std::setw(10) << std::fixed
            << std::setprecision(2) << run.seconds << std::setw(13) << std::setprecision(1)
            << static_cast<double>(run.largest_statement) / 1024 << std::setw(10)
            << static_cast<double>(run.peak_kb) / 1024 << std::setw(11)
            << (run.bytes.empty() ? "-" : run.bytes == expected ? "yes" : "NO") << "\n";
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
  const long employee_days = static_cast<long>(size.employees) * size.days;
  std::cout << "employees " << size.employees << ", days " << size.days << "\n";
  print_heading();

  bool all_same = true;
  bool all_complete = true;
  std::string expected;
  // Each evaluator's statements at 0 ms, to tell what it would wait for over a slow link.
  std::map<std::string, std::uint64_t> statements;
  const auto run = [&](long rtt, const char* name, const Work& work, bool listing_bytes) {
    const auto known = statements.find(name);
    const double wait = known == statements.end() ? 0 : static_cast<double>(known->second) * static_cast<double>(rtt) / 1000;
    if (wait >= kLongestWaitSeconds) {
      std::cout << std::left << std::setw(8) << rtt << std::setw(24) << name << std::right << std::setw(11)
                << known->second << "  not run: would wait about " << std::setprecision(0) << std::fixed << wait
                << " s for its round trips alone\n";
      return;
    }
    const Run figures = measure(scratch.name(), std::chrono::milliseconds(rtt), work);
    statements.emplace(name, figures.statements);
    if (listing_bytes && expected.empty()) expected = figures.bytes;
    all_complete = all_complete && figures.complete;
    if (listing_bytes) all_same = all_same && figures.bytes == expected;
    print(rtt, name, figures, expected);
  };
  for (const long rtt : {0L, 2L, 20L}) {
    if (employee_days <= kReferenceEmployeeDays)
      run(rtt, "statement by statement", listing(request, attendance::make_statement_day_evaluator), true);
    run(rtt, "read ahead", listing(request, attendance::make_read_ahead_day_evaluator), true);
    run(rtt, "group read ahead", listing(request, attendance::make_group_day_evaluator), true);
    run(rtt, "period totals (group)", totals(request), false);
  }
  std::cout << "report bytes " << expected.size() << ", identical bytes " << (all_same ? "yes" : "NO") << "\n";
  if (!all_complete) return bench::fail(kProgram, "a listing or the totals failed; the figures would mean nothing");
  return all_same ? 0 : 1;
}
