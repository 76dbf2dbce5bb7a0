// horalisctl sellar, verificar and auditoria on the test server: older punches sealed late, a
// change behind the program's back found with a failing status, the trail as CSV and JSON.
#include <gtest/gtest.h>

#include "horalisctl/commands.h"
#include "platform/os/files.h"
#include "shell/session.h"
#include "shell/shell_database.h"

namespace {


using horalisctl::Options;

// Each test starts from empty users, punches, seals, audit and employee tables. Two users are then
// inserted: jefe holds the configuration right and otro does not. There is one employee, and three
// punches spread over two RUTs. The session is logged in as jefe.
class AuditCommands : public shelltest::ShellDatabaseTest {
 protected:
  void SetUp() override {
    ShellDatabaseTest::SetUp();
    // A fatal failure in the base setup means there is no usable server, so the inserts are
    // skipped.
    if (HasFatalFailure()) return;
    run("delete from usuarios; delete from marcas_reloj; delete from sellos_marcas; delete from sellos_cadena;"
        " delete from auditoria; delete from operario;"
        "insert into usuarios (usuario, l_activo, acc_config_horalis) values ('jefe', 1, 1), ('otro', 1, 0);"
        "insert into operario (rut, digito_verif, codi_oper, nom_oper) values ('12345678', '5', 42, 'MUÑOZ');"
        "insert into marcas_reloj (rut, fecha, hora, tipo) values ('78000042', '20190603', '08:00', 'E'),"
        " ('78000042', '20190603', '18:00', 'S'), ('11111111', '20190603', '08:10', 'E');");
    log_in_as("jefe");
  }

  // A fresh Options with only the command and the user jefe set; every other field keeps its
  // default.
  static Options options(const std::string& command) {
    Options o;
    o.command = command;
    o.user = "jefe";
    return o;
  }

  // Runs a command; its status, with its standard output in `out` and standard error in `said`.
  template <typename Run>
  int run_command(Run command) {
    // Both streams are captured before the command runs and read back after it, so `out` and
    // `said` hold only this command's output.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int status = command();
    out = testing::internal::GetCapturedStdout();
    said = testing::internal::GetCapturedStderr();
    return status;
  }

  std::string out, said;
};

TEST_F(AuditCommands, OlderPunchesSealedLateOnceThenAChangeBehindTheBackFails) {
  // Before any sealing the three punches have no seal, so verification fails with status 1.
  EXPECT_EQ(run_command([] { return horalisctl::run_verify(options("verificar")); }), 1);
  EXPECT_NE(out.find("marca sin sello"), std::string::npos) << out;

  ASSERT_EQ(run_command([] { return horalisctl::run_seal(); }), 0) << said;
  // Three punches under two distinct RUTs (78000042 twice, 11111111 once) give 3 punches in 2
  // chains.
  EXPECT_EQ(out, "Marcas selladas tarde: 3 en 2 cadenas\n");
  ASSERT_EQ(run_command([] { return horalisctl::run_seal(); }), 0) << said;
  // Running the seal again finds nothing left to seal: the late sealing happens once.
  EXPECT_EQ(out, "Marcas selladas tarde: 0 en 0 cadenas\n");

  ASSERT_EQ(run_command([] { return horalisctl::run_verify(options("verificar")); }), 0) << out << said;
  EXPECT_NE(out.find("Todos los sellos corresponden."), std::string::npos) << out;
  // Chain 78000042 holds its two punches as two links. Both were sealed late.
  EXPECT_NE(out.find("78000042  eslabones: 2  sello: "), std::string::npos) << out;
  EXPECT_NE(out.find("(sellados tarde: 2)"), std::string::npos) << out;

  // A punch inserted by hand after the seals began is never sealed late.
  run("insert into marcas_reloj (rut, fecha, hora, tipo) values ('78000042', '20190604', '08:00', 'E');");
  // The punch inserted by hand after sealing began is not sealed, as the zero count shows.
  ASSERT_EQ(run_command([] { return horalisctl::run_seal(); }), 0) << said;
  EXPECT_EQ(out, "Marcas selladas tarde: 0 en 0 cadenas\n");
  // Removes that punch, then moves a sealed punch from 08:00 to 07:45 to simulate a change made
  // outside the program.
  run("delete from marcas_reloj where fecha = '20190604';"
      "update marcas_reloj set hora = '07:45' where rut = '78000042' and hora = '08:00';");

  // --rut finds the employee's punches under his clock code; the other employee's chain holds.
  Options one = options("verificar");
  one.rut = "12345678";
  EXPECT_EQ(run_command([&] { return horalisctl::run_verify(one); }), 1);
  // The altered punch is reported under chain 78000042 at its new time, 07:45, as link 1.
  EXPECT_NE(out.find("78000042  eslabón 1  03/06/2019 07:45  marca alterada fuera de Horalis"), std::string::npos)
      << out;
  EXPECT_EQ(out.find("11111111"), std::string::npos) << out;
  one.rut = "11111111";
  // Chain 11111111 was not touched, so verifying only that RUT succeeds.
  EXPECT_EQ(run_command([&] { return horalisctl::run_verify(one); }), 0) << out;
}

TEST_F(AuditCommands, TheTrailAsCsvAndJsonWithTheSameFilters) {
  ASSERT_EQ(run_command([] { return horalisctl::run_seal(); }), 0) << said;
  Options csv = options("auditoria");
  csv.rut = "12345678";
  ASSERT_EQ(run_command([&] { return horalisctl::run_audit(csv); }), 0) << said;
  // Only the header line, up to the first CR LF, is compared. All twelve column names are quoted.
  EXPECT_EQ(out.substr(0, out.find("\r\n")),
            "\"n\",\"fecha_hora\",\"usuario\",\"estacion\",\"usuario_so\",\"programa\",\"accion\",\"tabla\",\"clave\","
            "\"rut\",\"antes\",\"despues\"");
  EXPECT_NE(out.find("\"jefe\""), std::string::npos) << out;
  // The late-sealing audit row names the punch table and the key rut=78000042. The filter for RUT
  // 12345678 reaches it, and the row for 11111111 is left out.
  EXPECT_NE(out.find("\"sellado tardío\",\"marcas_reloj\",\"rut=78000042\""), std::string::npos) << out;
  // The after-text keeps its newline inside the quoted CSV field.
  EXPECT_NE(out.find("\"marcas selladas: 2\n\""), std::string::npos) << out;
  EXPECT_EQ(out.find("11111111"), std::string::npos) << out;

  Options json = options("auditoria");
  // JSON output filtered by table instead of RUT, written to a file rather than to standard
  // output.
  json.audit.format = horalisctl::AuditFormat::kJson;
  json.audit.table = "marcas_reloj";
  json.output = "auditoria.json";
  ASSERT_EQ(run_command([&] { return horalisctl::run_audit(json); }), 0) << said;
  const std::string written = platform::read_file("auditoria.json").value_or("");
  EXPECT_NE(written.find("\"accion\": \"sellado tardío\""), std::string::npos) << written;
  // Here the newline is escaped as \n. Among the rows for marcas_reloj is the one for the
  // one-punch chain 11111111, with count 1.
  EXPECT_NE(written.find("\"despues\": \"marcas selladas: 1\\n\""), std::string::npos) << written;
  (void)platform::erase_file("auditoria.json");

  json.audit.author = "otro";
  ASSERT_EQ(run_command([&] { return horalisctl::run_audit(json); }), 0) << said;
  // No audit row was written by otro, so the JSON is an empty array spread over two lines.
  EXPECT_EQ(platform::read_file("auditoria.json").value_or(""), "[\n]\n");
  (void)platform::erase_file("auditoria.json");
}

TEST_F(AuditCommands, NeedTheConfigurationRightAndTheirOwnOptions) {
  // otro lacks acc_config_horalis, so both commands fail with status 1. The error names the
  // missing right.
  log_in_as("otro");
  EXPECT_EQ(run_command([] { return horalisctl::run_verify(options("verificar")); }), 1);
  EXPECT_NE(said.find("acc_config_horalis"), std::string::npos) << said;
  EXPECT_EQ(run_command([] { return horalisctl::run_audit(options("auditoria")); }), 1);

  struct Case {
    std::vector<std::string> arguments;
    const char* error;  // empty: accepted
  };
  const Case cases[] = {
      {{"verificar", "--usuario", "jefe", "--rut", "12345678", "--desde", "01/06/2019"}, ""},
      {{"verificar", "--usuario", "jefe", "--salida", "x"}, "verificar solo acepta"},
      {{"sellar", "--usuario", "jefe", "--rut", "1"}, "sellar solo acepta --usuario y --servidor"},
      {{"auditoria", "--usuario", "jefe", "--formato", "xml"}, "--formato debe ser csv, xlsx o json"},
      {{"auditoria", "--usuario", "jefe", "--formato", "xlsx"}, "--formato xlsx necesita --salida"},
      {{"auditoria", "--usuario", "jefe", "--tabla", "marcas_reloj", "--autor", "jefe"}, ""},
      {{"listado", "--usuario", "jefe", "--desde", "01/06/2019", "--hasta", "02/06/2019", "--tabla", "x"},
       "listado no acepta --tabla"},
  };
  for (const Case& c : cases) {
    const auto parsed = horalisctl::parse_options(c.arguments);
    EXPECT_EQ(parsed.error.substr(0, std::string(c.error).size()), c.error) << c.arguments.front();
    EXPECT_EQ(parsed.options.has_value(), std::string(c.error).empty()) << c.arguments.front();
  }
}

}  // namespace
