// The work sections a user may see. A section is visible when its code occurs anywhere in the
// user's list of section codes (`acc_seccion_horalis` of `usuarios`): a substring test with the
// server's instr(), so a list "1,2,12" also shows section 1 inside 12. The employee browser, the
// section chooser and the listings all draw this line the same way.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "db/server.h"
#include "db/sql.h"
#include "platform/base/system_result.h"

namespace shell {

// Appends " and " the visibility test of the section code in `code_column` for `user`.
void add_visible_section_condition(db::Sql& statement, const db::Ident& code_column, std::string_view user);

struct Section {
  long long code = 0;
  std::string name;  // `nombre_tab`, Windows-1252 as stored
};

// The sections `user` may see, by name; the server's error text when the statement failed.
platform::Result<std::vector<Section>> visible_sections(db::Server& server, std::string_view user);

// Whether a section of that code exists at all; the server's error text when the statement failed.
platform::Result<bool> section_exists(db::Server& server, long long code);

}  // namespace shell
