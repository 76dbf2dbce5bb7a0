// The settings file horalis.ini in the working folder: server addresses, the database account,
// the developer user, the supervisor password (as a salted hash), the leave supervisor and the
// printer ports. It holds secrets, so it is refused when others can read it.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>

#include "db/server.h"

namespace shell {

inline constexpr unsigned int kDefaultIoTimeoutSeconds = 60;
inline constexpr unsigned int kMaxIoTimeoutSeconds = 3600;

struct Settings {
  // Local, remote 1, remote 2: "host" or "host:port".
  std::array<std::string, 3> servers;
  std::string db_user;
  std::string db_password;
  // Seconds a statement may wait for the server before the connection counts as lost
  // ([base_de_datos] espera); a frozen server must not hold a screen or a scheduled job for ever.
  unsigned int io_timeout_seconds = kDefaultIoTimeoutSeconds;
  // [base_de_datos] tls = si and ca: an encrypted connection to a server whose certificate
  // the authority in that file signed, or none at all.
  db::TlsSettings tls;
  std::string developer_user;
  // crypt(3) hash of the supervisor password; empty when none is set (nothing matches then).
  std::string supervisor_hash;
  std::string leave_supervisor;
  // "LPT1"/"LPT2" -> a device path or a spooler command line.
  std::map<std::string, std::string> printer_ports;
};

struct SettingsResult {
  std::optional<Settings> settings;
  std::string error;  // why the file was refused, in Spanish (Windows-1252), saying what to do
};

inline constexpr const char* kSettingsFile = "horalis.ini";

// Reads and checks the file (mode 0600 or stricter, required keys present).
SettingsResult load_settings(const std::string& path = kSettingsFile);

// Parses the text of a settings file (no permission check), UTF-8 as editors write it; lines as
// in settings_ini.h. A line that is not a section, an entry, a comment or blank, an unknown
// section or key, or a key given twice is refused with `source` and the line number.
SettingsResult parse_settings(const std::string& text, const std::string& source = kSettingsFile);

// True when `typed` is the supervisor password.
bool supervisor_password_matches(const Settings& settings, const std::string& typed);

// A salted SHA-512 crypt hash of a password.
std::string hash_password(const std::string& password);

// Writes (or replaces) the supervisor password hash in the file, keeping everything else. The file
// is replaced whole and at once by a new one of mode 0600, and read back to check that the
// password is there. Returns an error text, empty on success.
std::string store_supervisor_password(const std::string& path, const std::string& password);

}  // namespace shell
