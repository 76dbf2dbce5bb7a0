// Times the punch import of a file of many lines (the whole import: claim, batches with their
// progress rows, archive) against the server's own bulk load of the same rows into the same
// table (LOAD DATA LOCAL INFILE), side by side, and checks that both stored the same rows. The
// import runs twice: as it is, sealing every punch, and storing the punches without seals, as it
// did before they existed, so that one run shows what sealing costs.
//
//   punch_import_bench [LINES]     (default 100000)
//
// Uses the server of HORALIS_TEST_DB_HOST/_PORT/_USER/_PASSWORD (tools/bench.sh sets them) and a
// scratch database that is dropped at the end.
#include <mysql.h>
#include <unistd.h>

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

struct Files {
  std::string punch_file;  // as the clock writes it
  std::string bulk_file;   // the same rows, a line of tab-separated columns each
};

// Lines of many employees over many days, every event code the clock writes.
Files make_files(long lines) {
  Files files;
  const platform::Date first = platform::Date::ymd(2024, 1, 1);
  for (long i = 0; i < lines; ++i) {
    char code[9], time[6];
    std::snprintf(code, sizeof code, "%02ld%06ld", i % 97, i % 5000);
    std::snprintf(time, sizeof time, "%02ld:%02ld", (i / 7) % 24, i % 60);
    const platform::Date day = first + static_cast<int>(i / 5000);
    const char* event = i % 4 == 0 ? "IN" : i % 4 == 1 ? "30" : "OU";
    files.punch_file += std::string("0001") + code + " " + day.dmy() + " " + time + " " + event + " 0001\r\n";
    files.bulk_file += std::string(code) + "\t" + day.iso() + "\t" + time + "\t" + (i % 4 == 0 ? "E" : "S") +
                       "\t1\t" + (i % 4 == 1 ? "1" : "0") + "\n";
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

}  // namespace

int main(int argc, char** argv) {
  const long lines = argc > 1 ? std::atol(argv[1]) : 100000;
  if (lines < 1) return bench::fail(kProgram, "uso: punch_import_bench [LINEAS]");
  db::Server server;
  if (!bench::connect(server)) return bench::fail(kProgram, "no connection to the test server: " + server.Error());
  std::string error;
  bench::ScratchDatabase scratch(server, "horalis_bench_" + std::to_string(::getpid()), error);
  if (!error.empty()) return bench::fail(kProgram, error);

  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("horalis_bench_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const Files files = make_files(lines);
  const std::string bulk_path = (folder / "filas.tsv").string();
  if (!platform::write_file(platform::program_path(bulk_path), files.bulk_file))
    return bench::fail(kProgram, "cannot write the files in " + folder.string());

  const Imported sealed = import_file(server, folder, files.punch_file, lines, true);
  const Imported unsealed = import_file(server, folder, files.punch_file, lines, false);
  double bulk_seconds = 0;
  const std::string bulk_error = bulk_load(scratch.name(), bulk_path, bulk_seconds);
  const long bulk_loaded = stored_rows(server);
  std::filesystem::remove_all(folder);
  for (const Imported* imported : {&sealed, &unsealed})
    if (!imported->error.empty()) return bench::fail(kProgram, imported->error);
  if (!bulk_error.empty() || bulk_loaded != lines) return bench::fail(kProgram, "the bulk load failed: " + bulk_error);

  std::cout << "lines " << lines << "\n"
            << std::left << std::setw(30) << "" << std::right << std::setw(10) << "seconds" << std::setw(14)
            << "lines/second" << std::setw(12) << "/ bulk load" << "\n";
  for (const auto& [name, seconds] : {std::pair<const char*, double>{"punch import", sealed.seconds},
                                      std::pair<const char*, double>{"punch import without seals", unsealed.seconds},
                                      std::pair<const char*, double>{"LOAD DATA LOCAL INFILE", bulk_seconds}})
    std::cout << std::left << std::setw(30) << name << std::right << std::setw(10) << std::fixed
              << std::setprecision(3) << seconds << std::setw(14) << std::setprecision(0) << lines / seconds
              << std::setw(11) << std::setprecision(2) << seconds / bulk_seconds << "x\n";
  std::cout << "sealing: import time x" << std::setprecision(2) << sealed.seconds / unsealed.seconds << "\n";
  return 0;
}
