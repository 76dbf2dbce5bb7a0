// Every option of horalisctl: its help text and how its value is taken.
#include <map>

#include "command_table.h"

namespace horalisctl {
namespace {

const std::map<std::string, int> kConnections = {{"local", 1}, {"remoto1", 2}, {"remoto2", 3}, {"auto", kAnyServer}};
const std::map<std::string, Encoding> kEncodings = {{"utf8", Encoding::kUtf8}, {"850", Encoding::kCp850}};

// A date option: dd/mm/yyyy, a real date.
bool read_date(const std::string& text, platform::Date& date) {
  if (text.size() != 10) return false;
  date = platform::Date::parse_dmy(text);
  return !date.empty();
}

// A section code: the number of its row in `tablas`, digits only (the server would read "2abc"
// as section 2).
bool read_section(const std::string& text, long long& code) {
  constexpr std::size_t kMaxDigits = 9;  // within the column's INT
  if (text.empty() || text.size() > kMaxDigits) return false;
  code = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    code = code * 10 + (c - '0');
  }
  return true;
}

std::string store_user(Options& o, const std::string& value) {
  o.user = value;
  return "";
}

std::string store_server(Options& o, const std::string& value) {
  const auto found = kConnections.find(value);
  if (found == kConnections.end()) return "--servidor debe ser local, remoto1, remoto2 o auto";
  o.connection = found->second;
  return "";
}

std::string store_rut(Options& o, const std::string& value) {
  if (value.empty() || value.size() > 8) return "--rut lleva el RUT sin dígito verificador (hasta 8 caracteres)";
  o.rut = value;
  return "";
}

std::string store_section(Options& o, const std::string& value) {
  long long code = 0;
  if (!read_section(value, code)) return "--seccion lleva el código numérico de una sección: " + value;
  o.section = code;
  return "";
}

std::string store_from(Options& o, const std::string& value) {
  return read_date(value, o.from) ? "" : "--desde no es una fecha dd/mm/aaaa: " + value;
}

std::string store_to(Options& o, const std::string& value) {
  return read_date(value, o.to) ? "" : "--hasta no es una fecha dd/mm/aaaa: " + value;
}

std::string store_output(Options& o, const std::string& value) {
  if (value.empty()) return "--salida necesita un nombre de archivo";
  o.output = value;
  return "";
}

std::string store_printer_bytes(Options& o, const std::string&) {
  o.printer_bytes = true;
  return "";
}

std::string store_encoding(Options& o, const std::string& value) {
  const auto found = kEncodings.find(value);
  if (found == kEncodings.end()) return "--codificacion debe ser utf8 o 850";
  o.encoding = found->second;
  return "";
}

std::string store_help(Options& o, const std::string&) {
  o.help = true;
  return "";
}

std::string store_version(Options& o, const std::string&) {
  o.version = true;
  return "";
}

}  // namespace

const std::vector<OptionSpec>& option_table() {
  static const std::vector<OptionSpec> table = {
      {"--usuario", "USUARIO",
       "usuario de Horalis (obligatorio). La clave se toma de la variable de entorno HORALIS_CLAVE, "
       "del archivo horalis-clave de las credenciales del servicio ($CREDENTIALS_DIRECTORY) o se pide "
       "sin eco; nunca como argumento.",
       store_user},
      {"--servidor", "NOMBRE",
       "local (por omisión), remoto1 o remoto2, según horalis.ini; auto prueba local, remoto1 y "
       "remoto2 en ese orden, sigue con el siguiente mientras uno no responde o no atiende, y dice "
       "cuál usó.",
       store_server, "local remoto1 remoto2 auto"},
      {"--rut", "RUT",
       "listado de un empleado: su RUT sin dígito verificador. Solo empleados activos, con control "
       "de asistencia, de las secciones del usuario.",
       store_rut},
      {"--seccion", "CODIGO", "listado de una sección: su código numérico, una de las del usuario.", store_section},
      {"--desde", "DD/MM/AAAA", "primer día del listado (obligatorio en listado).", store_from},
      {"--hasta", "DD/MM/AAAA", "último día del listado (obligatorio en listado).", store_to},
      {"--salida", "ARCHIVO", "escribe el listado en ARCHIVO; sin esta opción, en la salida estándar.",
       store_output},
      {"--impresora", "",
       "conserva las secuencias PCL y los caracteres de línea, como se envían a una impresora; sin "
       "ella, el texto es el de la opción \"Enviar a archivo\".",
       store_printer_bytes},
      {"--codificacion", "utf8|850",
       "página de códigos del listado. Sin esta opción: UTF-8 hacia una terminal o una tubería (otro "
       "programa que lo lee); 850, la de los archivos de \"Enviar a archivo\", hacia un archivo "
       "(--salida o la salida estándar redirigida a un archivo) o un dispositivo, y con --impresora.",
       store_encoding, "utf8 850"},
      {"--version", "", "muestra la versión del programa.", store_version},
      {"--help", "", "muestra esta ayuda (también -h).", store_help},
  };
  return table;
}

const OptionSpec* find_option(std::string_view name) {
  if (name == "-h") name = "--help";
  for (const OptionSpec& option : option_table())
    if (option.name == name) return &option;
  return nullptr;
}

}  // namespace horalisctl
