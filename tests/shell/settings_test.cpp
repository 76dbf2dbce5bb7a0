/*
 * Tests the reading of the settings file: parse_settings on text, and load_settings on files,
 * which also refuses a missing file or one open to others. It also tests
 * store_supervisor_password, which writes a hash that supervisor_password_matches then checks.
 * Files are written with the permission bits each case needs. Error texts come back in the
 * program's code page and are converted to UTF-8 before searching. One test reads the sample in
 * README.md, so that the documented block keeps parsing to the values it shows.
 */
#include "shell/settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <functional>

#include <filesystem>
#include <fstream>

#include "platform/text/codepage.h"
#include "platform/files_test_folder.h"

using namespace platform::literals;

namespace {

// Covers a comment line, a blank line, keys in both cases, a password containing '=', and a
// printer value with spaces.
const char* kSample =
    "; servers\n[servidores]\nlocal = 127.0.0.1:3307\nremoto1 = db.example:3306\n\n"
    "[base_de_datos]\nusuario = horalis\nclave = s3cr=t\n"
    "[sistema]\nusuario_desarrollador = Admin\nsupervisor_permisos = rrhh\n"
    "[impresoras]\nLPT1 = /dev/usb/lp0\nlpt2 = lpr -P oficina\n";

// The process id keeps concurrent runs apart; chmod after writing sets the mode whatever the umask
// is.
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
  // Only two servers are given, so the third is empty.
  EXPECT_EQ(s.servers[2], "");
  EXPECT_EQ(s.db_user, "horalis");
  EXPECT_EQ(s.db_password, "s3cr=t");
  // The developer user is lower-cased: "Admin" is read as "admin".
  EXPECT_EQ(s.developer_user, "admin");
  EXPECT_EQ(s.leave_supervisor, "rrhh");
  EXPECT_EQ(s.printer_ports.at("LPT1"), "/dev/usb/lp0");
  // Printer keys are upper-cased, so "lpt2" is found as "LPT2", and its value keeps its inner
  // spaces.
  EXPECT_EQ(s.printer_ports.at("LPT2"), "lpr -P oficina");
}

TEST(Settings, RefusesMissingUnprotectedOrIncompleteFiles) {
  EXPECT_NE(shell::load_settings("/nonexistent/horalis.ini").error.find("No se encuentra"), std::string::npos);
  auto open = write_file("open.ini", kSample, 0644);
  // The same content with mode 0644 is refused, and the error tells how to close the file to
  // others.
  EXPECT_NE(shell::load_settings(open).error.find("chmod 600"), std::string::npos);
  auto closed = write_file("closed.ini", kSample, 0600);
  EXPECT_TRUE(shell::load_settings(closed).settings);
  auto incomplete = write_file("incomplete.ini", "[servidores]\nlocal=x\n", 0600);
  // A file with only a server section is refused.
  EXPECT_FALSE(shell::load_settings(incomplete).settings);
  for (auto& p : {open, closed, incomplete}) std::filesystem::remove(p);
}

TEST(Settings, SupervisorPasswordIsStoredHashedAndChecked) {
  auto path = write_file("super.ini", kSample, 0600);
  // An empty string means the hash was stored.
  ASSERT_EQ(shell::store_supervisor_password(path, "Clave9"), "");
  std::ifstream in(path);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  // The password itself never appears in the file.
  EXPECT_EQ(text.find("Clave9"), std::string::npos);
  struct stat info {};
  ::stat(path.c_str(), &info);
  // Storing keeps the file closed to others.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  auto s = shell::load_settings(path);
  ASSERT_TRUE(s.settings) << s.error;
  EXPECT_TRUE(shell::supervisor_password_matches(*s.settings, "Clave9"));
  // The check is case sensitive, and an empty password does not match.
  EXPECT_FALSE(shell::supervisor_password_matches(*s.settings, "clave9"));
  EXPECT_FALSE(shell::supervisor_password_matches(*s.settings, ""));
  EXPECT_EQ(s.settings->db_password, "s3cr=t");  // the rest is kept
  // Replacing keeps a single entry.
  ASSERT_EQ(shell::store_supervisor_password(path, "Otra1"), "");
  auto again = shell::load_settings(path);
  EXPECT_TRUE(shell::supervisor_password_matches(*again.settings, "Otra1"));
  // After replacing, the old password no longer matches.
  EXPECT_FALSE(shell::supervisor_password_matches(*again.settings, "Clave9"));
  std::filesystem::remove(path);
}

TEST(Settings, TheServerWaitIsAPositiveNumberOfSeconds) {
  const std::string account = "[base_de_datos]\nusuario = horalis\n";
  // With no "espera" key the default applies.
  EXPECT_EQ(shell::parse_settings(account).settings->io_timeout_seconds, shell::kDefaultIoTimeoutSeconds);
  EXPECT_EQ(shell::parse_settings(account + "espera = 15\n").settings->io_timeout_seconds, 15u);
  // Zero, a negative number, a unit suffix and values that are too large are all refused, 3601
  // among them; each error names the key.
  for (const char* wrong : {"0", "-5", "15s", "99999", "3601"}) {
    auto r = shell::parse_settings(account + "espera = " + wrong + "\n");
    EXPECT_FALSE(r.settings) << wrong;
    EXPECT_NE(r.error.find("espera"), std::string::npos) << r.error;
  }
}

TEST(Settings, TlsIsAskedForWithTheAuthorityThatVerifiesTheServer) {
  const std::string account = "[base_de_datos]\nusuario = horalis\n";
  // TLS is off unless asked for.
  EXPECT_FALSE(shell::parse_settings(account).settings->tls.required);
  struct Case {
    std::string lines;
    bool accepted, required;
    std::string ca_file, error_names;
  };
  // Refused cases are tls without ca, ca without tls, and tls holding a word other than si or no;
  // the error must contain error_names. The ca path keeps its blank and non-ASCII bytes as
  // written.
  const Case cases[] = {
      {"tls = si\nca = /etc/horalis/ca \xC3\xB1.pem\n", true, true, "/etc/horalis/ca \xC3\xB1.pem", ""},
      {"tls = S\xC3\xAD\nca = ca.pem\n", true, true, "ca.pem", ""},
      {"tls = no\n", true, false, "", ""},
      {"tls = si\n", false, false, "", "ca ="},         // no way to verify the server
      {"ca = ca.pem\n", false, false, "", "tls = si"},  // a certificate without asking for TLS
      {"tls = yes\nca = ca.pem\n", false, false, "", "si o no"},
  };
  for (const Case& c : cases) {
    auto r = shell::parse_settings(account + c.lines);
    ASSERT_EQ(r.settings.has_value(), c.accepted) << c.lines << r.error;
    if (!c.accepted) {
      EXPECT_NE(r.error.find(c.error_names), std::string::npos) << r.error;
      continue;
    }
    EXPECT_EQ(r.settings->tls.required, c.required) << c.lines;
    EXPECT_EQ(r.settings->tls.ca_file, c.ca_file) << c.lines;
  }
}

namespace {

std::string disk_content(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The block that README.md shows under its settings heading, as it stands.
std::string readme_sample() {
  const std::string readme = disk_content(HORALIS_README);
  const auto heading = readme.find("## Settings: `horalis.ini`");
  const auto start = readme.find("```ini\n", heading);
  // Seven is the length of the opening fence "```ini\n"; the search for the closing fence starts
  // after it.
  const auto end = readme.find("\n```", start + 7);
  // A missing heading makes the later searches give npos too, so if any of the three is missing
  // the sample is empty.
  if (heading == std::string::npos || start == std::string::npos || end == std::string::npos) return {};
  // Keeps the newline before the closing fence: with start 100 and end 150 the sample runs from
  // 107 to 150, which is 44 characters.
  return readme.substr(start + 7, end - start - 7 + 1);
}

}  // namespace

TEST(Settings, TheReadmeSampleReadsAsItSays) {
  const std::string sample = readme_sample();
  ASSERT_FALSE(sample.empty()) << "no settings sample in README.md";
  auto r = shell::parse_settings(sample);
  ASSERT_TRUE(r.settings) << r.error;
  const auto& s = *r.settings;
  EXPECT_EQ(s.servers, (std::array<std::string, 3>{"127.0.0.1:3307", "servidor.empresa", ""}));
  EXPECT_EQ(s.db_user, "horalis");
  EXPECT_EQ(s.db_password, "...");
  EXPECT_EQ(s.developer_user, "admin");
  EXPECT_EQ(s.leave_supervisor, "admin");
  EXPECT_EQ(s.supervisor_hash, "$6$...");
  EXPECT_EQ(s.printer_ports.at("LPT1"), "/dev/usb/lp0");
  // A value may begin with '|'.
  EXPECT_EQ(s.printer_ports.at("LPT2"), "|lp -d oficina");
  EXPECT_EQ(s.io_timeout_seconds, 60u);
}

TEST(Settings, CommentsFollowABlankAndWhatCannotBeReadIsNamedByLine) {
  // These lines end in CR LF.
  const std::string head = "[base_de_datos]\r\nusuario = horalis\r\n";
  struct Case {
    std::string text;
    std::string password;  // when read
    std::string error;     // parts of the refusal, "|" between them
  };
  // The first four cases show what is read: ';' or '#' starts a comment only after a blank or a
  // tab; a value that is only a comment is empty; and marker bytes at the start, blanks inside the
  // section brackets, mixed case and no blanks around '=' are all accepted. The others are refused
  // with the line number: a line without '=', an unclosed section, an unknown key, an unknown
  // section, a key before any section, and a key repeated in another case, whose error also names
  // the line it first came on.
  const Case cases[] = {
      {head + "clave = ab;cd ; el resto es comentario\n", "ab;cd", ""},
      {head + "clave = a#b\t# tras un tabulador\n", "a#b", ""},
      {head + "clave =    ; nada\n", "", ""},
      {"\xEF\xBB\xBF; guardado con marca\n[ Base_De_Datos ] ; cuenta\nUSUARIO=horalis\nclave=x=y\n", "x=y", ""},
      {head + "clave secreta\n", "", "horalis.ini, línea 3: |«clave = valor»"},
      {head + "[sistema\n", "", "línea 3: "},
      {head + "usario = x\n", "", "línea 3: |«usario»|[base_de_datos]"},
      {"[servidor]\n" + head, "", "línea 1: |[servidor]"},
      {"usuario = horalis\n" + head, "", "línea 1: |«usuario»|fuera"},
      {head + "clave = a\nUsuario = otro\n", "", "línea 4: |«usuario»|línea 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto r = shell::parse_settings(c.text);
    if (c.error.empty()) {
      ASSERT_TRUE(r.settings) << r.error;
      EXPECT_EQ(r.settings->db_password, c.password);
      continue;
    }
    ASSERT_FALSE(r.settings);
    // Errors come back in the program's code page.
    const std::string error = platform::ansi_to_utf8(r.error);
    // Checks each '|'-separated part on its own: "línea 1: |[servidor]" gives "línea 1: " and
    // "[servidor]". Once no bar is left, bar becomes the size and the loop ends after that part.
    for (std::size_t from = 0, bar; from <= c.error.size(); from = bar + 1) {
      bar = std::min(c.error.find('|', from), c.error.size());
      EXPECT_NE(error.find(c.error.substr(from, bar - from)), std::string::npos) << error;
    }
    // The refused line's content must not appear in the error.
    EXPECT_EQ(error.find("secreta"), std::string::npos) << "a line is named by its number, never shown";
  }
}

TEST(Settings, AMissingFileIsExplainedWithWhatExists) {
  const std::string error = shell::load_settings("/nonexistent/horalis.ini").error;
  // The error points to README.md, not to a sample file.
  EXPECT_EQ(error.find(".example"), std::string::npos) << error;
  EXPECT_NE(error.find("README.md"), std::string::npos) << error;
  EXPECT_TRUE(std::filesystem::exists(HORALIS_README));
}

TEST(Settings, PrinterPortsComeInTheProgramsPage) {
  auto r = shell::parse_settings("[base_de_datos]\nusuario = h\n[impresoras]\nLPT1 = /dev/impresión\n");
  ASSERT_TRUE(r.settings) << r.error;
  // The value is converted to the program's code page, as the _ansi literal is.
  EXPECT_EQ(r.settings->printer_ports.at("LPT1"), std::string("/dev/impresión"_ansi));
}

// The settings file is replaced through a new file of its own: whatever lies under another name
// beside it (a temporary file left behind, a link planted there) is neither used nor touched.
TEST(Settings, SupervisorPasswordReplacesTheFileAloneAndClosed) {
  platform::testing::TestFolder folder;
  const std::string path = folder.path("horalis.ini");
  // The name that a leftover or planted file would have beside the settings file.
  const std::string leftover = path + ".nuevo";
  const std::string victim = folder.path("ajeno.txt");
  // The file a planted link points at; it must keep its content.
  std::ofstream(victim) << "intacto";
  struct Case {
    const char* what;
    std::function<void()> plant;
  };
  const Case cases[] = {
      {"a leftover file open to others", [&] {
         std::ofstream(leftover) << "restos";
         ::chmod(leftover.c_str(), 0644);
       }},
      {"a planted link", [&] { ::symlink(victim.c_str(), leftover.c_str()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears what the previous case planted.
    std::filesystem::remove(leftover);
    // Rewritten for each case; the section header carries a trailing comment.
    std::ofstream(path, std::ios::trunc) << "[base_de_datos]\nusuario = horalis\n[sistema] ; la clave va aqui\n"
                                            "usuario_desarrollador = admin\n\n[impresoras]\nLPT1 = /dev/null\n";
    ::chmod(path.c_str(), 0600);
    c.plant();
    // Recorded so the check after storing can tell whether the leftover was replaced or removed.
    const auto planted = std::filesystem::symlink_status(leftover).type();

    ASSERT_EQ(shell::store_supervisor_password(path, "Clave9"), "");
    struct stat info {};
    // lstat, so a link left at the path would show as a link and not as the file it points at.
    ASSERT_EQ(::lstat(path.c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    auto s = shell::load_settings(path);
    ASSERT_TRUE(s.settings) << s.error;
    EXPECT_TRUE(shell::supervisor_password_matches(*s.settings, "Clave9"));
    EXPECT_EQ(disk_content(victim), "intacto");
    // The leftover is neither removed nor replaced.
    EXPECT_EQ(std::filesystem::symlink_status(leftover).type(), planted);
    const std::string text = disk_content(path);
    // A single "[sistema]" means the hash went into the existing section despite the comment on
    // its header.
    EXPECT_EQ(text.find("[sistema]"), text.rfind("[sistema]")) << "the hash joins the section there is";
  }
}

TEST(Settings, SupervisorPasswordIsNotStoredIntoAFileThatCannotBeRead) {
  platform::testing::TestFolder folder;
  const std::string path = folder.path("horalis.ini");
  const std::string broken = std::string(kSample) + "impresora LPT3\n";
  std::ofstream(path) << broken;
  ::chmod(path.c_str(), 0600);
  const std::string error = platform::ansi_to_utf8(shell::store_supervisor_password(path, "Clave9"));
  EXPECT_NE(error.find("línea 15"), std::string::npos) << error;
  // The refused store leaves the file byte for byte as it was.
  EXPECT_EQ(disk_content(path), broken);
}
