/*
 * Handles F1 on a form field. When the field's name is a shift or permission code field, it opens
 * the matching definition screen with the argument true. While that runs, F1 is unbound, a
 * ScreenKeeper is held and the cursor is hidden. Any other field name does nothing.
 */
#include "platform/console/console.h"
#include "platform/console/keys.h"
#include "platform/console/screen_keeper.h"
#include "shell/main_program.h"
#include "platform/text/ascii_case.h"
#include "shell/text_routines.h"

namespace shell {

namespace {

// Case is ignored by upper-casing the name first. For example, "cCodiTurno" becomes "CCODITURNO",
// which starts with 'C' and ends with "CODITURNO". "CODITURNO" alone also matches, since its own
// first letter is C.
bool is_code_field(const std::string& field, std::string_view suffix) {
  const std::string name = platform::ascii_upper(field);
  return !name.empty() && name.front() == 'C' && name.size() >= suffix.size() &&
         name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

void F1_HELP(const std::string& /*routine*/, int /*line*/, const std::string& field, const Screens& screens) {
  auto& con = platform::console();
  // F1 inside the handler does nothing until it is bound again.
  const auto handler = con.key_handler(platform::key::kF1);
  con.unbind_key(platform::key::kF1);
  platform::ScreenKeeper keeper;
  con.set_cursor_shape(platform::CursorShape::kHidden);

  if (is_code_field(field, "CODITURNO")) {
    if (screens.ABM_DEF_TURNOS) screens.ABM_DEF_TURNOS(true);
  } else if (is_code_field(field, "CODIPERMISO")) {
    if (screens.ABM_DEF_PERMISOS) screens.ABM_DEF_PERMISOS(true);
  }

  // The handler is bound again only if there was one, so a key that had no handler stays without
  // one.
  if (handler) con.bind_key(platform::key::kF1, handler);
}

}  // namespace shell
