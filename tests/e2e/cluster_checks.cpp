// Checks that cluster.sh runs against the nodes of a running cluster, at the moments it chooses
// (--gtest_filter): HORALIS_CLUSTER_NODES holds the three client addresses, HORALIS_CLUSTER_USER
// and HORALIS_CLUSTER_PASSWORD the account; the database is the company's.
#include <gtest/gtest.h>

#include <cstdlib>
#include <latch>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "audit/punch_verification.h"
#include "db/causal_reads.h"
#include "db/server.h"
#include "employees/punches/manual_punch_store.h"
#include "db/sql.h"
#include "platform/base/date.h"
#include "platform/console/keys.h"
#include "platform/screen_checks.h"
#include "platform/scripted_console.h"
#include "platform/text/trim.h"
#include "shell/error_report.h"
#include "shell/session.h"

namespace {

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

std::vector<std::string> node_addresses() {
  std::vector<std::string> nodes;
  std::istringstream list(environment("HORALIS_CLUSTER_NODES"));
  for (std::string node; std::getline(list, node, ',');) nodes.push_back(node);
  return nodes;
}

// Connects `server` to node `n` (1-based) and selects the company's database.
::testing::AssertionResult connect(db::Server& server, std::size_t n) {
  const std::vector<std::string> nodes = node_addresses();
  if (nodes.size() != 3) return ::testing::AssertionFailure() << "HORALIS_CLUSTER_NODES must name three nodes";
  if (!server.New(nodes[n - 1], environment("HORALIS_CLUSTER_USER"), environment("HORALIS_CLUSTER_PASSWORD")))
    return ::testing::AssertionFailure() << "cannot connect to node " << n << " at " << nodes[n - 1];
  if (!server.SelectDB(shell::kDatabaseName))
    return ::testing::AssertionFailure() << "cannot select the database on node " << n << ": " << server.Error();
  return ::testing::AssertionSuccess();
}

// The shift assignment screen's insert of one assignment.
db::Sql assignment(const std::string& shift, const std::string& user) {
  const platform::Date start = platform::Date::ymd(2027, 3, 1);
  return db::Sql(
      "insert into turnos_asignacion (rut, fecha_inicio, fecha_fin, codi_turno, usuario) values (?, ?, ?, ?, ?)",
      "17734011", start, platform::Date::ymd(2027, 3, 31), shift, user);
}

// The stored assignment as every node sees it: "shift user" per row.
std::vector<std::string> stored_on_every_node() {
  std::vector<std::string> seen;
  for (std::size_t n = 1; n <= 3; ++n) {
    db::Server server;
    EXPECT_TRUE(connect(server, n));
    db::ResultSet rs = server.Query(db::Sql(
        "select concat(codi_turno, ' ', usuario) from turnos_asignacion where rut = '17734011'"
        " and fecha_inicio = '2027-03-01'"));
    EXPECT_FALSE(rs.NetErr()) << server.Error();
    std::string rows = "node " + std::to_string(n) + ":";
    for (long i = 1; i <= rs.LastRec(); ++i) rows += " " + platform::trim_right(rs.GetRow(i).FieldGet(1).as_text());
    seen.push_back(rows);
  }
  return seen;
}

class ShiftAssignment : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(connect(first_, 1));
    ASSERT_TRUE(connect(second_, 2));
    ASSERT_FALSE(first_.Query(db::Sql("delete from turnos_asignacion where rut = '17734011'"
                                      " and fecha_inicio = '2027-03-01'")).NetErr())
        << first_.Error();
  }

  // Runs `statement` of each workstation at the same moment; the server's text of each failure.
  std::vector<std::string> at_once(const db::Sql& first, const db::Sql& second) {
    std::vector<std::string> errors(2);
    std::latch start(2);
    auto run = [&start](db::Server& server, const db::Sql& statement, std::string& error) {
      start.arrive_and_wait();
      shell::query_or_report(server, [&error](const std::string& text) { error = text; }, statement);
    };
    std::thread one(run, std::ref(first_), std::cref(first), std::ref(errors[0]));
    std::thread two(run, std::ref(second_), std::cref(second), std::ref(errors[1]));
    one.join();
    two.join();
    return errors;
  }

  // Exactly one workstation failed; the alert it shows holds the server's text.
  void expect_one_refused(const std::vector<std::string>& errors, const std::string& expected_text) {
    ASSERT_NE(errors[0].empty(), errors[1].empty()) << "errors: [" << errors[0] << "] [" << errors[1] << "]";
    const std::string& error = errors[0].empty() ? errors[1] : errors[0];
    EXPECT_NE(error.find(expected_text), std::string::npos) << error;
    platformtest::ScriptedConsole hc;
    std::string shown;
    hc.checkpoint([&] { shown = platformtest::screen_text(hc); });
    hc.keys({platform::key::kEnter});
    shell::alert_errors()(error);
    EXPECT_NE(shown.find("Error:"), std::string::npos) << shown;
    EXPECT_NE(shown.find(error.substr(0, 20)), std::string::npos) << shown;
  }

  db::Server first_, second_;
};

// The screen's own statement, sent by two workstations on two nodes at the same moment: one is
// stored, the other is refused by the server (a conflict found when the cluster certifies it, or
// the key already taken once the winner has reached its node) and says so.
TEST_F(ShiftAssignment, TwoNodesAtOnceOneWinsAndTheOtherIsRefused) {
  const std::vector<std::string> errors = at_once(assignment("DIUR", "admin"), assignment("NOCT", "supervisor"));
  expect_one_refused(errors, "");
  const std::string winner = errors[0].empty() ? "DIUR admin" : "NOCT supervisor";
  EXPECT_EQ(stored_on_every_node(),
            (std::vector<std::string>{"node 1: " + winner, "node 2: " + winner, "node 3: " + winner}));
}

// Both rows stored on their own nodes, then committed at once: the cluster certifies one commit
// and refuses the other as a deadlock, and nothing of the refused one remains anywhere.
TEST_F(ShiftAssignment, ConflictingCommitsOnTwoNodesOneIsRefusedAsADeadlock) {
  for (db::Server* server : {&first_, &second_})
    ASSERT_FALSE(server->Query(db::Sql("start transaction")).NetErr()) << server->Error();
  ASSERT_FALSE(first_.Query(assignment("DIUR", "admin")).NetErr()) << first_.Error();
  ASSERT_FALSE(second_.Query(assignment("NOCT", "supervisor")).NetErr()) << second_.Error();
  const std::vector<std::string> errors = at_once(db::Sql("commit"), db::Sql("commit"));
  expect_one_refused(errors, "Deadlock");
  const std::string winner = errors[0].empty() ? "DIUR admin" : "NOCT supervisor";
  EXPECT_EQ(stored_on_every_node(),
            (std::vector<std::string>{"node 1: " + winner, "node 2: " + winner, "node 3: " + winner}));
}

// Two workstations on two nodes enter punches of one employee at the same time: the cluster
// refuses one of two commits that extend the chain at once, the store tries it again, and every
// punch stored is one link of a single unbroken chain.
TEST(SealedPunches, TwoNodesEnteringPunchesOfOneEmployeeMakeOneChain) {
  constexpr int kEach = 8;
  const std::string clock_code = "17734099";
  shell::session().COD_USUARIO = "admin";
  db::Server first, second;
  ASSERT_TRUE(connect(first, 1));
  ASSERT_TRUE(connect(second, 2));
  for (const char* table : {"marcas_reloj", "sellos_marcas", "sellos_cadena"})
    ASSERT_FALSE(first.Query(db::Sql("delete from ? where rut = ?", db::Ident(table), clock_code)).NetErr())
        << first.Error();
  int stored[2] = {0, 0};
  std::latch start(2);
  auto enter = [&](db::Server& server, int hour, int& count) {
    start.arrive_and_wait();
    for (int minute = 0; minute < kEach; ++minute) {
      const employees::Punch punch{platform::Date::ymd(2027, 3, 2), (hour < 10 ? "0" : "") + std::to_string(hour) +
                                                                        ":0" + std::to_string(minute),
                                   true, true};
      if (employees::store_manual_punch(server, nullptr, clock_code, punch)) ++count;
    }
  };
  std::thread one(enter, std::ref(first), 8, std::ref(stored[0]));
  std::thread two(enter, std::ref(second), 9, std::ref(stored[1]));
  one.join();
  two.join();
  EXPECT_GT(stored[0] + stored[1], 0);

  db::Server checker;
  ASSERT_TRUE(connect(checker, 1));
  // Reads wait until the node has applied what the others committed before them.
  ASSERT_FALSE(checker.Query(db::Sql("set session wsrep_sync_wait = 1")).NetErr()) << checker.Error();
  const auto checked = audit::verify_punches(checker, {{clock_code}, {}, {}});
  ASSERT_TRUE(checked.ok()) << checked.error();
  EXPECT_TRUE(checked.value().holds()) << checked.value().findings.front().what;
  ASSERT_EQ(checked.value().chains.size(), 1u);
  EXPECT_EQ(checked.value().chains[0].links, stored[0] + stored[1]);
  EXPECT_EQ(checked.value().punches, stored[0] + stored[1]);
}

// Node 3 is cut off from the others: it refuses statements with its own text, and the connection
// counts as lost, so that work which cannot go on without the server stops.
TEST(IsolatedNode, RefusesStatementsAsALostServer) {
  db::Server server;
  ASSERT_TRUE(connect(server, 3));
  EXPECT_TRUE(server.Query(db::Sql("insert into marcas_reloj (rut, fecha, hora, tipo, l_original) values"
                                   " ('96000001', '2027-02-01', '08:00', 'E', false)"))
                  .NetErr());
  EXPECT_TRUE(server.connection_lost());
  EXPECT_NE(server.Error().find("WSREP has not yet prepared node"), std::string::npos);
}

long long session_sync_wait(db::Server& server) {
  db::ResultSet result = server.Query(db::Sql("select @@session.wsrep_sync_wait as wait"));
  EXPECT_FALSE(result.NetErr()) << server.Error();
  return result.GetRow(1).FieldGet("wait").as_number().integer();
}

// Work that decides what to store from what it reads turns the node's causality wait on for its
// reads, whatever the session had, and gives the session its own setting back afterwards.
TEST(CausalReads, ANodeWaitsForTheClusterWhileTheyLive) {
  db::Server server;
  ASSERT_TRUE(connect(server, 2));
  ASSERT_FALSE(server.Query(db::Sql("set session wsrep_sync_wait = 0")).NetErr()) << server.Error();
  {
    const db::CausalReads reads(server);
    EXPECT_TRUE(reads.turned_on());
    EXPECT_EQ(session_sync_wait(server), 1);
  }
  EXPECT_EQ(session_sync_wait(server), 0);
  ASSERT_FALSE(server.Query(db::Sql("set session wsrep_sync_wait = 1")).NetErr()) << server.Error();
  {
    const db::CausalReads reads(server);
    EXPECT_FALSE(reads.turned_on()) << "already on: nothing to change";
  }
  EXPECT_EQ(session_sync_wait(server), 1);
}

}  // namespace
