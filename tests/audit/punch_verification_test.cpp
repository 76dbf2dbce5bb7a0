// Verification finds what was done to the punches behind the program's back, and nothing after
// what the program did itself.
#include "audit/punch_verification.h"

#include <gtest/gtest.h>

#include <thread>

#include "audit/audit_fixture.h"
#include "platform/text/codepage.h"

namespace {

using audittest::punch;

class PunchVerificationTest : public audittest::AuditTest {
 protected:
  void SetUp() override {
    AuditTest::SetUp();
    // Empties the punches and both seal tables. It then stores three punches of 12000476 and one
    // of 13000477 through the program's store, giving chains of three links and one link.
    run("delete from marcas_reloj; delete from sellos_marcas; delete from sellos_cadena;");
    for (const audit::PunchValues& p : {punch("12000476", "01/12/2026", "08:00"), punch("12000476", "01/12/2026", "17:00", "S"),
                                        punch("12000476", "02/12/2026", "08:00"), punch("13000477", "01/12/2026", "07:55")})
      ASSERT_TRUE(audittest::store_sealed(server(), p));
  }

  // The default scope covers every employee and date. A failed verification is reported, and an
  // empty Verification is returned in its place.
  audit::Verification verify(audit::VerificationScope scope = {}) {
    auto checked = audit::verify_punches(server(), scope);
    EXPECT_TRUE(checked.ok()) << checked.error();
    return checked.ok() ? checked.value() : audit::Verification{};
  }

  // The findings' texts, in UTF-8.
  static std::vector<std::string> findings(const audit::Verification& v) {
    std::vector<std::string> texts;
    // Finding texts are converted from the program's code page so that they compare with the UTF-8
    // literals of the cases.
    for (const audit::Finding& f : v.findings) texts.push_back(f.rut + " " + platform::ansi_to_utf8(f.what));
    return texts;
  }
};

TEST_F(PunchVerificationTest, ChainsStoredAndDeletedThroughTheProgramHold) {
  ASSERT_TRUE(audittest::remove_sealed(server(), punch("12000476", "01/12/2026", "17:00")));
  ASSERT_TRUE(audittest::store_sealed(server(), punch("12000476", "01/12/2026", "17:05", "S")));
  run("insert into sellos_cadena (rut) values ('15000479');");  // begun, never extended: not listed
  const audit::Verification v = verify();
  EXPECT_TRUE(v.holds()) << testing::PrintToString(findings(v));
  // Four punches: three stored at setup, one removed, and one added.
  EXPECT_EQ(v.punches, 4);
  ASSERT_EQ(v.chains.size(), 2u);
  EXPECT_EQ(v.chains[0].rut, "12000476");
  EXPECT_EQ(v.chains[0].links, 5);  // three stored, one deleted, one stored
  EXPECT_EQ(v.chains[1].links, 1);
  // The receipt is the chain's head.
  db::ResultSet head = server().Query(db::Sql("select sello from sellos_cadena where rut = '12000476'"));
  EXPECT_EQ(v.chains[0].seal, head.GetRow(1).FieldGet(1).as_text());
}

// What someone does in SQL behind the program's back, and what verification then says. Some
// cases first delete the punch of 01/12 17:00 (link 2) through the program: its link and the
// deletion (link 4) are then rows of sellos_marcas.
TEST_F(PunchVerificationTest, ChangesBehindTheProgramsBackBreakTheChain) {
  struct Case {
    bool deleted_first;
    const char* done;
    const char* found;
  };
  // Each case gives whether the 17:00 punch is deleted through the program first, the SQL run
  // behind its back, and the start of the finding that SQL must cause.
  const Case cases[] = {
      {false, "update marcas_reloj set hora = '07:30' where rut = '12000476' and hora = '08:00' and fecha = '20261201'",
       "12000476 marca alterada fuera de Horalis"},
      {false, "delete from marcas_reloj where rut = '12000476' and hora = '17:00'", "12000476 falta el eslabón 2"},
      {false, "insert into marcas_reloj (rut, fecha, hora, tipo) values ('12000476', '20261203', '08:00', 'E')",
       "12000476 marca sin sello: guardada fuera de Horalis"},
      {false,
       "insert into marcas_reloj (rut, fecha, hora, tipo, n_sello, sello) select rut, fecha, hora, tipo, n_sello, sello"
       " from marcas_reloj where rut = '12000476' and fecha = '20261202'",
       "12000476 eslabón repetido"},
      {false, "update marcas_reloj set rut = '13000477' where rut = '12000476' and fecha = '20261202'",
       "13000477 marca alterada fuera de Horalis"},
      {true, "update sellos_marcas set hora = '07:30' where rut = '12000476' and n_sello = 2",
       "12000476 el sello del eslabón no corresponde"},
      {true, "delete from sellos_marcas where rut = '12000476' and n_sello = 2", "12000476 falta el eslabón 2"},
      {true, "delete from sellos_marcas where rut = '12000476' and n_sello = 4",
       "12000476 la cadena termina antes de su eslabón 4"},
  };
  for (const Case& c : cases) {
    // Rerunning SetUp empties the tables and stores the four punches again, so each case starts
    // from chains that verify, as the next check confirms.
    SetUp();
    if (c.deleted_first) {
      ASSERT_TRUE(audittest::remove_sealed(server(), punch("12000476", "01/12/2026", "17:00")));
    }
    EXPECT_TRUE(verify().holds()) << c.done;
    run(c.done);
    const std::vector<std::string> found = findings(verify());
    // Matches by prefix, so a finding may go on after the expected text.
    EXPECT_NE(std::find_if(found.begin(), found.end(),
                           [&](const std::string& f) { return f.rfind(c.found, 0) == 0; }),
              found.end())
        << c.done << "\n" << testing::PrintToString(found);
    // The other employee's chain is not touched by any of it.
    EXPECT_TRUE(verify({{"13000477"}, {}, {}}).holds() || std::string(c.found).rfind("13000477", 0) == 0) << c.done;
  }
}

TEST_F(PunchVerificationTest, OnlyFindingsOfThePeriodAreReported) {
  // Only the punches of 2 December are altered. A scope of 1 December alone finds nothing, and a
  // scope of 2 December finds the change.
  run("update marcas_reloj set hora = '07:30' where rut = '12000476' and fecha = '20261202'");
  EXPECT_TRUE(verify({{}, platform::Date::ymd(2026, 12, 1), platform::Date::ymd(2026, 12, 1)}).holds());
  EXPECT_FALSE(verify({{}, platform::Date::ymd(2026, 12, 2), platform::Date::ymd(2026, 12, 2)}).holds());
}

// Two workstations storing punches of one employee at once: every punch gets a link of one
// unbroken chain.
TEST_F(PunchVerificationTest, TwoWorkstationsAtOnceMakeOneChain) {
  constexpr int kEach = 15;
  // Each thread gets its own connection, so the two stores run in separate transactions at the
  // same time.
  db::Server first, second;
  ASSERT_TRUE(connect(first));
  ASSERT_TRUE(connect(second));
  // Builds HH:MM times: hour 9 gives 09:00 to 09:14 and hour 10 gives 10:00 to 10:14, so the two
  // threads never store the same minute.
  const auto enter = [](db::Server& connection, int hour, int* stored) {
    for (int minute = 0; minute < kEach; ++minute) {
      const std::string time = (hour < 10 ? "0" : "") + std::to_string(hour) + ":" + (minute < 10 ? "0" : "") +
                               std::to_string(minute);
      if (audittest::store_sealed(connection, punch("14000478", "03/12/2026", time))) ++*stored;
    }
  };
  int stored_first = 0, stored_second = 0;
  std::thread a(enter, std::ref(first), 9, &stored_first);
  std::thread b(enter, std::ref(second), 10, &stored_second);
  a.join();
  b.join();
  // All 30 punches must be stored despite both threads locking the same chain.
  EXPECT_EQ(stored_first + stored_second, 2 * kEach);
  const audit::Verification v = verify({{"14000478"}, {}, {}});
  EXPECT_TRUE(v.holds()) << testing::PrintToString(findings(v));
  ASSERT_EQ(v.chains.size(), 1u);
  // The chain holds exactly one link per stored punch, none lost and none repeated.
  EXPECT_EQ(v.chains[0].links, stored_first + stored_second);
}

}  // namespace
