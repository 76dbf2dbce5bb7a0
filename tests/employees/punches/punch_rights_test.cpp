#include <string>
#include <vector>

#include "platform/console/console.h"
#include "punch_fixture.h"

namespace punchtest {
namespace {

using PunchRights = PunchListTest;

TEST_F(PunchRights, RefusedUserChangesNothing) {
  run("insert into marcas_reloj (rut, fecha, hora, tipo, l_original) values ('78000042', '2019-06-11', '12:00', 'S', 0)");
  struct Case {
    const char* user;
    int key;
  };
  // "consulta" lacks the right to enter punches; "propio" has it, but the employee is his own.
  const Case cases[] = {{"consulta", key::kIns}, {"consulta", key::kAltIns}, {"consulta", key::kDel},
                        {"propio", key::kIns},   {"propio", key::kAltIns},   {"propio", key::kDel}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.user) + " " + std::to_string(c.key));
    log_in_as(c.user);
    hc().keys({c.key});
    expect_message("- Acceso no permitido -");
    // No entry box nor question: the next key is the list's.
    hc().checkpoint([&] {
      EXPECT_FALSE(on_screen("Fecha:"));
      EXPECT_EQ(line(1), "11/06/2019 12:00 Salida  *");
    });
    hc().keys({key::kEsc});
    open_list();
    EXPECT_EQ(stored(), std::vector<std::string>{"11/06/2019 12:00 S *"});
  }
}

TEST_F(PunchRights, UserWhoIsTheEmployeeMayWithTheRightToChangeHisOwnRecords) {
  log_in_as("propiook");
  hc().keys({key::kAltIns, key::kEnter, key::kEnter});
  hc().type("0745");
  hc().keys({key::kEnter, key::kEsc});
  open_list();
  EXPECT_EQ(stored(), std::vector<std::string>{"27/07/2019 07:45 E *"});
}

}  // namespace
}  // namespace punchtest
