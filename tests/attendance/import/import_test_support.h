// What the punch import tests share: a folder of the test's own for the punch file, under the
// test program's working folder (its build folder) and named relative to it, as paramet holds
// folders; a punch table that refuses a clock code; and the punches stored in marcas_reloj, one
// readable text per row.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "attendance/import/punch_import.h"
#include "db/server.h"
#include "db/sql.h"
#include "db/test_database.h"

namespace attendance {
inline void PrintTo(const ImportCounts& c, std::ostream* os) { *os << "{" << c.processed << ", " << c.errors << "}"; }
inline void PrintTo(ImportEnd end, std::ostream* os) {
  static const char* const names[] = {"nothing to import", "busy", "file failed", "stopped", "completed"};
  *os << names[static_cast<int>(end)];
}
}  // namespace attendance

namespace importtest {

class PunchFolder {
 public:
  PunchFolder() {
    std::string pattern = "punch-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "cannot create a test folder";
    name_ = pattern;
  }
  ~PunchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(name_, ignored);
  }
  PunchFolder(const PunchFolder&) = delete;
  PunchFolder& operator=(const PunchFolder&) = delete;

  // Relative to the working folder, without a separator at the end.
  const std::string& name() const { return name_; }
  std::string path(const std::string& file) const { return name_ + "/" + file; }

  void write(const std::string& file, const std::string& content) const {
    std::ofstream(path(file), std::ios::binary) << content;
  }
  std::string read(const std::string& file) const {
    std::ifstream in(path(file), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  std::vector<std::string> files() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(name_)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::string name_;
};

// A suite database (`Base`: dbtest::DatabaseTest or one made from it) whose marcas_reloj refuses
// the clock code "RECHAZAR", as a server refuses a row it cannot take, with no punches and no
// file known to the import at the start of each test.
template <typename Base>
class RefusingPunchTable : public Base {
 protected:
  static void SetUpTestSuite() {
    Base::SetUpTestSuite();
    if (Base::ready()) Base::run("ALTER TABLE marcas_reloj ADD CONSTRAINT punch_refused CHECK (rut <> 'RECHAZAR')");
  }
  void SetUp() override {
    Base::SetUp();
    forget_imports();
  }
  // No punch stored, and no file's progress: any file is new to the import again.
  static void forget_imports() {
    Base::run("DELETE FROM marcas_reloj");
    Base::run("DELETE FROM importaciones_marcas");
    Base::run("DELETE FROM sellos_marcas");
    Base::run("DELETE FROM sellos_cadena");
  }
};

// "rut|yyyy-mm-dd|hora|tipo|l_original|l_almuerzo", by moment and clock code.
inline std::vector<std::string> stored_punches(db::Server& server) {
  db::ResultSet result = server.Query(db::Sql(
      "select rut, fecha, hora, tipo, l_original, l_almuerzo from marcas_reloj order by fecha, hora, rut"));
  EXPECT_FALSE(result.NetErr()) << server.Error();
  std::vector<std::string> rows;
  for (; !result.Eof(); result.Skip()) {
    const db::Row row = result.GetRow();
    rows.push_back(row.FieldGet("rut").as_text() + "|" + row.FieldGet("fecha").as_date().iso() + "|" +
                   row.FieldGet("hora").as_text() + "|" + row.FieldGet("tipo").as_text() + "|" +
                   (row.FieldGet("l_original").as_bool() ? "1" : "0") + "|" +
                   (row.FieldGet("l_almuerzo").as_bool() ? "1" : "0"));
  }
  return rows;
}

// The folder paramet points at, stored as it stands.
inline void point_paramet_at(db::Server& server, const std::string& folder) {
  const db::ResultSet result = server.Query(db::Sql("update paramet set path_arch_marcas = ?", folder));
  EXPECT_FALSE(result.NetErr()) << server.Error();
}

}  // namespace importtest
