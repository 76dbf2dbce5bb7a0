/*
 * Imports the clock terminal's punch file: the folder comes from `paramet`, the file is read
 * whole, each non-blank line becomes one `marcas_reloj` row, and the file is then renamed to a
 * dated archive name beside it. Each step returns a Result or Status carrying the server's or the
 * file system's error text, so the caller stops at the first failing step. Storing counts lines
 * rather than failing: a bad line or a refused insert only adds to `errors`, and the run goes on
 * to the next line.
 */
#include "attendance/punch_import.h"

#include <algorithm>

#include "attendance/punch_file.h"
#include "db/sql.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "shell/text_routines.h"

namespace attendance {
namespace {

// Stores one line; false when it was not stored. A refused row is counted by the caller, so the
// connection's failure flag is cleared for the screens that test it afterwards.
bool store_punch_line(db::Server& server, std::string_view line) {
  // A line without a readable punch never reaches the server, so it costs no statement.
  const std::optional<FilePunch> punch = read_punch_line(line);
  if (!punch) return false;
  const db::ResultSet result = server.Query(
      db::Sql("insert into marcas_reloj (rut, fecha, hora, tipo, l_original, l_almuerzo) values (?, ?, ?, ?, ?, ?)",
              punch->clock_code, punch->date, punch->time, punch->type, true, punch->lunch));
  if (!result.NetErr()) return true;
  // Called only for its side effect of clearing the failure flag; the returned text is dropped
  // because the row is already counted as an error.
  server.Error();
  return false;
}

std::string without(std::string text, char removed) {
  text.erase(std::remove(text.begin(), text.end(), removed), text.end());
  return text;
}

}  // namespace

// Only the first row of `paramet` is read and the value is returned untrimmed; `punch_folder`
// trims it.
platform::Result<std::string> stored_punch_folder(db::Server& server) {
  db::ResultSet result = server.Query(db::Sql("select path_arch_marcas from paramet limit 1"));
  if (result.NetErr()) return platform::Result<std::string>::failure(server.Error());
  return result.GetRow(1).FieldGet("path_arch_marcas").as_text();
}

platform::Status store_punch_folder(db::Server& server, const std::string& folder) {
  const db::ResultSet result = server.Query(db::Sql("update paramet set path_arch_marcas = ?", folder));
  if (result.NetErr()) return platform::Status::failure(server.Error());
  return {};
}

platform::Result<std::string> punch_folder(db::Server& server) {
  platform::Result<std::string> stored = stored_punch_folder(server);
  // A failure passes through with the server's text unchanged.
  if (!stored) return stored;
  return shell::trim(stored.value());
}

std::string punch_file_path(const std::string& folder) { return platform::path_in_folder(folder, kPunchFileName); }

platform::Result<std::string> read_punch_file(const std::string& path) {
  if (!platform::exists(path)) return platform::Result<std::string>::failure(kPunchFileMissing);
  return platform::read_file(path);
}

// Example: lines "A", "", "B" where B is refused give progress(0) after A and progress(1) after B,
// ending as {processed 2, errors 1}; the blank line neither counts nor reports.
ImportCounts store_punches(db::Server& server, std::string_view file_text, const std::function<void(long)>& progress) {
  ImportCounts counts;
  for (const std::string& line : punch_file_lines(file_text)) {
    if (is_blank_line(line)) continue;
    const bool stored = store_punch_line(server, line);
    if (progress) progress(counts.processed);
    ++counts.processed;
    if (!stored) ++counts.errors;
  }
  return counts;
}

std::string punch_archive_name() {
  platform::Clock& clock = platform::clock();
  // Slashes are dropped from the date and colons from the time, so "21/06/2019" and "08:05:09"
  // give "procesar_marcas_21062019_080509.dat".
  return "procesar_marcas_" + without(clock.today().dmy(), '/') + "_" + without(clock.time(), ':') + ".dat";
}

platform::Result<std::string> archive_punch_file(const std::string& path) {
  // Only '/' marks the folder: "c:/x/adam.dat" is archived in "c:/x/", and a path without '/' gets
  // the bare archive name.
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  const std::string archived = folder + punch_archive_name();
  if (platform::Status renamed = platform::rename_file(path, archived); !renamed)
    return platform::Result<std::string>::failure(renamed.error());
  return archived;
}

}  // namespace attendance
