/*
 * Turns the argument list into an Options value or a Spanish error message, and stops at the first
 * problem it finds. parse_options reads the command word first. It then walks the name/value
 * pairs, checking each value against a lookup table or one of the read_ helpers. Last, it hands
 * the complete set to check_combination for rules that span several options. Every refusal goes
 * through refuse, so a failed parse carries no Options and a non-empty error, while success
 * carries Options and an empty error; help_text returns the fixed usage text.
 */
#include "options.h"

#include <map>

#include "platform/text/codepage.h"

namespace horalisctl {
namespace {

// Maps each --servidor word to the connection number kept in Options. Any other word, including a
// different capitalisation, fails the lookup.
const std::map<std::string, int> kConnections = {{"local", 1}, {"remoto1", 2}, {"remoto2", 3}, {"auto", kAnyServer}};

// Builds the failure form of ParsedOptions: no Options, only the message.
ParsedOptions refuse(std::string error) { return {std::nullopt, std::move(error)}; }

// A date option: dd/mm/yyyy, a real date.
bool read_date(const std::string& text, platform::Date& date) {
  // The length test comes before parsing, so short forms such as 1/2/2024 never reach parse_dmy.
  if (text.size() != 10) return false;
  date = platform::Date::parse_dmy(text);
  // Success is judged only by parse_dmy returning a non-empty Date.
  return !date.empty();
}

// A section code: the number of its row in `tablas`, digits only (the server would read "2abc"
// as section 2).
bool read_section(const std::string& text, long long& code) {
  // Nine digits cap the value at 999,999,999, well inside long long during the accumulation below.
  constexpr std::size_t kMaxDigits = 9;  // within the column's INT
  if (text.empty() || text.size() > kMaxDigits) return false;
  code = 0;
  for (char c : text) {
    // Signs, spaces and letters all fail here. "007" passes and becomes 7.
    if (c < '0' || c > '9') return false;
    // Decimal accumulation: "42" gives 0*10+4=4, then 4*10+2=42.
    code = code * 10 + (c - '0');
  }
  return true;
}

// Only these two words are accepted for --codificacion. When none is given, listing_encoding picks
// the page.
const std::map<std::string, Encoding> kEncodings = {{"utf8", Encoding::kUtf8}, {"850", Encoding::kCp850}};

// Rules that involve more than one option.
std::string check_combination(const Options& o) {
  // Checked first, so a missing user is reported before any other rule, whatever the command.
  if (o.user.empty()) return "falta --usuario";
  // importar takes no listing options. Any one of them set, even --impresora alone, refuses the
  // whole line.
  if (o.command == Command::kImport) {
    if (!o.rut.empty() || o.section || !o.from.empty() || !o.to.empty() || !o.output.empty() || o.printer_bytes ||
        o.encoding)
      return "importar solo acepta --usuario y --servidor";
    return "";
  }
  // Both dates are required for listado. The order test below relies on both being set.
  if (o.from.empty() || o.to.empty()) return "listado necesita --desde y --hasta";
  // A one-day listing (from equal to to) passes, because only a strictly earlier end is refused.
  if (o.to < o.from) return "--hasta es anterior a --desde";
  // With neither option the listing covers all of the user's sections, so only the pair together
  // is refused.
  if (!o.rut.empty() && o.section) return "--rut y --seccion no van juntos";
  return "";
}

}  // namespace

ParsedOptions parse_options(const std::vector<std::string>& arguments) {
  // An empty list has no command word, so it is refused rather than treated as a request for help.
  if (arguments.empty()) return refuse("falta la orden (importar o listado); vea --help");
  Options o;
  const std::string& command = arguments.front();
  // Help as the first word returns a default Options with no error, before any command is chosen.
  if (command == "--help" || command == "-h") return {o, ""};
  if (command == "importar") o.command = Command::kImport;
  else if (command == "listado") o.command = Command::kListing;
  else return refuse("orden desconocida: " + command + " (importar o listado)");

  // Starts after the command word. Each pass consumes one flag, or a name together with its value.
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string& name = arguments[i];
    // Help anywhere later discards what was parsed so far, and the arguments after it are not
    // checked.
    if (name == "--help" || name == "-h") return {Options{}, ""};
    // The only option without a value. It is tested before the value is fetched, so it never
    // consumes the next argument.
    if (name == "--impresora") {
      o.printer_bytes = true;
      continue;
    }
    // A trailing name with no value is refused here. An unknown trailing name therefore reports a
    // missing value rather than an unknown option.
    if (i + 1 >= arguments.size()) return refuse("falta el valor de " + name);
    // Advances i past the value, so the loop's ++i lands on the next name. A value that begins
    // with -- is taken as it stands.
    const std::string& value = arguments[++i];
    // Repeated options overwrite one another: the last --usuario wins, and the same holds for each
    // other option.
    if (name == "--usuario") o.user = value;
    else if (name == "--servidor") {
      const auto found = kConnections.find(value);
      if (found == kConnections.end()) return refuse("--servidor debe ser local, remoto1, remoto2 o auto");
      o.connection = found->second;
    } else if (name == "--rut") {
      // Only the length is checked; the characters of the RUT are not.
      if (value.empty() || value.size() > 8) return refuse("--rut lleva el RUT sin dígito verificador (hasta 8 caracteres)");
      o.rut = value;
    } else if (name == "--seccion") {
      long long code = 0;
      if (!read_section(value, code)) return refuse("--seccion lleva el código numérico de una sección: " + value);
      o.section = code;
    } else if (name == "--codificacion") {
      const auto found = kEncodings.find(value);
      if (found == kEncodings.end()) return refuse("--codificacion debe ser utf8 o 850");
      o.encoding = found->second;
    } else if (name == "--desde") {
      if (!read_date(value, o.from)) return refuse("--desde no es una fecha dd/mm/aaaa: " + value);
    } else if (name == "--hasta") {
      if (!read_date(value, o.to)) return refuse("--hasta no es una fecha dd/mm/aaaa: " + value);
    } else if (name == "--salida") {
      if (value.empty()) return refuse("--salida necesita un nombre de archivo");
      o.output = value;
    } else return refuse("opción desconocida: " + name);
  }
  // Cross-option rules run last, on the fully filled Options, after every single-option check has
  // passed.
  if (std::string error = check_combination(o); !error.empty()) return refuse(error);
  return {o, ""};
}

std::string help_text() {
  return R"(Uso: horalisctl ORDEN [opciones]
Trabajo desatendido de Horalis, en la carpeta de trabajo que tiene horalis.ini.

Órdenes:
  importar    Lee el archivo de marcas (adam.dat, en la carpeta guardada en paramet), guarda una
              marca por línea, muestra cuántas se registraron y cuántas fallaron, y le da al
              archivo su nombre de archivado. Requiere el acceso acc_config_horalis.
  listado     Escribe el listado diario de asistencia de un empleado (--rut) o de una sección
              (--seccion) o de todas las secciones que el usuario puede ver (sin --rut ni
              --seccion), entre --desde y --hasta.

Opciones:
  --usuario USUARIO      usuario de Horalis (obligatorio). La clave se toma de la variable de
                         entorno HORALIS_CLAVE o se pide sin eco; nunca como argumento.
  --servidor NOMBRE      local (por omisión), remoto1 o remoto2, según horalis.ini; auto
                         prueba local, remoto1 y remoto2 en ese orden, sigue con el siguiente
                         mientras uno no responde o no atiende, y dice cuál usó.
  --rut RUT              listado de un empleado: su RUT sin dígito verificador. Solo empleados
                         activos, con control de asistencia, de las secciones del usuario.
  --seccion CODIGO       listado de una sección: su código numérico, una de las del usuario.
  --desde DD/MM/AAAA     primer día del listado (obligatorio en listado).
  --hasta DD/MM/AAAA     último día del listado (obligatorio en listado).
  --salida ARCHIVO       escribe el listado en ARCHIVO; sin esta opción, en la salida estándar.
  --impresora            conserva las secuencias PCL y los caracteres de línea, como se envían
                         a una impresora; sin ella, el texto es el de la opción "Enviar a archivo".
  --codificacion utf8|850
                         página de códigos del listado. Sin esta opción: UTF-8 hacia una
                         terminal o una tubería (otro programa que lo lee); 850, la de los
                         archivos de "Enviar a archivo", hacia un archivo (--salida o la salida
                         estándar redirigida a un archivo) o un dispositivo, y con --impresora.
  --help, -h             muestra esta ayuda.

Estado de salida: 0 si todo salió bien; 1 si algo falló (credenciales, acceso, archivo,
sentencia); 2 si la línea de órdenes es incorrecta; 3 si importar no encontró archivo de marcas
que leer (nada que hacer). Los mensajes van a la salida de errores, en
UTF-8. Un listado en el que falló una sentencia no se escribe.
)";
}

}  // namespace horalisctl
