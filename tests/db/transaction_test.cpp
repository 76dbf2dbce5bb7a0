#include <gtest/gtest.h>

#include "db/cutting_proxy.h"
#include "db/test_database.h"
#include "db/transaction.h"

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
