// Times the punch import of a file of many lines (the whole import: claim, batches with their
// progress rows, archive) against the server's own bulk load of the same rows into the same
// table (LOAD DATA LOCAL INFILE), side by side, and checks that both stored the same rows. The
// import runs twice: as it is, sealing every punch, and storing the same punches without seals, so
// that one run shows what sealing costs. Each of the three runs three times in turn and the
// fastest counts. Two files: a company's, as a clock writes it, and the worst case for the seals,
// where every line begins a chain.
//
//   punch_import_bench [LINES [EMPLOYEES]]     (defaults 100000 and 800)
//
// Uses the server of HORALIS_TEST_DB_HOST/_PORT/_USER/_PASSWORD (tools/bench.sh sets them) and a
// scratch database that is dropped at the end.
#include <mysql.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <memory>
#include <string>

#include "attendance/import/punch_import.h"
#include "bench_database.h"
#include "db/address.h"
#include "db/sql.h"
#include "platform/base/date.h"
#include "platform/os/files.h"

namespace {

constexpr const char* kProgram = "punch_import_bench";
// The company of the realistic file: a month of its punches is about 100,000 lines.
constexpr long kCompanyEmployees = 800;

struct Files {
  std::string punch_file;  // as the clock writes it
  std::string bulk_file;   // the same rows, a line of tab-separated columns each
};

// One punch line, and its row as the bulk load takes it.
void add_line(Files& files, const std::string& code, platform::Date day, const std::string& time, int event) {
  const char* text = event == 0 ? "IN" : event == 1 ? "30" : "OU";
  files.punch_file += "0001" + code + " " + day.dmy() + " " + time + " " + text + " 0001\r\n";
  files.bulk_file += code + "\t" + day.iso() + "\t" + time + "\t" + (event == 0 ? "E" : "S") + "\t1\t" +
                     (event == 1 ? "1" : "0") + "\n";
}

std::string clock_code(long employee) {
  char code[24];
  std::snprintf(code, sizeof code, "%02ld%06ld", employee % 97, employee % 1000000);
  return code;
}

// A company's clock file as the clock writes it: `employees` people punching in, out to lunch,
// back and out every day, in the order of the day's punches, over as many days as the lines take.
Files company_file(long lines, long employees) {
  Files files;
  const platform::Date first = platform::Date::ymd(2024, 1, 1);
  const int slot_hours[] = {8, 13, 14, 18};
  const int slot_events[] = {0, 1, 0, 2};
  for (long i = 0; i < lines; ++i) {
    const long employee = i % employees, slot = (i / employees) % 4;
    char time[6];
    std::snprintf(time, sizeof time, "%02d:%02ld", slot_hours[slot] - (slot == 0 ? 1 : 0),
                  slot == 0 ? 30 + employee % 30 : employee % 30);
    add_line(files, clock_code(employee), first + static_cast<int>(i / (employees * 4)), time, slot_events[slot]);
  }
  return files;
}

// The worst case for the seals: every line the only punch of its clock code, so that every line
// begins a chain of its own.
Files one_punch_per_code_file(long lines) {
  Files files;
  const platform::Date first = platform::Date::ymd(2024, 1, 1);
  for (long i = 0; i < lines; ++i) {
    char time[6];
    std::snprintf(time, sizeof time, "%02ld:%02ld", (i / 7) % 24, i % 60);
    add_line(files, clock_code(i), first + static_cast<int>(i / 5000), time, static_cast<int>(i % 4 == 3 ? 2 : i % 4 % 3));
  }
  return files;
}

long stored_rows(db::Server& server) {
  db::ResultSet result = server.Query(db::Sql("select count(*) from marcas_reloj"));
  return static_cast<long>(result.GetRow(1).FieldGet(1).as_number().integer());
}

// Nothing stored and no file known: the next import or load starts from empty tables (emptied
// at once, so that no purge of the rows before runs in the background meanwhile).
void forget_punches(db::Server& server) {
  for (const char* table : {"marcas_reloj", "importaciones_marcas", "sellos_cadena", "sellos_marcas", "auditoria"})
    server.Query(db::Sql("truncate table ?", db::Ident(table)));
}

struct Imported {
  double seconds = 0;
  long rows = 0;
  std::string error;  // empty when every line was stored
};

// Imports the punch file written into `folder` and forgets what it stored.
Imported import_file(db::Server& server, const std::filesystem::path& folder, const std::string& punch_file,
                     long lines, bool seal) {
  if (!platform::write_file(platform::program_path((folder / "adam.dat").string()), punch_file))
    return {0, 0, "cannot write the punch file in " + folder.string()};
  attendance::ImportOptions options;
  options.seal = seal;
  const auto start = std::chrono::steady_clock::now();
  const attendance::ImportRun run =
      attendance::import_punch_file(server, platform::program_path(folder.string()), options);
  Imported imported{std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
                    stored_rows(server), ""};
  if (run.end != attendance::ImportEnd::kCompleted || run.counts.errors != 0 || imported.rows != lines)
    imported.error = "the import did not store every line: " + run.error;
  forget_punches(server);
  return imported;
}

// The server's bulk load on a connection of its own that allows a local file.
std::string bulk_load(const std::string& database, const std::string& path, double& seconds) {
  const std::optional<db::Address> address = db::parse_address(bench::server_address());
  if (!address) return "not a server address: " + bench::server_address();
  std::unique_ptr<MYSQL, void (*)(MYSQL*)> handle(mysql_init(nullptr), mysql_close);
  const unsigned int allow = 1;
  mysql_options(handle.get(), MYSQL_OPT_LOCAL_INFILE, &allow);
  mysql_options(handle.get(), MYSQL_SET_CHARSET_NAME, "latin1");
  const std::string user = bench::environment("HORALIS_TEST_DB_USER", "root");
  const std::string password = bench::environment("HORALIS_TEST_DB_PASSWORD", "");
  if (mysql_real_connect(handle.get(), address->host.c_str(), user.c_str(), password.c_str(), database.c_str(),
                         address->port, nullptr, 0) == nullptr)
    return mysql_error(handle.get());
  std::string escaped(path.size() * 2 + 1, '\0');
  escaped.resize(mysql_real_escape_string(handle.get(), escaped.data(), path.c_str(), path.size()));
  const std::string statement = "load data local infile '" + escaped +
                                "' into table marcas_reloj (rut, fecha, hora, tipo, l_original, l_almuerzo)";
  const auto start = std::chrono::steady_clock::now();
  const int failed = mysql_query(handle.get(), statement.c_str());
  seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return failed != 0 ? mysql_error(handle.get()) : "";
}

// The three figures of one file.
struct Figures {
  double sealed = 0, unsealed = 0, bulk = 0;
  std::string error;  // empty when each stored every line
};

// Each of the three runs this many times, in turn, and the fastest of each counts: on a shared
// machine one run alone moves by a fifth, and the first of a kind pays for warming up.
constexpr int kRounds = 3;

Figures measure(db::Server& server, const std::string& database, const std::filesystem::path& folder,
                const Files& files, long lines) {
  const std::string bulk_path = (folder / "filas.tsv").string();
  if (!platform::write_file(platform::program_path(bulk_path), files.bulk_file))
    return {0, 0, 0, "cannot write the files in " + folder.string()};
  Figures figures;
  for (int round = 0; round < kRounds && figures.error.empty(); ++round) {
    // The order changes from round to round, so that neither import always follows the other.
    const bool sealed_first = round % 2 == 0;
    const Imported first = import_file(server, folder, files.punch_file, lines, sealed_first);
    const Imported second = import_file(server, folder, files.punch_file, lines, !sealed_first);
    const Imported& sealed = sealed_first ? first : second;
    const Imported& unsealed = sealed_first ? second : first;
    double bulk = 0;
    const std::string bulk_error = bulk_load(database, bulk_path, bulk);
    const long bulk_loaded = stored_rows(server);
    forget_punches(server);
    for (const Imported* imported : {&sealed, &unsealed})
      if (!imported->error.empty()) figures.error = imported->error;
    if (figures.error.empty() && (!bulk_error.empty() || bulk_loaded != lines))
      figures.error = "the bulk load failed: " + bulk_error;
    const auto fastest = [round](double& best, double seconds) { best = round == 0 ? seconds : std::min(best, seconds); };
    fastest(figures.sealed, sealed.seconds);
    fastest(figures.unsealed, unsealed.seconds);
    fastest(figures.bulk, bulk);
  }
  return figures;
}

void print(const char* title, const Figures& figures, long lines) {
  std::cout << title << "\n"
            << std::left << std::setw(30) << "" << std::right << std::setw(10) << "seconds" << std::setw(14)
            << "lines/second" << std::setw(12) << "/ bulk load" << "\n";
  for (const auto& [name, seconds] : {std::pair<const char*, double>{"punch import", figures.sealed},
                                      std::pair<const char*, double>{"punch import without seals", figures.unsealed},
                                      std::pair<const char*, double>{"LOAD DATA LOCAL INFILE", figures.bulk}})
    std::cout << std::left << std::setw(30) << name << std::right << std::setw(10) << std::fixed
              << std::setprecision(3) << seconds << std::setw(14) << std::setprecision(0) << lines / seconds
              << std::setw(11) << std::setprecision(2) << seconds / figures.bulk << "x\n";
  std::cout << "sealing: import time x" << std::setprecision(2) << figures.sealed / figures.unsealed
            << ", ratio to the bulk load x" << (figures.sealed / figures.bulk) / (figures.unsealed / figures.bulk)
            << "\n\n";
}

}  // namespace

int main(int argc, char** argv) {
  const long lines = argc > 1 ? std::atol(argv[1]) : 100000;
  const long employees = argc > 2 ? std::atol(argv[2]) : kCompanyEmployees;
  if (lines < 1 || employees < 1) return bench::fail(kProgram, "uso: punch_import_bench [LINEAS [EMPLEADOS]]");
  db::Server server;
  if (!bench::connect(server)) return bench::fail(kProgram, "no connection to the test server: " + server.Error());
  std::string error;
  bench::ScratchDatabase scratch(server, "horalis_bench_" + std::to_string(::getpid()), error);
  if (!error.empty()) return bench::fail(kProgram, error);

  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("horalis_bench_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const Figures company = measure(server, scratch.name(), folder, company_file(lines, employees), lines);
  const Figures worst = measure(server, scratch.name(), folder, one_punch_per_code_file(lines), lines);
  std::filesystem::remove_all(folder);
  for (const Figures* figures : {&company, &worst})
    if (!figures->error.empty()) return bench::fail(kProgram, figures->error);

  std::cout << "lines " << lines << "\n\n";
  print(("a company's file: " + std::to_string(employees) + " employees punching four times a day").c_str(), company,
        lines);
  print("every line the only punch of its clock code (each begins a seal chain)", worst, lines);
  return 0;
}
