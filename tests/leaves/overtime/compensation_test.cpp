// The time compensation editor: the Part's worked example, unbalanced and refused input, storing
// all or nothing, replacing and deleting a stored compensation.
#include <gtest/gtest.h>

#include <memory>

#include "db/cutting_proxy.h"
#include "overtime_fixture.h"

namespace overtimetest {
namespace {

using namespace platform::literals;

constexpr const char* kOvertimeDay =
    "insert into extras_asignacion (rut, tipo, fecha_maestro, fecha, detalle, hora_ent_fab, hora_sal_col, hora_ent_col,"
    " hora_sal_fab, hora_sal_ext, usuario) values"
    " ('15345678', 'E', '2026-06-02', '2026-06-02', 'Inventario', '08:00', '13:00', '14:00', '18:00', '20:00', 'otro')";
// Friday 05/06 two hours shorter, made up on Monday 08/06 and Tuesday 09/06.
constexpr const char* kStoredCompensation =
    "insert into extras_asignacion (rut, tipo, fecha_maestro, fecha, detalle, hora_ent_fab, hora_sal_col, hora_ent_col,"
    " hora_sal_fab, usuario) values"
    " ('15345678', 'C', '2026-06-05', '2026-06-05', 'Trámite', '08:00', '13:00', '14:00', '16:00', 'otro'),"
    " ('15345678', 'I', '2026-06-05', '2026-06-08', 'Trámite', '08:00', '13:00', '14:00', '19:00', 'otro'),"
    " ('15345678', 'I', '2026-06-05', '2026-06-09', 'Trámite', '08:00', '13:00', '14:00', '19:00', 'otro')";
const Rows kStoredRows = {"C 05/06 05/06 08:00 13:00 14:00 16:00 00:00 1 0 1 otro",
                          "I 05/06 08/06 08:00 13:00 14:00 19:00 00:00 1 0 1 otro",
                          "I 05/06 09/06 08:00 13:00 14:00 19:00 00:00 1 0 1 otro"};

std::string item_line(const char* day, const char* original, const char* proposed, const char* difference) {
  return std::string(day) + "   " + original + "    " + proposed + "  S N " + difference;
}
constexpr const char* kShift = "08:00    13:00    14:00    18:00";
constexpr const char* kLonger = "08:00    13:00    14:00    19:00";

class Compensation : public OvertimeTest {
 protected:
  // A new compensation up to its item list: the master day and its proposed schedule.
  void new_compensation(const char* day, const std::string& detail, std::initializer_list<const char*> proposed) {
    hc().keys({key::kIns, key::kDown, key::kDown, key::kEnter});
    enter(day);
    enter(detail);
    for (const char* value : proposed) enter(value);
  }
  // An item: Ins (or Enter on the placeholder), its date and its proposed schedule.
  void add_item(const char* day, std::initializer_list<const char*> proposed = {"0800", "1300", "1400", "1900", "S", "N"},
                int opening_key = key::kIns) {
    hc().keys({opening_key});
    enter(day);
    for (const char* value : proposed) enter(value);
  }
  // A timed message box that sits over the item box's heading, read and closed with a key.
  void expect_message(const std::string& text) {
    hc().checkpoint([this, text] { EXPECT_NE(hc().text(16).find("│" + text + " │"), std::string::npos) << hc().text(16); });
    hc().keys({key::kSpace});
  }
  std::string item(int n) { return platform::trim_right(hc().text(18 + n, 4, 93)); }
  std::string total() { return hc().text(33, 91, 6); }
  bool balanced() { return hc().text(34, 88, 4) == "[OK]" && hc().attr(34, 88) == "+w/g"_color; }
  std::string difference() { return hc().text(13, 75, 6); }
  void store() {
    hc().keys({key::kF8});
    hc().checkpoint([&] { EXPECT_TRUE(on_screen("Confirma grabar compensación propuesta")); });
    answer('S');
  }
  // The worked example up to its two items.
  void worked_example() {
    new_compensation("05062026", "Trámite \"notarial\" \\ ñandú", {"0800", "1300", "1400", "1600", "S", "N"});
    hc().checkpoint([&] {
      EXPECT_EQ(hc().text(10, 18, 32), kShift);
      EXPECT_EQ(hc().text(10, 76, 5), "09:00");
      EXPECT_EQ(hc().text(11, 76, 5), "07:00");
      EXPECT_EQ(difference(), " 02:00");
    });
    add_item("08062026", {"0800", "1300", "1400", "1900", "S", "N"}, key::kEnter);  // Enter on the placeholder
    add_item("09062026");
  }
};

TEST_F(Compensation, TheWorkedExampleBalancesAndStoresOneMasterAndTwoItems) {
  worked_example();
  hc().checkpoint([&] {
    EXPECT_EQ(item(1), item_line("08/06/2026", kShift, kLonger, "-01:00"));
    EXPECT_EQ(item(2), item_line("09/06/2026", kShift, kLonger, "-01:00"));
    EXPECT_EQ(total(), "-02:00");
    EXPECT_TRUE(balanced());
  });
  store();
  hc().checkpoint([&] {
    EXPECT_EQ(lines(), (Rows{"09/06/2026 Horario compensación Trámite \"notarial\" \\ ñandú",
                             "08/06/2026 Horario compensación Trámite \"notarial\" \\ ñandú",
                             "05/06/2026 Horario compensación Trámite \"notarial\" \\ ñandú"}));
  });
  hc().keys({key::kEsc});
  open_list();
  EXPECT_EQ(stored(), (Rows{"C 05/06 05/06 08:00 13:00 14:00 16:00 00:00 1 0 1 admin",
                            "I 05/06 08/06 08:00 13:00 14:00 19:00 00:00 1 0 1 admin",
                            "I 05/06 09/06 08:00 13:00 14:00 19:00 00:00 1 0 1 admin"}));
  EXPECT_EQ(details(), Rows(3, "Trámite \"notarial\" \\ ñandú"));
}

TEST_F(Compensation, OneItemOnlyIsUnbalancedAndNotStored) {
  new_compensation("05062026", "Trámite", {"0800", "1300", "1400", "1600", "S", "N"});
  add_item("08062026");
  hc().checkpoint([&] {
    EXPECT_EQ(total(), "-01:00");
    EXPECT_FALSE(balanced());
  });
  hc().keys({key::kF8});
  expect_message("ERROR: Tiempos compensados no cuadran");
  hc().keys({key::kEsc, key::kEsc});
  open_list();
  EXPECT_TRUE(stored().empty());
}

TEST_F(Compensation, AnUnchangedMasterDayBalancesWithoutItems) {
  new_compensation("05062026", "Sin cambio", {"0800", "1300", "1400", "1800", "S", "N"});
  hc().checkpoint([&] {
    EXPECT_EQ(difference(), " 00:00");
    EXPECT_EQ(total(), " 00:00");
    EXPECT_TRUE(balanced());
  });
  store();
  hc().keys({key::kEsc});
  open_list();
  EXPECT_EQ(stored(), (Rows{"C 05/06 05/06 08:00 13:00 14:00 18:00 00:00 1 0 1 admin"}));
}

TEST_F(Compensation, ItemsOnTheMasterDayAnotherItemsDayOrATakenDayAreRefused) {
  run(kOvertimeDay);
  new_compensation("05062026", "Trámite", {"0800", "1300", "1400", "1600", "S", "N"});
  add_item("08062026");
  hc().keys({key::kIns});
  for (const char* refused : {"05062026", "08062026"}) {
    enter(refused);
    hc().checkpoint([&] { EXPECT_EQ(hc().attr(19, 11), "+w/r"_color) << refused; });  // still on the date
    hc().keys({key::kHome});
  }
  enter("02062026");
  expect_message("Fecha ya existente");
  hc().keys({key::kEsc});  // back in the list, which is as it was
  hc().checkpoint([&] {
    EXPECT_EQ(item(1), item_line("08/06/2026", kShift, kLonger, "-01:00"));
    EXPECT_EQ(item(2), "");
  });
  hc().keys({key::kEsc, key::kEsc});
  open_list();
  EXPECT_EQ(stored(), (Rows{"E 02/06 02/06 08:00 13:00 14:00 18:00 20:00 1 0 1 otro"}));
}

TEST_F(Compensation, AMasterDayThatHasARowIsRefused) {
  run(kOvertimeDay);
  hc().keys({key::kIns, key::kDown, key::kDown, key::kEnter});
  enter("02062026");
  expect_message("Fecha ya existente");
  hc().keys({key::kEsc, key::kEsc});
  open_list();
  EXPECT_EQ(stored(), (Rows{"E 02/06 02/06 08:00 13:00 14:00 18:00 20:00 1 0 1 otro"}));
}

TEST_F(Compensation, DeletingTheOnlyItemBringsThePlaceholderBack) {
  new_compensation("05062026", "Trámite", {"0800", "1300", "1400", "1600", "S", "N"});
  add_item("08062026");
  hc().keys({key::kDel});
  answer('S');
  hc().checkpoint([&] {
    EXPECT_EQ(item(1), "");
    EXPECT_EQ(total(), " 00:00");
  });
  // F2 in a new compensation ends the editor and stores nothing.
  hc().keys({key::kF2});
  hc().checkpoint([&] { EXPECT_TRUE(on_screen("Confirma eliminar compensación propuesta")); });
  answer('S');
  hc().keys({key::kEsc});
  open_list();
  EXPECT_TRUE(stored().empty());
}

TEST_F(Compensation, AFailingItemInsertStoresNothing) {
  run("alter table extras_asignacion add constraint dia_cerrado check (fecha <> '2026-06-09')");
  worked_example();
  store();
  expect_alert("dia_cerrado");
  hc().checkpoint([&] { EXPECT_TRUE(lines().empty()); });
  hc().keys({key::kEsc});
  open_list();
  EXPECT_TRUE(stored().empty());
  run("alter table extras_asignacion drop constraint dia_cerrado");
}

TEST_F(Compensation, ALostConnectionLeavesTheItemsAsTheyWere) {
  new_compensation("05062026", "Trámite", {"0800", "1300", "1400", "1600", "S", "N"});
  add_item("08062026");
  hc().keys({key::kIns});
  enter("09062026");
  enter_all({"0800", "1300", "1400", "1900", "S"});
  // The connection is lost just before the item's last field is left.
  hc().checkpoint([&] {
    auto id = shell::session().OSERVER.Query(db::Sql("select connection_id() as id"));
    run("kill " + std::to_string(id.GetRow(1).FieldGet("id").as_number().integer()));
  });
  hc().keys({key::kEnter});
  // The item's total, then the items' total fail, each told: the total is not known, so it
  // cannot balance, and F8 stores nothing.
  for (int alert = 0; alert < 2; ++alert) expect_alert("");
  hc().checkpoint([&] {
    EXPECT_EQ(item(1), item_line("08/06/2026", kShift, kLonger, "-01:00"));
    EXPECT_EQ(item(2), "");
    EXPECT_EQ(total(), " XX:XX");
    EXPECT_FALSE(balanced());
  });
  hc().keys({key::kF8});
  expect_message("ERROR: Tiempos compensados no cuadran");
  hc().keys({key::kEsc, key::kEsc});
  open_list();
  EXPECT_TRUE(stored().empty());
}

// The commit's reply lost, or the commit itself: the editor reads the compensation back on a new
// connection and tells which happened, so that storing it again cannot double it.
TEST_F(Compensation, ALostCommitIsReadBackOnANewConnection) {
  shell::session().connection = 1;  // the test server, as the log-in would have chosen it
  for (const bool landed : {true, false}) {
    SCOPED_TRACE(landed);
    run("delete from extras_asignacion");
    worked_example();
    hc().keys({key::kF8});
    // From here the store's statements; the commit's reply, or the commit itself, is lost.
    std::unique_ptr<dbtest::CuttingProxy> proxy;
    hc().checkpoint([&] {
      proxy = std::make_unique<dbtest::CuttingProxy>(
          settings().address, dbtest::CuttingProxy::kAtCommit,
          landed ? dbtest::CuttingProxy::Cut::kBeforeReply : dbtest::CuttingProxy::Cut::kBeforeStatement);
      ASSERT_TRUE(connect(shell::session().OSERVER, proxy->address()));
    });
    answer('S');
    if (!landed) expect_alert("la compensación no quedó grabada");
    hc().checkpoint([&] { EXPECT_EQ(lines().size(), landed ? 3u : 0u); });
    hc().keys({key::kEsc});
    open_list();
    EXPECT_EQ(stored().size(), landed ? 3u : 0u);
  }
}

TEST_F(Compensation, AStoredCompensationOpensBalancedAndIsReplacedAsAWhole) {
  run(kStoredCompensation);
  run("delete from auditoria");
  // Wider than the field: it is kept whole while the field is left as it was.
  const std::string detail = "Trámite notarial en Santiago, con dos testigos";
  run("update extras_asignacion set detalle = '" + detail + "'");
  hc().keys({key::kCtrlEnter});  // on the item of 09/06
  hc().checkpoint([&] { EXPECT_EQ(hc().text(6, 4, 11), "<Modificar>"); });
  hc().keys({key::kEnter, key::kEnter});
  hc().checkpoint([&] {
    // The original schedule is the shift's, not the stored row's.
    EXPECT_EQ(hc().text(10, 18, 32), kShift);
    EXPECT_EQ(hc().text(11, 18, 32), "08:00    13:00    14:00    16:00");
  });
  enter_all({"", "", "", "", "", ""});
  hc().checkpoint([&] {
    EXPECT_EQ(item(1), item_line("08/06/2026", kShift, kLonger, "-01:00"));
    EXPECT_EQ(item(2), item_line("09/06/2026", kShift, kLonger, "-01:00"));
    EXPECT_TRUE(balanced());
  });
  // The second item moves to Thursday 11/06; the first keeps its own stored day.
  hc().keys({key::kDown, key::kDel});
  answer('S');
  add_item("11062026");
  hc().keys({key::kUp, key::kEnter});
  enter("08062026");
  enter_all({"0800", "1300", "1400", "1900", "S", "S"});
  store();
  hc().checkpoint([&] {
    EXPECT_EQ(lines(), (Rows{"11/06/2026 Horario compensación Trámite notarial en Santiago,",
                                             "08/06/2026 Horario compensación Trámite notarial en Santiago,",
                                             "05/06/2026 Horario compensación Trámite notarial en Santiago,"}));
  });
  hc().keys({key::kEsc});
  open_list();
  EXPECT_EQ(stored(), (Rows{"C 05/06 05/06 08:00 13:00 14:00 16:00 00:00 1 0 1 admin",
                            "I 05/06 08/06 08:00 13:00 14:00 19:00 00:00 1 1 1 admin",
                            "I 05/06 11/06 08:00 13:00 14:00 19:00 00:00 1 0 1 admin"}));
  EXPECT_EQ(details(), Rows(3, detail));
  // One audit row, written with the replacement: the compensation's rows before and after.
  db::ResultSet trail =
      server().Query(db::Sql("select accion, clave, antes, despues from auditoria where tabla = 'extras_asignacion'"));
  ASSERT_EQ(trail.LastRec(), 1);
  const db::Row change = trail.GetRow(1);
  EXPECT_EQ(platform::trim_right(change.FieldGet("clave").as_text()), "rut=15345678; fecha_maestro=05/06/2026");
  EXPECT_NE(change.FieldGet("antes").as_text().find("fecha: 09/06/2026"), std::string::npos);
  EXPECT_EQ(change.FieldGet("despues").as_text().find("fecha: 09/06/2026"), std::string::npos);
  EXPECT_NE(change.FieldGet("despues").as_text().find("fecha: 11/06/2026"), std::string::npos);
}

TEST_F(Compensation, F2DeletesAStoredCompensationAsAWhole) {
  run(kStoredCompensation);
  run(kOvertimeDay);
  hc().keys({key::kCtrlEnter, key::kEnter, key::kEnter});
  enter_all({"", "", "", "", "", ""});
  hc().keys({key::kF2});
  answer('S');
  hc().checkpoint([&] { EXPECT_EQ(lines(), (Rows{"02/06/2026 Horario Horas extras Inventario"})); });
  hc().keys({key::kEsc});
  open_list();
  EXPECT_EQ(stored(), (Rows{"E 02/06 02/06 08:00 13:00 14:00 18:00 20:00 1 0 1 otro"}));
}

TEST_F(Compensation, AFailingDeleteKeepsTheCompensation) {
  run(kStoredCompensation);
  run("create trigger extras_fijos before delete on extras_asignacion for each row"
      " signal sqlstate '45000' set message_text = 'Extras fijas'");
  hc().keys({key::kCtrlEnter, key::kEnter, key::kEnter});
  enter_all({"", "", "", "", "", ""});
  hc().keys({key::kF2});
  answer('S');
  expect_alert("Extras fijas");
  hc().checkpoint([&] { EXPECT_EQ(lines().size(), 3u); });
  hc().keys({key::kEsc});
  open_list();
  EXPECT_EQ(stored(), kStoredRows);
}

}  // namespace
}  // namespace overtimetest
