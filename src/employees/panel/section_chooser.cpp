#include <optional>
#include <string>
#include <vector>

#include "employees/panel/employee_panel.h"
#include "platform/console/console.h"
#include "platform/widgets/pick_list.h"
#include "platform/console/screen_keeper.h"
#include "shell/dialogs.h"
#include "shell/session.h"
#include "shell/user_sections.h"

namespace employees {
namespace {

using platform::Oem;
using namespace platform::literals;

// The pick list's window is 19 columns wide.
constexpr std::size_t kNameWidth = 19;

struct SectionChoice {
  Oem name;          // as the list shows it
  std::string code;  // empty for every section
};

// "TODOS" and then the sections the user may see, by name; nothing when the read failed.
std::optional<std::vector<SectionChoice>> section_choices() {
  const auto sections = shell::visible_sections(shell::session().OSERVER, shell::session().COD_USUARIO);
  if (!sections) {
    shell::MSGBOX2("Error:" + sections.error());
    return std::nullopt;
  }
  std::vector<SectionChoice> choices{{"TODOS"_oem, ""}};
  for (const shell::Section& section : sections.value())
    choices.push_back({platform::to_oem(section.name).trimmed().substr(0, kNameWidth), std::to_string(section.code)});
  return choices;
}

std::string pick_section(int row, int col, const std::vector<SectionChoice>& choices) {
  shell::MSG("- Seleccione sección a procesar -"_ansi);
  shell::BOX(row, col, row + 12, col + 20, "+gr/n");
  platform::console().say(row, col + 1, "<Secciones>"_oem, "+gr/n"_color);

  std::vector<Oem> names;
  for (const SectionChoice& choice : choices) names.push_back(choice.name);
  const int picked = platform::pick_list(row + 1, col + 1, row + 11, col + 19, names);
  // 0 is Esc; the first line, "TODOS", carries the empty code.
  return picked > 0 ? choices[static_cast<std::size_t>(picked - 1)].code : std::string();
}

}  // namespace

std::string SELECTSECCION(int row, int col) {
  platform::ScreenKeeper keeper;
  platform::console().set_colors("w/n,+w/g");
  // With a single section to see there is nothing to choose: every section is that one.
  if (auto choices = section_choices(); choices && choices->size() > 2) return pick_section(row, col, *choices);
  return {};
}

}  // namespace employees
