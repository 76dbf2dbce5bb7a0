#include "shell/settings.h"

#include <crypt.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <random>
#include <sstream>
#include <vector>

#include "platform/ascii_case.h"
#include "shell/text_routines.h"

namespace shell {
namespace {


// "[section]" headers, "key = value" lines, ";" or "#" comments. Keys are case-insensitive.
std::map<std::string, std::string> read_ini(const std::string& text) {
  std::map<std::string, std::string> values;
  std::istringstream in(text);
  std::string line, section;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string t = trim(line);
    if (t.empty() || t[0] == ';' || t[0] == '#') continue;
    if (t.front() == '[' && t.back() == ']') {
      section = platform::ascii_lower(trim(t.substr(1, t.size() - 2)));
      continue;
    }
    auto eq = t.find('=');
    if (eq == std::string::npos) continue;
    values[section + "." + platform::ascii_lower(trim(t.substr(0, eq)))] = trim(t.substr(eq + 1));
  }
  return values;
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

}  // namespace

SettingsResult parse_settings(const std::string& text) {
  const auto values = read_ini(text);
  Settings s;
  s.servers = {value_of(values, "servidores.local"), value_of(values, "servidores.remoto1"),
               value_of(values, "servidores.remoto2")};
  s.db_user = value_of(values, "base_de_datos.usuario");
  s.db_password = value_of(values, "base_de_datos.clave");
  s.developer_user = platform::ascii_lower(value_of(values, "sistema.usuario_desarrollador"));
  s.supervisor_hash = value_of(values, "sistema.clave_supervisor");
  s.leave_supervisor = platform::ascii_lower(value_of(values, "sistema.supervisor_permisos"));
  for (const char* port : {"LPT1", "LPT2"}) {
    std::string target = value_of(values, "impresoras." + platform::ascii_lower(port));
    if (!target.empty()) s.printer_ports[port] = target;
  }
  if (const std::string wait = value_of(values, "base_de_datos.espera"); !wait.empty()) {
    const bool digits = wait.size() <= 4 && wait.find_first_not_of("0123456789") == std::string::npos;
    const unsigned long seconds = digits ? std::stoul(wait) : 0;
    if (seconds < 1 || seconds > kMaxIoTimeoutSeconds)
      return {std::nullopt, "[base_de_datos] espera de horalis.ini debe ser un n\xFAmero de segundos entre 1 y " +
                                std::to_string(kMaxIoTimeoutSeconds) + ": " + wait};
    s.io_timeout_seconds = static_cast<unsigned int>(seconds);
  }
  if (s.db_user.empty())
    return {std::nullopt, "Falta la cuenta de la base de datos ([base_de_datos] usuario) en horalis.ini"};
  return {s, {}};
}

SettingsResult load_settings(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0)
    return {std::nullopt, "No se encuentra el archivo de configuraci\xF3n " + path +
                              " en la carpeta de trabajo; c\xF3pielo de horalis.ini.example y compl\xE9telo"};
  if (info.st_mode & (S_IRWXG | S_IRWXO))
    return {std::nullopt, "El archivo " + path +
                              " guarda claves y otros usuarios pueden leerlo; ejecute: chmod 600 " + path};
  std::ifstream in(path, std::ios::binary);
  if (!in) return {std::nullopt, "No se puede leer el archivo de configuraci\xF3n " + path};
  std::ostringstream text;
  text << in.rdbuf();
  return parse_settings(text.str());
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
  std::ifstream in(path, std::ios::binary);
  if (!in) return "No se puede leer " + path;
  std::vector<std::string> lines;
  std::string line, section;
  bool stored = false, in_system = false;
  while (std::getline(in, line)) {
    std::string t = trim(line);
    if (!t.empty() && t.front() == '[') {
      if (in_system && !stored) lines.push_back("clave_supervisor = " + hashed), stored = true;
      in_system = platform::ascii_lower(t) == "[sistema]";
    } else if (in_system && platform::ascii_lower(trim(t.substr(0, t.find('=')))) == "clave_supervisor") {
      line = "clave_supervisor = " + hashed;
      stored = true;
    }
    lines.push_back(line);
  }
  if (!stored) {
    if (!in_system) lines.push_back("[sistema]");
    lines.push_back("clave_supervisor = " + hashed);
  }
  const std::string temporary = path + ".nuevo";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) return "No se puede escribir " + temporary;
  std::string text;
  for (const auto& l : lines) text += l + "\n";
  const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  ::close(fd);
  if (!written || std::rename(temporary.c_str(), path.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return "No se puede escribir " + path;
  }
  return {};
}

}  // namespace shell
