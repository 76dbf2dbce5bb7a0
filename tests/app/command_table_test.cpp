/*
 * Cross-checks the horalisctl command and option tables against each other, and against the help
 * text, the manual and the bash completion script generated from them. It also checks that help
 * lines fit a width. parse_options must refuse bad command lines with messages that begin with the
 * given text, and must accept --help, -h and --version.
 */
#include "horalisctl/command_table.h"

#include <gtest/gtest.h>

#include <string>

#include "horalisctl/documentation.h"
#include "horalisctl/options.h"

namespace {

using namespace horalisctl;

// A command that names an option the table lacks could never be given it.
TEST(CommandTable, EveryOptionACommandTakesIsInTheOptionTable) {
  // Every option a command lists must resolve through find_option; otherwise that command could
  // never be given it.
  for (const CommandSpec& command : command_table())
    for (std::string_view name : command.options) EXPECT_NE(find_option(name), nullptr) << command.name << " " << name;
}

TEST(CommandTable, HelpManualAndCompletionNameEveryCommandAndOption) {
  const std::string help = help_text();
  const std::string manual = manual_commands() + manual_options();
  const std::string completion = bash_completion();
  // In roff text each hyphen is written as "\-", so "--usuario" appears in the manual as
  // "\-\-usuario".
  auto roff = [](std::string_view name) {
    std::string escaped;
    for (char c : name) escaped += c == '-' ? std::string("\\-") : std::string(1, c);
    return escaped;
  };
  for (const CommandSpec& command : command_table()) {
    // Help lists each command at the start of a line, indented two spaces and followed by a space.
    // The manual has it as a ".B" line, and completion as a " name) " case label.
    EXPECT_NE(help.find("\n  " + std::string(command.name) + " "), std::string::npos) << command.name;
    EXPECT_NE(manual.find(".B " + roff(command.name) + "\n"), std::string::npos) << command.name;
    EXPECT_NE(completion.find(" " + std::string(command.name) + ") "), std::string::npos) << command.name;
  }
  for (const OptionSpec& option : option_table()) {
    // Options are looked for with a two-space indent in help, and in roff form anywhere in the
    // manual.
    EXPECT_NE(help.find("  " + std::string(option.name)), std::string::npos) << option.name;
    EXPECT_NE(manual.find(roff(option.name)), std::string::npos) << option.name;
  }
}

TEST(CommandTable, HelpLinesFitTheTerminal) {
  const std::string help = help_text();
  std::size_t begin = 0;
  while (begin < help.size()) {
    const std::size_t end = help.find('\n', begin);
    std::size_t characters = 0;
    for (std::size_t i = begin; i < end; ++i)
      if ((static_cast<unsigned char>(help[i]) & 0xC0) != 0x80) ++characters;
    EXPECT_LE(characters, 96u) << help.substr(begin, end - begin);
    begin = end + 1;
  }
}

TEST(CommandTable, CommandLinesRefusedWithTheirMessages) {
  struct Case {
    std::vector<std::string> arguments;
    std::string error;
  };
  const Case cases[] = {
      {{}, "falta la orden"},
      {{"exportar"}, "orden desconocida: exportar"},
      {{"importar"}, "falta --usuario"},
      {{"importar", "--usuario", "a", "--rut", "1"}, "importar solo acepta --usuario y --servidor"},
      {{"importar", "--usuario", "a", "--bogus", "1"}, "opción desconocida: --bogus"},
      {{"importar", "--usuario"}, "falta el valor de --usuario"},
      {{"listado", "--usuario", "a"}, "listado necesita --desde y --hasta"},
      {{"revisar-base", "--base", "Brelvo"}, "--base lleva un nombre"},
      {{"revisar-base", "--base", "a;drop"}, "--base lleva un nombre"},
      {{"revisar-base", "--servidor", "auto"}, "esta orden necesita un servidor"},
      {{"revisar-base", "--cuenta", "ana"}, "revisar-base no acepta --cuenta"},
      {{"primer-usuario"}, "falta --cuenta"},
      {{"usuario-clave", "--usuario", "a"}, "falta --cuenta"},
      {{"usuario-accesos", "--usuario", "a", "--cuenta", "b"}, "usuario-accesos necesita --dar"},
      {{"usuario-accesos", "--usuario", "a", "--cuenta", "b", "--dar", "clave"}, "acceso desconocido: clave"},
      {{"usuario-accesos", "--usuario", "a", "--cuenta", "b", "--dar", "l_full_accesos", "--quitar", "l_full_accesos"},
       "no se puede dar y quitar"},
      {{"usuario-agregar", "--usuario", "a", "--cuenta", "dieciseis_letras"}, "--cuenta lleva"},
  };
  for (const Case& c : cases) {
    const ParsedOptions parsed = parse_options(c.arguments);
    EXPECT_FALSE(parsed.options);
    // rfind with position 0 only matches at the start, so this is a prefix test on the error
    // message.
    EXPECT_EQ(parsed.error.rfind(c.error, 0), 0u) << parsed.error;
  }
  struct Sections {
    std::string value;
    bool taken;
  };
  // Sections are digit groups joined by single commas. An empty value is accepted, while a
  // leading, trailing or doubled comma or a space is refused.
  for (const Sections& c : {Sections{"", true}, Sections{"2", true}, Sections{"1,12,7", true}, Sections{",1", false},
                            Sections{"1,", false}, Sections{"1,,2", false}, Sections{"1 2", false}}) {
    const ParsedOptions parsed =
        parse_options({"usuario-accesos", "--usuario", "a", "--cuenta", "b", "--secciones", c.value});
    EXPECT_EQ(parsed.options.has_value(), c.taken) << c.value << ": " << parsed.error;
  }
  // A help or version request parses into options with the matching flag set, not into an error.
  // -h is accepted even after a command.
  for (const auto& asks : {std::vector<std::string>{"--help"}, {"importar", "-h"}, {"--version"}}) {
    const ParsedOptions parsed = parse_options(asks);
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_TRUE(parsed.options->help || parsed.options->version);
  }
}

}  // namespace
