#include "shell/settings.h"

#include <crypt.h>

#include <optional>
#include <random>
#include <string_view>
#include <vector>

#include "platform/text/ascii_case.h"
#include "platform/text/codepage.h"
#include "platform/os/files.h"
#include "shell/settings_ini.h"

namespace shell {
namespace {
using namespace platform::literals;

// Every section and key the file may hold; anything else is a mistake worth saying (a key
// misspelt would otherwise be silently ignored).
struct KnownKey {
  std::string_view section, key;
};
constexpr KnownKey kKnownKeys[] = {
    {"servidores", "local"},        {"servidores", "remoto1"},
    {"servidores", "remoto2"},      {"base_de_datos", "usuario"},
    {"base_de_datos", "clave"},     {"sistema", "usuario_desarrollador"},
    {"sistema", "clave_supervisor"}, {"sistema", "supervisor_permisos"},
    {"impresoras", "lpt1"},         {"impresoras", "lpt2"},
    {"base_de_datos", "espera"},    {"base_de_datos", "tls"},
    {"base_de_datos", "ca"},
};

bool known_section(std::string_view section) {
  for (const KnownKey& known : kKnownKeys)
    if (known.section == section) return true;
  return false;
}

bool known_key(std::string_view section, std::string_view key) {
  for (const KnownKey& known : kKnownKeys)
    if (known.section == section && known.key == key) return true;
  return false;
}

struct IniValues {
  std::map<std::string, std::string> values;  // "section.key" -> value
  std::string error;
};

std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const auto end = text.find('\n');
    lines.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

// A file saved by an editor that marks UTF-8 starts with these bytes.
std::string_view without_byte_order_mark(std::string_view text) {
  constexpr std::string_view kMark = "\xEF\xBB\xBF";
  if (text.substr(0, kMark.size()) == kMark) text.remove_prefix(kMark.size());
  return text;
}

IniValues read_ini(std::string_view text, const std::string& source) {
  IniValues read;
  std::map<std::string, std::size_t> line_of_key;
  std::string section;
  const auto lines = lines_of(without_byte_order_mark(text));
  for (std::size_t number = 1; number <= lines.size(); ++number) {
    const std::string at = source + std::string(", línea "_ansi) + std::to_string(number) + ": ";
    const IniLine line = parse_ini_line(lines[number - 1]);
    switch (line.kind) {
      case IniLine::Kind::kNothing: break;
      case IniLine::Kind::kMalformed:
        read.error = at + std::string("se esperaba «[sección]», «clave = valor» o un comentario"_ansi);
        return read;
      case IniLine::Kind::kSection:
        if (!known_section(line.name)) {
          read.error = at + std::string("sección desconocida ["_ansi) + line.name + "]";
          return read;
        }
        section = line.name;
        break;
      case IniLine::Kind::kEntry: {
        if (section.empty()) {
          read.error = at + std::string("la clave «"_ansi) + line.name + std::string("» está fuera de toda sección"_ansi);
          return read;
        }
        if (!known_key(section, line.name)) {
          read.error = at + std::string("clave desconocida «"_ansi) + line.name + std::string("» en ["_ansi) + section + "]";
          return read;
        }
        const std::string full = section + "." + line.name;
        if (const auto earlier = line_of_key.find(full); earlier != line_of_key.end()) {
          read.error = at + std::string("la clave «"_ansi) + line.name + std::string("» de ["_ansi) + section +
                       std::string("] ya se dio en la línea "_ansi) + std::to_string(earlier->second);
          return read;
        }
        line_of_key[full] = number;
        read.values[full] = line.value;
        break;
      }
    }
  }
  return read;
}

std::string value_of(const std::map<std::string, std::string>& values, const std::string& key) {
  auto it = values.find(key);
  return it == values.end() ? std::string() : it->second;
}

std::string salt() {
  static constexpr char kAlphabet[] = "./0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  std::random_device random;
  std::string s = "$6$";
  for (int i = 0; i < 16; ++i) s += kAlphabet[random() % 64];
  return s + "$";
}

// The text of the file with the supervisor hash in [sistema]: the entry replaced where it is,
// else added after the last line of the section, else in a new section at the end.
std::string with_supervisor_hash(std::string_view text, const std::string& hashed) {
  const std::string entry = "clave_supervisor = " + hashed;
  std::vector<std::string> out;
  std::string section;
  bool stored = false;
  std::optional<std::size_t> end_of_system;  // where [sistema]'s last line ends in `out`
  for (std::string_view line : lines_of(text)) {
    const IniLine parsed = parse_ini_line(line);
    if (parsed.kind == IniLine::Kind::kSection) section = parsed.name;
    const bool ours = section == "sistema" && parsed.kind == IniLine::Kind::kEntry && parsed.name == "clave_supervisor";
    out.emplace_back(ours ? std::string_view(entry) : line);
    stored = stored || ours;
    if (section == "sistema" && parsed.kind != IniLine::Kind::kNothing) end_of_system = out.size();
  }
  if (!stored && end_of_system) out.insert(out.begin() + static_cast<std::ptrdiff_t>(*end_of_system), entry);
  if (!stored && !end_of_system) {
    out.emplace_back("[sistema]");
    out.push_back(entry);
  }
  std::string joined;
  for (const auto& line : out) joined += line + "\n";
  return joined;
}

// [base_de_datos] tls and ca: an encrypted connection is asked for explicitly and always with
// the authority to verify the server by, since an unverified one would take any server's word.
// Returns why the entries are refused, empty when they are sound.
std::string read_tls(const std::map<std::string, std::string>& values, db::TlsSettings& tls) {
  const std::string wanted = platform::ascii_lower(value_of(values, "base_de_datos.tls"));
  // The client library opens the file by the name as the system spells it (UTF-8), not in the
  // program's page.
  tls.ca_file = value_of(values, "base_de_datos.ca");
  if (wanted == "si" || wanted == "s\xC3\xAD") {
    tls.required = true;
    if (tls.ca_file.empty())
      return std::string("[base_de_datos] tls = si de horalis.ini necesita ca = archivo de la autoridad que firmó "
                         "el certificado del servidor"_ansi);
    return {};
  }
  if (!wanted.empty() && wanted != "no")
    return "[base_de_datos] tls de horalis.ini debe ser si o no: " + platform::utf8_to_ansi(wanted);
  if (!tls.ca_file.empty()) return std::string("[base_de_datos] ca de horalis.ini sólo vale con tls = si"_ansi);
  return {};
}

}  // namespace

SettingsResult parse_settings(const std::string& text, const std::string& source) {
  const IniValues read = read_ini(text, source);
  if (!read.error.empty()) return {std::nullopt, read.error};
  const auto& values = read.values;
  Settings s;
  s.servers = {value_of(values, "servidores.local"), value_of(values, "servidores.remoto1"),
               value_of(values, "servidores.remoto2")};
  s.db_user = value_of(values, "base_de_datos.usuario");
  s.db_password = value_of(values, "base_de_datos.clave");
  s.developer_user = platform::ascii_lower(value_of(values, "sistema.usuario_desarrollador"));
  s.supervisor_hash = value_of(values, "sistema.clave_supervisor");
  s.leave_supervisor = platform::ascii_lower(value_of(values, "sistema.supervisor_permisos"));
  // Ports name paths and commands, which the program holds in its own page like every path; the
  // file is UTF-8 text.
  for (const char* port : {"LPT1", "LPT2"}) {
    std::string target = value_of(values, "impresoras." + platform::ascii_lower(port));
    if (!target.empty()) s.printer_ports[port] = platform::utf8_to_ansi(target);
  }
  if (const std::string wait = value_of(values, "base_de_datos.espera"); !wait.empty()) {
    const bool digits = wait.size() <= 4 && wait.find_first_not_of("0123456789") == std::string::npos;
    const unsigned long seconds = digits ? std::stoul(wait) : 0;
    if (seconds < 1 || seconds > kMaxIoTimeoutSeconds)
      return {std::nullopt, std::string("[base_de_datos] espera de horalis.ini debe ser un número de segundos entre 1 y "_ansi) +
                                std::to_string(kMaxIoTimeoutSeconds) + ": " + wait};
    s.io_timeout_seconds = static_cast<unsigned int>(seconds);
  }
  if (std::string error = read_tls(values, s.tls); !error.empty()) return {std::nullopt, error};
  if (s.db_user.empty())
    return {std::nullopt, "Falta la cuenta de la base de datos ([base_de_datos] usuario) en " + source};
  return {s, {}};
}

SettingsResult load_settings(const std::string& path) {
  auto permissions = platform::file_permissions(path);
  if (!permissions)
    return {std::nullopt, permissions.error() + std::string("; escríbalo en la carpeta de trabajo como el ejemplo de "
                                                             "README.md y déjelo con permisos 600"_ansi)};
  if (permissions.value() & 077)
    return {std::nullopt, "El archivo " + path +
                              " guarda claves y otros usuarios pueden leerlo; ejecute: chmod 600 " + path};
  auto text = platform::read_file(path);
  if (!text) return {std::nullopt, text.error()};
  return parse_settings(text.value(), path);
}

bool supervisor_password_matches(const Settings& settings, const std::string& typed) {
  if (settings.supervisor_hash.empty() || typed.empty()) return false;
  crypt_data data{};
  const char* hashed = crypt_r(typed.c_str(), settings.supervisor_hash.c_str(), &data);
  return hashed != nullptr && hashed[0] != '*' && settings.supervisor_hash == hashed;
}

std::string hash_password(const std::string& password) {
  crypt_data data{};
  const char* hashed = crypt_r(password.c_str(), salt().c_str(), &data);
  return hashed && hashed[0] != '*' ? std::string(hashed) : std::string();
}

std::string store_supervisor_password(const std::string& path, const std::string& password) {
  const std::string hashed = hash_password(password);
  if (hashed.empty()) return "No se pudo calcular la clave";
  auto current = platform::read_file(path);
  if (!current) return current.error();
  // A file the program refuses is corrected first, by whoever wrote it (its lines as they are now).
  if (auto checked = parse_settings(current.value(), path); !checked.settings) return checked.error;
  const std::string text = with_supervisor_hash(current.value(), hashed);
  // Replaced whole through a new file of its own (mode 0600, never a file or link left there).
  if (auto written = platform::write_file(path, text, 0600); !written) return written.error();
  auto stored = load_settings(path);
  if (!stored.settings) return stored.error;
  if (!supervisor_password_matches(*stored.settings, password)) return std::string("La clave no quedó guardada en "_ansi) + path;
  return {};
}

}  // namespace shell
