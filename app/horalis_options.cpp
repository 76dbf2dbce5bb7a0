/*
 * Holds the horalis option table and renders it twice: as the plain --help text, with each
 * option's help wrapped from column 25, and as roff tagged paragraphs for the manual page. Both
 * renderings walk the same table in the same order, so they list the same options.
 */
#include "horalis_options.h"

#include "help_format.h"

namespace horalis {
namespace {

constexpr std::size_t kOptionColumn = 25;

}  // namespace

const std::vector<ProgramOption>& horalis_options() {
  // Built once, on the first call. The string_views point at literals, so they stay valid for as
  // long as the program runs.
  static const std::vector<ProgramOption> table = {
      {"--clave-supervisor", "",
       "pide la clave de supervisor dos veces sin eco (4 a 10 letras o dígitos) y guarda solo su hash "
       "en horalis.ini, que se reemplaza entero por un archivo nuevo de modo 600."},
      {"--version", "", "muestra la versión del programa."},
      {"--help", "", "muestra esta ayuda (también -h)."},
  };
  return table;
}

std::string horalis_help() {
  std::string text =
      "Uso: horalis [ARGUMENTO | opción]\n"
      "Abre Horalis en este terminal (al menos 100 columnas por 36 filas), en la carpeta de trabajo que\n"
      "tiene horalis.ini. Con un ARGUMENTO no vacío, el archivo de empleados se muestra sin su panel de\n"
      "datos.\n\nOpciones:\n";
  for (const ProgramOption& option : horalis_options()) {
    // The label is indented two blanks. With kOptionColumn 25, "  --clave-supervisor" (width 20)
    // is short enough for its help to start on the same line.
    std::string label = "  " + std::string(option.name);
    if (!option.value.empty()) label += " " + std::string(option.value);
    text += wrapped(label, option.help, kOptionColumn);
  }
  return text + "\nVea también horalis(1), horalis.ini(5) y horalisctl(1).\n";
}

std::string horalis_manual_options() {
  std::string text;
  for (const ProgramOption& option : horalis_options()) text += roff_option(option.name, option.value, option.help);
  return text;
}

}  // namespace horalis
