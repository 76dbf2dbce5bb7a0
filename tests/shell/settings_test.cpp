#include "shell/settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

namespace {

const char* kSample =
    "; servers\n[servidores]\nlocal = 127.0.0.1:3307\nremoto1 = db.example:3306\n\n"
    "[base_de_datos]\nusuario = horalis\nclave = s3cr=t\n"
    "[sistema]\nusuario_desarrollador = Admin\nsupervisor_permisos = rrhh\n"
    "[impresoras]\nLPT1 = /dev/usb/lp0\nlpt2 = lpr -P oficina\n";

std::string write_file(const std::string& name, const std::string& text, mode_t mode) {
  auto path = (std::filesystem::temp_directory_path() / (name + std::to_string(::getpid()))).string();
  std::ofstream(path) << text;
  ::chmod(path.c_str(), mode);
  return path;
}

}  // namespace

TEST(Settings, ParsesEverySetting) {
  auto r = shell::parse_settings(kSample);
  ASSERT_TRUE(r.settings) << r.error;
  const auto& s = *r.settings;
  EXPECT_EQ(s.servers[0], "127.0.0.1:3307");
  EXPECT_EQ(s.servers[1], "db.example:3306");
  EXPECT_EQ(s.servers[2], "");
  EXPECT_EQ(s.db_user, "horalis");
  EXPECT_EQ(s.db_password, "s3cr=t");
  EXPECT_EQ(s.developer_user, "admin");
  EXPECT_EQ(s.leave_supervisor, "rrhh");
  EXPECT_EQ(s.printer_ports.at("LPT1"), "/dev/usb/lp0");
  EXPECT_EQ(s.printer_ports.at("LPT2"), "lpr -P oficina");
}

TEST(Settings, RefusesMissingUnprotectedOrIncompleteFiles) {
  EXPECT_NE(shell::load_settings("/nonexistent/horalis.ini").error.find("No se encuentra"), std::string::npos);
  auto open = write_file("open.ini", kSample, 0644);
  EXPECT_NE(shell::load_settings(open).error.find("chmod 600"), std::string::npos);
  auto closed = write_file("closed.ini", kSample, 0600);
  EXPECT_TRUE(shell::load_settings(closed).settings);
  auto incomplete = write_file("incomplete.ini", "[servidores]\nlocal=x\n", 0600);
  EXPECT_FALSE(shell::load_settings(incomplete).settings);
  for (auto& p : {open, closed, incomplete}) std::filesystem::remove(p);
}

TEST(Settings, SupervisorPasswordIsStoredHashedAndChecked) {
  auto path = write_file("super.ini", kSample, 0600);
  ASSERT_EQ(shell::store_supervisor_password(path, "Clave9"), "");
  std::ifstream in(path);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(text.find("Clave9"), std::string::npos);
  struct stat info {};
  ::stat(path.c_str(), &info);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  auto s = shell::load_settings(path);
  ASSERT_TRUE(s.settings) << s.error;
  EXPECT_TRUE(shell::supervisor_password_matches(*s.settings, "Clave9"));
  EXPECT_FALSE(shell::supervisor_password_matches(*s.settings, "clave9"));
  EXPECT_FALSE(shell::supervisor_password_matches(*s.settings, ""));
  EXPECT_EQ(s.settings->db_password, "s3cr=t");  // the rest is kept
  // Replacing keeps a single entry.
  ASSERT_EQ(shell::store_supervisor_password(path, "Otra1"), "");
  auto again = shell::load_settings(path);
  EXPECT_TRUE(shell::supervisor_password_matches(*again.settings, "Otra1"));
  EXPECT_FALSE(shell::supervisor_password_matches(*again.settings, "Clave9"));
  std::filesystem::remove(path);
}

TEST(Settings, TheServerWaitIsAPositiveNumberOfSeconds) {
  const std::string account = "[base_de_datos]\nusuario = horalis\n";
  EXPECT_EQ(shell::parse_settings(account).settings->io_timeout_seconds, shell::kDefaultIoTimeoutSeconds);
  EXPECT_EQ(shell::parse_settings(account + "espera = 15\n").settings->io_timeout_seconds, 15u);
  for (const char* wrong : {"0", "-5", "15s", "99999", "3601"}) {
    auto r = shell::parse_settings(account + "espera = " + wrong + "\n");
    EXPECT_FALSE(r.settings) << wrong;
    EXPECT_NE(r.error.find("espera"), std::string::npos) << r.error;
  }
}
