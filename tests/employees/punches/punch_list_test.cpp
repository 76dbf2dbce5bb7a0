#include <string>

#include "platform/console/console.h"
#include "punch_fixture.h"

namespace punchtest {
namespace {

using PunchList = PunchListTest;

TEST_F(PunchList, EmptyListShowsOneEmptyLineOnWhichDelDoesNothing) {
  auto& con = hc().console();
  con.set_colors("w/b");
  con.say(20, 80, platform::Oem::raw("under the list"));
  hc().checkpoint([&] {
    EXPECT_EQ(hc().text(3, 73, 26), "Fecha      Hora  Tipo    *");
    EXPECT_EQ(hc().text(2, 72, 28), "┌──────────────────────────┐");
    EXPECT_EQ(hc().text(4, 72, 28), "├──────────────────────────┤");
    EXPECT_EQ(hc().text(34, 72, 28), "└──────────────────────────┘");
    // The arrows are the console characters 25 (down) and 24 (up).
    EXPECT_NE(hc().text(35).find("[\x19] [\x18]    [Ins]Marcas por día    [Alt+Ins]Marca única    "
                                 "[Del]Eliminar marca    [Esc]Salir"),
              std::string::npos)
        << hc().text(35);
    EXPECT_EQ(line(1), std::string(kLineWidth, ' '));
    EXPECT_EQ(hc().attr(kFirstLineRow, kLineCol), hc().console().enhanced());
  });
  // Del on the empty line asks nothing: a question or a refusal would take the Esc.
  hc().keys({key::kDel, key::kEsc});
  open_list();
  EXPECT_EQ(hc().text(20, 80, 14), "under the list");
  EXPECT_EQ(con.color_text().substr(0, 3), "w/b");
}

TEST_F(PunchList, ShowsTheNewest500NewestFirst) {
  // 501 punches, one a day from 01/01/2018 with minutes counting up; a manual one on the newest
  // day, and an older entry on the same day as the newest, which must follow it.
  run("insert into marcas_reloj (rut, fecha, hora, tipo, l_original)"
      " select '78000042', date_add('2018-01-01', interval n day),"
      "  concat('10:', lpad(mod(n, 60), 2, '0')), if(mod(n, 2) = 0, 'E', 'S'), n < 500"
      " from (select a.d + 10 * b.d + 100 * c.d as n from"
      "  (select 0 d union select 1 union select 2 union select 3 union select 4 union select 5 union select 6"
      "   union select 7 union select 8 union select 9) a,"
      "  (select 0 d union select 1 union select 2 union select 3 union select 4 union select 5 union select 6"
      "   union select 7 union select 8 union select 9) b,"
      "  (select 0 d union select 1 union select 2 union select 3 union select 4 union select 5) c) numbers"
      " where n <= 500;"
      "insert into marcas_reloj (rut, fecha, hora, tipo, l_original) values"
      " ('78000042', '2019-05-16', '07:59', 'E', 1), ('99000099', '2019-07-01', '08:00', 'E', 1);");
  hc().checkpoint([&] {
    EXPECT_EQ(line(1), "16/05/2019 10:20 Entrada *");
    EXPECT_EQ(line(2), "16/05/2019 07:59 Entrada  ");
    EXPECT_EQ(line(3), "15/05/2019 10:19 Salida   ");
  });
  hc().keys({key::kEnd});
  // The 500th line: 501 punches of this employee are stored, the oldest is left out.
  hc().checkpoint([&] { EXPECT_EQ(line(29), "03/01/2018 10:02 Entrada  "); });
  hc().keys({key::kEsc});
  open_list();
}

TEST_F(PunchList, FailedReadShowsTheErrorAndAnEmptyList) {
  run("alter table marcas_reloj rename to marcas_guardadas");
  hc().checkpoint([&] {
    EXPECT_EQ(message().substr(0, 6), "Error:");
    EXPECT_TRUE(on_screen("marcas_reloj")) << "the server's text is missing";
  });
  hc().keys({key::kSpace});
  hc().checkpoint([&] { EXPECT_EQ(line(1), std::string(kLineWidth, ' ')); });
  hc().keys({key::kEsc});
  open_list();
  run("alter table marcas_guardadas rename to marcas_reloj");
}

}  // namespace
}  // namespace punchtest
