#include <gtest/gtest.h>

#include "db/cutting_proxy.h"
#include "db/test_database.h"
#include "db/transaction.h"
#include "platform/text/trim.h"

namespace {

class TransactionTest : public dbtest::DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    run("create table if not exists guarded (n int primary key); delete from guarded;");
  }
  long rows() {
    db::ResultSet rs = server().Query(db::Sql("select count(*) as n from guarded"));
    return static_cast<long>(rs.GetRow(1).FieldGet("n").as_number().integer());
  }
};

TEST_F(TransactionTest, WorkNotCommittedIsRolledBackWhenTheGuardEnds) {
  {
    db::Transaction transaction(server());
    ASSERT_TRUE(transaction.started());
    ASSERT_FALSE(server().Query(db::Sql("insert into guarded values (1)")).NetErr());
  }
  EXPECT_EQ(rows(), 0);
  {
    db::Transaction transaction(server());
    ASSERT_FALSE(server().Query(db::Sql("insert into guarded values (2)")).NetErr());
    EXPECT_EQ(transaction.commit(), db::Transaction::Commit::kDone);
  }
  EXPECT_EQ(rows(), 1);
}

// The rollback must not replace the failure the caller is about to show with its own outcome.
TEST_F(TransactionTest, RollingBackKeepsTheFailureThatCausedIt) {
  {
    db::Transaction transaction(server());
    ASSERT_FALSE(server().Query(db::Sql("insert into guarded values (3)")).NetErr());
    EXPECT_TRUE(server().Query(db::Sql("insert into guarded values (3)")).NetErr());
    transaction.roll_back();
    EXPECT_TRUE(server().NetErr());
    EXPECT_NE(server().Error().find("Duplicate"), std::string::npos);
  }
  EXPECT_EQ(rows(), 0);
}

// A commit whose reply is lost may have landed: the guard says it cannot tell, and a commit cut
// before it reached the server stored nothing.
TEST_F(TransactionTest, ALostCommitIsUnknownNotRefused) {
  struct Case {
    dbtest::CuttingProxy::Cut cut;
    long rows_after;
  };
  const Case cases[] = {{dbtest::CuttingProxy::Cut::kBeforeStatement, 0},
                        {dbtest::CuttingProxy::Cut::kBeforeReply, 1}};
  for (const Case& c : cases) {
    run("delete from guarded;");
    // Connecting and selecting the database, the start and the insert pass; the commit is cut.
    dbtest::CuttingProxy proxy(settings().address, 2, c.cut);
    db::Server connection;
    ASSERT_TRUE(connect(connection, proxy.address()));
    db::Transaction transaction(connection);
    ASSERT_TRUE(transaction.started());
    ASSERT_FALSE(connection.Query(db::Sql("insert into guarded values (4)")).NetErr());
    EXPECT_EQ(transaction.commit(), db::Transaction::Commit::kUnknown);
    EXPECT_TRUE(connection.connection_lost());
    EXPECT_EQ(rows(), c.rows_after);
  }
}

TEST_F(TransactionTest, AnUpdateCountsTheRowsItMatchedEvenUnchanged) {
  run("insert into guarded values (5);");
  EXPECT_EQ(server().Query(db::Sql("update guarded set n = 5 where n = 5")).affected_rows(), 1u);
  EXPECT_EQ(server().Query(db::Sql("update guarded set n = 6 where n = 7")).affected_rows(), 0u);
  EXPECT_EQ(server().Query(db::Sql("delete from guarded where n = 5")).affected_rows(), 1u);
}

}  // namespace

class BatchTest : public TransactionTest {};

// Statements sent together run in order in one round trip; the first refused stops the rest,
// and a value that looks like more statements stays a value.
TEST_F(BatchTest, StatementsSentTogetherStopAtTheFirstRefused) {
  const auto trips = server().round_trips_sent();
  const auto statements = server().statements_sent();
  const db::Batch batch = server().run_batch({db::Sql("insert into guarded values (1)"),
                                              db::Sql("insert into guarded values (1)"),
                                              db::Sql("insert into guarded values (2)")});
  EXPECT_EQ(server().round_trips_sent() - trips, 1u);
  EXPECT_EQ(server().statements_sent() - statements, 3u);
  ASSERT_EQ(batch.failed, std::optional<std::size_t>(1));
  ASSERT_EQ(batch.results.size(), 2u);
  EXPECT_EQ(batch.results[0].affected_rows(), 1u);
  EXPECT_TRUE(batch.results[1].NetErr());
  EXPECT_NE(server().Error().find("Duplicate"), std::string::npos);
  EXPECT_EQ(rows(), 1);

  run("create table if not exists noted (t varchar(60)); delete from noted;");
  const std::string hostile = "x'); delete from guarded; select ('";
  db::Batch noted = server().run_batch(
      {db::Sql("insert into noted values (?)", hostile), db::Sql("select t, count(*) as n from noted group by t")});
  ASSERT_TRUE(noted.ok());
  EXPECT_EQ(platform::trim_right(noted.results[1].GetRow(1).FieldGet("t").as_text()), hostile);
  EXPECT_EQ(rows(), 1);
}

// Statements too large for one packet go in several round trips, and a refused one still stops
// the rest, the round trips not yet sent included.
TEST_F(BatchTest, ALargeBatchGoesInPiecesThatStopAtTheFirstRefused) {
  struct Case {
    const char* name;
    int duplicate;  // the key of the third statement's row: 1 is the first one's
    int existing;   // a row there before, refusing a statement of that key
    std::optional<std::size_t> failed;
    unsigned round_trips;
    long rows;
  };
  const Case cases[] = {
      {"all stored", 3, 9, std::nullopt, 2, 4},
      {"refused in the second piece", 1, 9, 2, 2, 3},
      {"refused in the first piece", 3, 2, 1, 1, 2},
  };
  run("create table if not exists wide (n int primary key, t mediumtext);");
  const std::string large(400 * 1024, 'x');
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    run("delete from wide; delete from guarded;");
    server().Query(db::Sql("insert into wide values (?, '')", c.existing));
    const auto trips = server().round_trips_sent();
    const db::Batch batch = server().run_batch({db::Sql("insert into wide values (1, ?)", large),
                                                db::Sql("insert into wide values (2, ?)", large),
                                                db::Sql("insert into wide values (?, ?)", c.duplicate, large)});
    EXPECT_EQ(batch.failed, c.failed);
    EXPECT_EQ(server().round_trips_sent() - trips, c.round_trips);
    server().Error();
    EXPECT_EQ(server().Query(db::Sql("select count(*) as n from wide")).GetRow(1).FieldGet("n").as_number().integer(),
              c.rows);
  }
}

// A transaction of two round trips, cut before each and before each reply: the row is there
// exactly when the commit was reported done or unknown, never after a reported failure.
TEST_F(BatchTest, ACutTwoRoundTripTransactionIsNeverReportedWrongly) {
  for (const auto cut : {dbtest::CuttingProxy::Cut::kBeforeStatement, dbtest::CuttingProxy::Cut::kBeforeReply}) {
    for (int allowed = 0; allowed <= 2; ++allowed) {
      SCOPED_TRACE(std::to_string(allowed) + (cut == dbtest::CuttingProxy::Cut::kBeforeReply ? " reply" : ""));
      run("delete from guarded;");
      dbtest::CuttingProxy proxy(settings().address, allowed, cut);
      db::Server connection;
      ASSERT_TRUE(connect(connection, proxy.address()));
      db::Transaction transaction(connection, {db::Sql("select count(*) as n from guarded for update")});
      const bool read = transaction.started() && transaction.first().ok();
      EXPECT_EQ(read, allowed > 0);
      const auto commit = read ? transaction.commit_after({db::Sql("insert into guarded values (9)")})
                               : db::Transaction::Commit::kRefused;
      if (!read) {
        EXPECT_EQ(rows(), 0);
      } else if (allowed == 1) {
        EXPECT_EQ(commit, db::Transaction::Commit::kUnknown);
        EXPECT_EQ(rows(), cut == dbtest::CuttingProxy::Cut::kBeforeReply ? 1 : 0);
      } else {
        EXPECT_EQ(commit, db::Transaction::Commit::kDone);
        EXPECT_EQ(rows(), 1);
      }
    }
  }
}

// A statement refused before the commit leaves the transaction open to be rolled back.
TEST_F(BatchTest, AStatementRefusedBeforeTheCommitCommitsNothing) {
  run("insert into guarded values (3);");
  {
    db::Transaction transaction(server(), {db::Sql("insert into guarded values (4)")});
    ASSERT_TRUE(transaction.first().ok());
    EXPECT_EQ(transaction.commit_after({db::Sql("insert into guarded values (3)")}), db::Transaction::Commit::kRefused);
    EXPECT_TRUE(transaction.open());
  }
  EXPECT_EQ(rows(), 1);
}

// A cluster node can undo a transaction under a statement it answers as done and run the ones
// sent after it on their own; a "rollback" among the statements does the same here. What runs
// after it must not be stored by itself, nor committed: the commit is refused, nothing stays,
// and the connection is back in autocommit for the statements of the screen.
TEST_F(BatchTest, StatementsAfterTheServerUndidTheTransactionAreNeverStored) {
  for (const bool in_first_round_trip : {true, false}) {
    SCOPED_TRACE(in_first_round_trip ? "undone in the first round trip" : "undone in the second");
    run("delete from guarded;");
    {
      std::vector<db::Sql> first{db::Sql("insert into guarded values (1)")};
      std::vector<db::Sql> second{db::Sql("insert into guarded values (3)")};
      (in_first_round_trip ? first : second).push_back(db::Sql("rollback"));
      (in_first_round_trip ? first : second).push_back(db::Sql("insert into guarded values (2)"));
      db::Transaction transaction(server(), first);
      ASSERT_TRUE(transaction.first().ok()) << server().Error();
      EXPECT_EQ(transaction.commit_after(second), db::Transaction::Commit::kRefused);
      EXPECT_EQ(server().Error(), db::kTransactionUndone);
    }
    EXPECT_EQ(rows(), 0);
    ASSERT_FALSE(server().Query(db::Sql("insert into guarded values (4)")).NetErr());
    db::Server other;
    ASSERT_TRUE(connect(other, settings().address));
    EXPECT_EQ(other.Query(db::Sql("select count(*) as n from guarded")).GetRow(1).FieldGet("n").as_number().integer(), 1);
  }
}

// After a refused statement: the transaction goes on after a duplicate key, and is known undone
// once the server rolled it back; the refused statement's text stays for the message.
TEST_F(BatchTest, AskingWhetherTheServerUndidTheTransaction) {
  for (const bool undone : {false, true}) {
    SCOPED_TRACE(undone ? "rolled back" : "going on");
    run("delete from guarded; insert into guarded values (3);");
    {
      db::Transaction transaction(server(), {db::Sql("insert into guarded values (5)")});
      ASSERT_FALSE(server().Query(undone ? db::Sql("rollback") : db::Sql("do 0")).NetErr());
      EXPECT_TRUE(server().Query(db::Sql("insert into guarded values (3)")).NetErr());
      EXPECT_EQ(db::transaction_undone(server()), std::optional<bool>(undone));
      EXPECT_TRUE(server().NetErr());
      EXPECT_NE(server().Error().find("Duplicate"), std::string::npos);
      // Asked twice, the same answer: the question leaves the transaction as it found it.
      EXPECT_EQ(db::transaction_undone(server()), std::optional<bool>(undone));
      EXPECT_EQ(transaction.commit(), undone ? db::Transaction::Commit::kRefused : db::Transaction::Commit::kDone);
    }
    EXPECT_EQ(rows(), undone ? 1 : 2);
  }
}
