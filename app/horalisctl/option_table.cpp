// Every option of horalisctl: its help text and how its value is taken.
#include <map>

#include "admin/user_changes.h"
#include "command_table.h"

namespace horalisctl {
namespace {

// Values of `--servidor`: 1 to 3 are the server slots of horalis.ini in that order, and auto maps
// to `kAnyServer`, which the log-in takes as trying each slot in turn.
const std::map<std::string, int> kConnections = {{"local", 1}, {"remoto1", 2}, {"remoto2", 3}, {"auto", kAnyServer}};
// Both maps are searched for `--codificacion`: utf8 is in both, 850 only in the listing map, and
// 1252 only in the totals map, where false stands for Windows-1252.
const std::map<std::string, Encoding> kEncodings = {{"utf8", Encoding::kUtf8}, {"850", Encoding::kCp850}};
const std::map<std::string, bool> kTotalsEncodings = {{"utf8", true}, {"1252", false}};

// A date option: dd/mm/yyyy, a real date.
bool read_date(const std::string& text, platform::Date& date) {
  // Exactly ten characters are required before parsing, so "1/2/2024" is refused; text that
  // `parse_dmy` cannot read gives an empty date and is refused as well.
  if (text.size() != 10) return false;
  date = platform::Date::parse_dmy(text);
  return !date.empty();
}

// A section code: the number of its row in `tablas`, digits only (the server would read "2abc"
// as section 2).
bool read_section(const std::string& text, long long& code) {
  // Nine digits stay below 1,000,000,000, under a 32-bit INT's 2,147,483,647, and far from
  // overflowing `long long`.
  constexpr std::size_t kMaxDigits = 9;  // within the column's INT
  if (text.empty() || text.size() > kMaxDigits) return false;
  code = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    // Built digit by digit: "42" gives 0*10+4 = 4, then 4*10+2 = 42. A sign or a blank anywhere
    // refuses the whole text.
    code = code * 10 + (c - '0');
  }
  return true;
}

// Every store_ function keeps one contract: an empty string on success, otherwise the refusal text
// shown for the command line.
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
  // Only the length is checked here, one to eight characters; the listing then looks the RUT up
  // among the user's employees.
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

// A flag: the value it is handed is ignored.
std::string store_printer_bytes(Options& o, const std::string&) {
  o.printer_bytes = true;
  return "";
}

// The listing's pages (utf8, 850) and the totals' csv pages (utf8, 1252): which of them the command
// takes is its own check.
std::string store_encoding(Options& o, const std::string& value) {
  // Both lookups run because one word may serve both commands. "utf8" sets the listing encoding
  // and the totals' UTF-8 flag together, "850" leaves the totals untouched and "1252" leaves the
  // listing untouched. The name is kept so each command can check the word against its own
  // choices.
  const auto listing = kEncodings.find(value);
  const auto totals = kTotalsEncodings.find(value);
  if (listing == kEncodings.end() && totals == kTotalsEncodings.end())
    return "--codificacion debe ser utf8 u 850 (listado), o utf8 o 1252 (totales)";
  if (listing != kEncodings.end()) o.encoding = listing->second;
  if (totals != kTotalsEncodings.end()) o.totals.utf8 = totals->second;
  o.encoding_name = value;
  return "";
}

std::string store_totals_option(Options& o, const std::string& name, const std::string& value) {
  // `read_totals_option` yields a message only when it refuses; no message becomes the empty
  // success string.
  return read_totals_option(name, value, o.totals).value_or("");
}

// totales and auditoria write the same three formats.
std::string store_format(Options& o, const std::string& value) {
  // The value must pass the audit reader first and then the totals reader, so either command finds
  // its format set; a refusal from the audit reader stops before the totals are touched.
  std::string refused;
  read_audit_option("--formato", value, o.audit, refused);
  if (!refused.empty()) return refused;
  return store_totals_option(o, "--formato", value);
}

std::string store_audit_option(Options& o, const std::string& name, const std::string& value) {
  std::string refused;
  read_audit_option(name, value, o.audit, refused);
  return refused;
}

std::string store_author(Options& o, const std::string& value) { return store_audit_option(o, "--autor", value); }

std::string store_table(Options& o, const std::string& value) { return store_audit_option(o, "--tabla", value); }

std::string store_separator(Options& o, const std::string& value) {
  return store_totals_option(o, "--separador", value);
}

// Lower-case letters, digits and underscores: a name that can stand in a statement.
bool is_identifier(const std::string& text) {
  // One to 64 characters of a-z, 0-9 and _ only, so upper case is refused too: "Brelvo" fails and
  // "brelvo" passes.
  if (text.empty() || text.size() > 64) return false;
  for (char c : text)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
  return true;
}

std::string store_database(Options& o, const std::string& value) {
  if (!is_identifier(value)) return "--base lleva un nombre de minúsculas, dígitos y _: " + value;
  o.database = value;
  return "";
}

std::string store_administrator(Options& o, const std::string& value) {
  // Only emptiness is checked; the name is handed on as it is.
  if (value.empty()) return "--administrador necesita el nombre de una cuenta del servidor";
  o.administrator = value;
  return "";
}

std::string store_account(Options& o, const std::string& value) {
  constexpr std::size_t kUserWidth = 15;  // usuarios.usuario
  // Length and blanks are checked without any server: "ana perez" or a 16-character name is
  // refused while the options are read.
  if (value.empty() || value.size() > kUserWidth || value.find(' ') != std::string::npos)
    return "--cuenta lleva un nombre de usuario de 1 a 15 caracteres, sin blancos";
  o.account = value;
  return "";
}

// Repeatable: each occurrence appends, keeping command-line order and any duplicates; `--quitar`
// below does the same.
std::string store_grant(Options& o, const std::string& value) {
  if (!admin::is_grantable_right(value)) return "acceso desconocido: " + value + " (vea --help)";
  o.grant.push_back(value);
  return "";
}

std::string store_revoke(Options& o, const std::string& value) {
  if (!admin::is_grantable_right(value)) return "acceso desconocido: " + value + " (vea --help)";
  o.revoke.push_back(value);
  return "";
}

// Accepts digit runs separated by single commas: "1,2,7" passes, while ",1", "1,,2" and "1," fail,
// since each comma needs a digit before it and the text must end on a digit. An empty value passes
// and means no sections. Over 100 characters is refused as well.
std::string store_sections(Options& o, const std::string& value) {
  constexpr std::size_t kSectionsWidth = 100;  // usuarios.acc_seccion_horalis
  bool digit_before = false;
  for (char c : value) {
    const bool digit = c >= '0' && c <= '9';
    if (!digit && (c != ',' || !digit_before)) return "--secciones lleva códigos de sección separados por comas: " + value;
    digit_before = digit;
  }
  if ((!value.empty() && !digit_before) || value.size() > kSectionsWidth)
    return "--secciones lleva códigos de sección separados por comas: " + value;
  o.sections = value;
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

// The rights, as the completion offers them and the help lists them.
std::string rights_list(const char* separator) {
  // The rights joined by `separator`: a blank for the completion's words, or a comma and a blank
  // for the help text.
  std::string list;
  for (const std::string& right : admin::grantable_rights()) list += (list.empty() ? "" : separator) + right;
  return list;
}

}  // namespace

const std::vector<OptionSpec>& option_table() {
  // Static like the table, so the lists are built from `admin::grantable_rights` once, on the
  // first call.
  static const std::string right_choices = rights_list(" ");
  static const std::string grant_help =
      "da un acceso al usuario; puede repetirse. acc_sistema_horalis3 es entrar al sistema y l_full_accesos, "
      "todos los accesos. Accesos: " + rights_list(", ") + ".";
  // Table order is the order of `--help`, the manual page and the completion. The trailing word
  // list, where given, is what the completion offers for the option's value.
  static const std::vector<OptionSpec> table = {
      {"--usuario", "USUARIO",
       "usuario de Horalis con que ingresan importar, listado y las órdenes usuario-. La clave se toma de la variable de entorno HORALIS_CLAVE, "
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
      {"--codificacion", "utf8|850|1252",
       "página de códigos del listado (utf8 u 850). Sin esta opción: UTF-8 hacia una terminal o una "
       "tubería (otro programa que lo lee); 850, la de los archivos de \"Enviar a archivo\", hacia un "
       "archivo (--salida o la salida estándar redirigida a un archivo) o un dispositivo, y con "
       "--impresora. En totales, la página del csv (1252 o utf8): Windows-1252 por omisión, la que "
       "abre una planilla con doble clic; utf8 lleva la marca BOM.",
       store_encoding, "utf8 850 1252"},
      {"--formato", "csv|xlsx|json",
       "totales y auditoria: csv (por omisión), planilla xlsx (necesita --salida) o json para "
       "programas (UTF-8).",
       store_format, "csv xlsx json"},
      {"--autor", "USUARIO", "auditoria: solo los cambios de ese usuario de Horalis.", store_author},
      {"--tabla", "TABLA", "auditoria: solo los cambios de esa tabla (marcas_reloj, ...).", store_table},
      {"--separador", "';'|','|tab",
       "separador del csv de totales; por omisión ';', el que esperan las planillas en español (la "
       "coma es el signo decimal).",
       store_separator, "; , tab"},
      {"--base", "NOMBRE",
       "la base de datos de la empresa (por omisión brelvo): minúsculas, dígitos y _.",
       store_database},
      {"--administrador", "CUENTA",
       "la cuenta de administrador del servidor con que crear-base crea la base y la cuenta de "
       "horalis.ini, y actualizar-base altera las tablas (por omisión root). Su clave se pide sin eco; "
       "nunca como argumento.",
       store_administrator},
      {"--cuenta", "USUARIO", "el usuario de Horalis que la orden agrega o cambia.", store_account},
      {"--dar", "ACCESO", grant_help, store_grant, right_choices},
      {"--quitar", "ACCESO", "quita un acceso al usuario; puede repetirse.", store_revoke, right_choices},
      {"--secciones", "CODIGOS",
       "las secciones que el usuario ve: sus códigos separados por comas (\"1,2,7\"); vacío, ninguna.",
       store_sections},
      {"--version", "", "muestra la versión del programa.", store_version},
      {"--help", "", "muestra esta ayuda (también -h).", store_help},
  };
  return table;
}

const OptionSpec* find_option(std::string_view name) {
  // -h is the only short alias and is mapped to its long name first; the search is a linear scan
  // by exact name, and an unknown option gives nullptr.
  if (name == "-h") name = "--help";
  for (const OptionSpec& option : option_table())
    if (option.name == name) return &option;
  return nullptr;
}

}  // namespace horalisctl
