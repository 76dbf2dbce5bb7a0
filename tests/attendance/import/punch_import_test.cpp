#include "attendance/import/punch_import.h"
#include "attendance/import/punch_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "audit/audit_fixture.h"
#include "audit/punch_verification.h"
#include "db/test_database.h"
#include "import_test_support.h"
#include "platform/base/clock.h"
#include "platform/clock_across_midnight.h"
#include "platform/base/date.h"

using attendance::ImportCounts;

using importtest::PunchFolder;
using importtest::stored_punches;

namespace {

// Clock code "RECHAZAR" is refused by the test database, as a server refuses a row it cannot take.
constexpr const char* kRefusedLine = "0001RECHAZAR 05/07/2019 09:00 IN";

class PunchImportTest : public importtest::RefusingPunchTable<dbtest::DatabaseTest> {
 protected:
  ImportCounts store(const std::string& text, std::vector<long>* progress = nullptr,
                     std::size_t batch_lines = attendance::kPunchBatchLines) {
    attendance::StoreOptions options;
    options.batch_lines = batch_lines;
    options.progress = [progress](long before) {
      if (progress) progress->push_back(before);
    };
    const attendance::StoreOutcome outcome = attendance::store_punch_text(server(), text, text.size(), options);
    EXPECT_FALSE(outcome.stopped) << *outcome.stopped;
    return outcome.position.counts;
  }

  // The links of each chain, by clock code as its head names it, once verification found every
  // chain whole and every head as its chain ends.
  std::map<std::string, long long> whole_chains() {
    const auto checked = audit::verify_punches(server(), {});
    std::map<std::string, long long> links;
    if (!checked.ok()) {
      ADD_FAILURE() << checked.error();
      return links;
    }
    for (const audit::Finding& f : checked.value().findings) ADD_FAILURE() << f.rut << " " << f.link << ": " << f.what;
    for (const audit::ChainEnd& end : checked.value().chains) links[end.rut] = end.links;
    return links;
  }
};

TEST_F(PunchImportTest, StoresEveryWellFormedLineExactly) {
  const std::string text =
      "000155000012 05/07/2019 07:58 IN 0001\r\n"
      "000155000012 05/07/2019 13:02 30 0001\r\n"
      "000155000012 05/07/2019 13:58 in 0001\r\n"
      "000155000012 05/07/2019 18:01    0001\r\n"
      "0001\xf1'\"\\%_;x 06/07/2019 08:00 IN\r\n";
  EXPECT_EQ(store(text), (ImportCounts{5, 0}));
  EXPECT_EQ(stored_punches(server()), (std::vector<std::string>{
                                          "55000012|2019-07-05|07:58|E|1|0",
                                          "55000012|2019-07-05|13:02|S|1|1",
                                          "55000012|2019-07-05|13:58|S|1|0",
                                          "55000012|2019-07-05|18:01|S|1|0",
                                          "\xf1'\"\\%_;x|2019-07-06|08:00|E|1|0",
                                      }));
}

TEST_F(PunchImportTest, CountsBadLinesAsErrorsAndStoresTheGoodOnes) {
  struct Case {
    std::string name;
    std::string text;
    ImportCounts counts;
  };
  const std::string good1 = "000155000012 05/07/2019 07:58 IN";
  const std::string good2 = "000155000012 05/07/2019 18:01 OU";
  const std::vector<Case> cases = {
      {"LF line ends, no last one", good1 + "\n" + good2, {2, 0}},
      {"blank lines are no punches", "\r\n" + good1 + "\r\n\r\n   \t \r\n" + good2 + "\r\n\r\n", {2, 0}},
      {"short lines", good1 + "\r\n0001\r\n000155000012 05/07/20\r\n" + good2, {4, 2}},
      {"letters in the date or time",
       good1 + "\r\n000155000012 0a/07/2019 07:58 IN\r\n000155000012 05/07/2019 ab:cd IN\r\n" + good2, {4, 2}},
      {"impossible dates and times",
       good1 + "\r\n000155000012 31/02/2019 07:58 IN\r\n000155000012 00/00/0000 07:58 IN\r\n"
               "000155000012 05/07/2019 25:00 IN\r\n" + good2,
       {5, 3}},
      {"binary junk", good1 + "\r\n" + std::string("\x00\x01\xff\x1a\x7f\x80 junk \x9d", 14) + "\r\n" + good2, {3, 1}},
      {"a row the server refuses", good1 + "\r\n" + kRefusedLine + "\r\n" + good2, {3, 1}},
  };
  for (const Case& c : cases) {
    forget_imports();
    EXPECT_EQ(store(c.text), c.counts) << c.name;
    EXPECT_EQ(stored_punches(server()), (std::vector<std::string>{"55000012|2019-07-05|07:58|E|1|0",
                                                                   "55000012|2019-07-05|18:01|S|1|0"}))
        << c.name;
    EXPECT_FALSE(server().NetErr()) << c.name << ": a counted refusal leaves the connection clear";
  }
}

TEST_F(PunchImportTest, ReportsProgressBeforeCountingEachPunchLine) {
  std::vector<long> progress;
  const ImportCounts counts = store(
      "000155000012 05/07/2019 07:58 IN\r\n\r\nbad\r\n" + std::string(kRefusedLine) + "\r\n000155000012 05/07/2019 18:01 OU",
      &progress);
  EXPECT_EQ(counts, (ImportCounts{4, 2}));
  EXPECT_EQ(progress, (std::vector<long>{0, 1, 2, 3}));
}

// The file's progress moves on in each batch's transaction: a batch whose progress the server
// refuses is not stored, and storing stops where the last stored batch ended.
TEST_F(PunchImportTest, ABatchWhoseProgressCannotBeWrittenIsNotStored) {
  const std::string text =
      "000155000012 05/07/2019 07:58 IN\r\n000155000012 05/07/2019 13:02 30\r\n"
      "000155000012 05/07/2019 18:01 OU\r\n000155000012 05/07/2019 19:00 IN\r\n";
  run("ALTER TABLE importaciones_marcas ADD CONSTRAINT progress_refused CHECK (procesadas < 3)");
  attendance::StoreOptions options;
  options.batch_lines = 2;
  const attendance::StoreOutcome outcome = attendance::store_punch_text(server(), text, text.size(), options);
  run("ALTER TABLE importaciones_marcas DROP CONSTRAINT progress_refused");
  ASSERT_TRUE(outcome.stopped);
  EXPECT_NE(outcome.stopped->find("progress_refused"), std::string::npos) << *outcome.stopped;
  EXPECT_EQ(outcome.position, (attendance::FilePosition{68, ImportCounts{2, 0}}));
  EXPECT_EQ(stored_punches(server()), (std::vector<std::string>{"55000012|2019-07-05|07:58|E|1|0",
                                                                 "55000012|2019-07-05|13:02|S|1|1"}));
  db::ResultSet open = server().Query(db::Sql("select @@in_transaction as open"));
  EXPECT_EQ(open.GetRow(1).FieldGet("open").as_number().integer(), 0) << "the connection is left as it was";

  // Taken up again, the file goes on after the stored batch.
  const attendance::StoreOutcome rest = attendance::store_punch_text(server(), text, text.size(), options);
  EXPECT_FALSE(rest.stopped);
  EXPECT_EQ(rest.position, (attendance::FilePosition{text.size(), ImportCounts{4, 0}}));
  EXPECT_EQ(stored_punches(server()).size(), 4u);
}

// A refusal that undoes the whole transaction (a deadlock does) takes the batch's earlier rows
// with it: counting on as if they were stored would lose them, so storing stops instead.
TEST_F(PunchImportTest, ARefusalThatUndoesTheBatchStopsStoring) {
  const std::string text = "000155000012 05/07/2019 07:58 IN\r\n" + std::string(kRefusedLine) + "\r\n";
  attendance::StoreOptions options;
  options.progress = [this](long before) {
    if (before == 0) server().Query(db::Sql("rollback"));  // the server's undoing, as it happens
  };
  const attendance::StoreOutcome outcome = attendance::store_punch_text(server(), text, text.size(), options);
  ASSERT_TRUE(outcome.stopped);
  EXPECT_NE(outcome.stopped->find("punch_refused"), std::string::npos) << *outcome.stopped;
  EXPECT_EQ(outcome.position, attendance::FilePosition{});
  EXPECT_TRUE(stored_punches(server()).empty());
}

TEST_F(PunchImportTest, TenThousandLinesLoseNothing) {
  std::string text;
  std::vector<std::string> expected;
  const platform::Date first = platform::Date::ymd(2019, 1, 1);
  for (int i = 0; i < 10000; ++i) {
    if (i % 1000 == 999) {
      text += "0001RECHAZAR 05/07/2019 09:00 IN\r\n";
      continue;
    }
    const platform::Date day = first + i / 24;
    char time[6];
    std::snprintf(time, sizeof time, "%02d:%02d", i % 24, i % 60);
    const std::string code = "99" + std::string(6 - std::to_string(i).size(), '0') + std::to_string(i);
    const std::string event = i % 3 == 0 ? "IN" : i % 3 == 1 ? "30" : "OU";
    text += "0001" + code + " " + day.dmy() + " " + time + " " + event + " 0001\r\n";
    expected.push_back(code + "|" + day.iso() + "|" + time + "|" + (event == "IN" ? "E" : "S") + "|1|" +
                       (event == "30" ? "1" : "0"));
  }
  std::sort(expected.begin(), expected.end(), [](const std::string& a, const std::string& b) {
    // By date, time, then clock code, as stored_punches reads them.
    return std::make_tuple(a.substr(9, 10), a.substr(20, 5), a.substr(0, 8)) <
           std::make_tuple(b.substr(9, 10), b.substr(20, 5), b.substr(0, 8));
  });
  EXPECT_EQ(store(text), (ImportCounts{10000, 10}));
  EXPECT_EQ(stored_punches(server()), expected);
}

// The rows of a batch go to the server together; malformed lines anywhere in the batches and a
// row the server refuses in the middle of one must give what storing line by line gives.
TEST_F(PunchImportTest, BatchesStoreAndCountWhatLineByLineStoringDoes) {
  std::string text;
  for (int i = 0; i < 60; ++i) {
    char line[64];
    std::snprintf(line, sizeof line, "0001%08d %02d/07/2019 %02d:%02d %s\r\n", 55000000 + i % 7, 1 + i % 28, i % 24,
                  i % 60, i % 3 == 0 ? "IN" : i % 3 == 1 ? "30" : "OU");
    text += line;
    if (i % 11 == 4) text += "0001550000 31/02/2019 07:58 IN\r\n";  // no such date
    if (i % 13 == 6) text += std::string(kRefusedLine) + "\r\n";
    if (i % 17 == 8) text += "\r\n   \r\n0001\r\n";  // blank, then cut short
  }
  struct Run {
    ImportCounts counts;
    std::vector<long> progress;
    std::vector<std::string> rows;
  };
  auto run_with = [&](std::size_t batch_lines) {
    forget_imports();
    Run r;
    r.counts = store(text, &r.progress, batch_lines);
    r.rows = stored_punches(server());
    return r;
  };
  const Run line_by_line = run_with(1);
  EXPECT_EQ(line_by_line.counts, (ImportCounts{60 + 6 + 5 + 4, 6 + 5 + 4}));
  EXPECT_EQ(line_by_line.rows.size(), 60u);
  for (std::size_t batch_lines : {7u, 25u, 1000u}) {
    const Run batched = run_with(batch_lines);
    EXPECT_EQ(batched.counts, line_by_line.counts) << batch_lines;
    EXPECT_EQ(batched.progress, line_by_line.progress) << batch_lines;
    EXPECT_EQ(batched.rows, line_by_line.rows) << batch_lines;
    EXPECT_FALSE(server().NetErr()) << batch_lines;
  }
}

// A batch's rows go in several statements: a row the server refuses in a later one costs its line
// alone, the rows of the statements before it stay, and every chain runs on unbroken.
TEST_F(PunchImportTest, ARowRefusedInALaterStatementOfABatchCostsOnlyItsLine) {
  std::string text;
  std::map<std::string, long long> expected;
  for (int i = 0; i < 3000; ++i) {
    if (i == 1500 || i == 2400) text += std::string(kRefusedLine) + "\r\n";
    char line[64];
    const int code = 55000000 + i % 7;
    std::snprintf(line, sizeof line, "0001%08d %02d/07/2019 %02d:%02d IN\r\n", code, 1 + i / 1440, i / 60 % 24,
                  i % 60);
    text += line;
    ++expected[std::to_string(code)];
  }
  EXPECT_EQ(store(text), (ImportCounts{3002, 2}));
  EXPECT_EQ(stored_punches(server()).size(), 3000u);
  EXPECT_EQ(whole_chains(), expected);
}

// A batch seals onto chains that exist and chains it begins, one statement claiming the heads of
// both. The cases that break a claim: a chain whose head is exactly what the batch would begin
// it with (the same punch stored again), a chain begun by a row the server then refuses, a clock
// code the claim leaves to the plain lock, chains claimed again by the next batch; and a server
// that refuses the claim itself, as one without INSERT ... RETURNING does, here by a check that
// refuses the mark of a head found.
TEST_F(PunchImportTest, BatchesSealOntoChainsThatExistAndChainsTheyBegin) {
  const std::string before =
      "000155000012 05/07/2019 07:58 IN\r\n"
      "000166000013 05/07/2019 08:00 IN\r\n"
      "000166000013 05/07/2019 18:00 OU\r\n";
  const std::string after =
      "000166000013 06/07/2019 08:01 IN\r\n"
      "000155000012 05/07/2019 07:58 IN\r\n"  // the same punch again: a second link
      "000177000014 06/07/2019 08:02 IN\r\n"
      + std::string(kRefusedLine) + "\r\n"
      "0001\xd1" "0000015 06/07/2019 08:03 IN\r\n"
      "000177000014 06/07/2019 18:02 OU\r\n"
      "000166000013 06/07/2019 18:01 OU\r\n";
  const std::map<std::string, long long> expected = {
      {"55000012", 2}, {"66000013", 4}, {"77000014", 2}, {"\xd1" "0000015", 1}};
  struct ClaimRefused {
    ClaimRefused() { run("ALTER TABLE sellos_cadena ADD CONSTRAINT claim_refused CHECK (n_sello >= 0)"); }
    ~ClaimRefused() { run("ALTER TABLE sellos_cadena DROP CONSTRAINT claim_refused"); }
  };
  for (const bool claims : {true, false}) {
    const std::optional<ClaimRefused> refusing = claims ? std::nullopt : std::optional<ClaimRefused>(std::in_place);
    for (const std::size_t batch_lines : {1u, 2u, 1000u}) {
      const std::string where = "batches of " + std::to_string(batch_lines) + (claims ? "" : ", claim refused");
      forget_imports();
      EXPECT_EQ(store(before, nullptr, batch_lines), (ImportCounts{3, 0})) << where;
      EXPECT_EQ(store(after, nullptr, batch_lines), (ImportCounts{7, 1})) << where;
      EXPECT_EQ(whole_chains(), expected) << where;
      db::ResultSet marked = server().Query(db::Sql("select count(*) from sellos_cadena where n_sello < 0"));
      ASSERT_FALSE(marked.NetErr()) << server().Error();
      EXPECT_EQ(marked.GetRow(1).FieldGet(1).as_number().integer(), 0) << where;
    }
  }
}

// An import and a workstation sealing punches of the same clock codes at once, either one
// beginning each chain: every punch stored is a link of one unbroken chain per clock code. Each
// batch of the import begins chains of its own (claiming their heads) that the workstation is
// beginning too. A batch the server refuses (two that begin a chain at once deadlock) stops the
// import, and the next one takes the file up.
TEST_F(PunchImportTest, AnImportAndAWorkstationAtOnceMakeOneChainPerClockCode) {
  constexpr int kChains = 60, kLines = 2 * kChains;
  const auto code = [](int chain) {
    char text[9];
    std::snprintf(text, sizeof text, "88%06d", chain);
    return std::string(text);
  };
  std::string text;
  for (int i = 0; i < kLines; ++i) {
    char time[6];
    std::snprintf(time, sizeof time, "%02d:%02d", 6 + i / 60, i % 60);
    text += "0001" + code(i / 2) + " 05/07/2019 " + time + " IN\r\n";
  }
  db::Server workstation;
  ASSERT_TRUE(connect(workstation));
  int by_hand = 0;
  std::thread hand([&] {
    for (int chain = 0; chain < kChains; ++chain)
      if (audittest::store_sealed(workstation, audittest::punch(code(chain), "05/07/2019", "14:00"))) ++by_hand;
  });
  attendance::StoreOptions options;
  options.batch_lines = 4;
  attendance::StoreOutcome outcome;
  for (int attempt = 0; attempt < 50; ++attempt) {
    outcome = attendance::store_punch_text(server(), text, text.size(), options);
    if (!outcome.stopped) break;
  }
  hand.join();
  ASSERT_FALSE(outcome.stopped) << *outcome.stopped;
  EXPECT_EQ(outcome.position.counts, (ImportCounts{kLines, 0}));
  EXPECT_EQ(by_hand, kChains);
  long long links = 0;
  for (const auto& [rut, chain] : whole_chains()) links += chain;
  EXPECT_EQ(links, kLines + by_hand);
  EXPECT_EQ(stored_punches(server()).size(), static_cast<std::size_t>(kLines + by_hand));
}

// A batch extends the chains the batch before it reached without locking their heads again; when
// a workstation stores a punch on one of them meanwhile, the batch finds that head moved when it
// writes the heads, stores nothing, and is stored again after the workstation's punch.
TEST_F(PunchImportTest, AChainExtendedByAnotherStorerBetweenTwoBatchesStaysOneChain) {
  const std::string text =
      "000111000001 05/07/2019 08:00 IN\r\n000122000002 05/07/2019 08:01 IN\r\n"
      "000133000003 05/07/2019 08:02 IN\r\n000111000001 05/07/2019 18:00 OU\r\n"
      "000122000002 05/07/2019 18:01 OU\r\n000133000003 05/07/2019 18:02 OU\r\n";
  db::Server workstation;
  ASSERT_TRUE(connect(workstation));
  bool stored_by_hand = false;
  attendance::StoreOptions options;
  options.batch_lines = 3;
  options.progress = [&](long before) {
    // The second batch's rows are in; its heads are not written yet.
    if (before == 3 && !stored_by_hand)
      stored_by_hand = audittest::store_sealed(workstation, audittest::punch("11000001", "06/07/2019", "09:00"));
  };
  const attendance::StoreOutcome outcome = attendance::store_punch_text(server(), text, text.size(), options);
  ASSERT_FALSE(outcome.stopped) << *outcome.stopped;
  EXPECT_TRUE(stored_by_hand);
  EXPECT_EQ(outcome.position.counts, (ImportCounts{6, 0}));
  EXPECT_EQ(whole_chains(), (std::map<std::string, long long>{{"11000001", 3}, {"22000002", 2}, {"33000003", 2}}));
  EXPECT_EQ(stored_punches(server()).size(), 7u);
}

TEST_F(PunchImportTest, FolderComesFromParametTrimmed) {
  importtest::point_paramet_at(server(), "  C:\\Reloj\\Marcas  ");
  const auto folder = attendance::punch_folder(server());
  ASSERT_TRUE(folder) << folder.error();
  EXPECT_EQ(folder.value(), "C:\\Reloj\\Marcas");
}

TEST(PunchFilePath, OneSeparatorWhateverTheFolderEndsIn) {
  struct Case {
    std::string folder;
    std::string path;
  };
  const std::vector<Case> cases = {
      {"marcas", "marcas/adam.dat"},
      {"marcas\\", "marcas/adam.dat"},
      {"marcas/", "marcas/adam.dat"},
      {"C:\\Reloj\\Marcas", "C:/Reloj/Marcas/adam.dat"},
      {"/srv/reloj", "/srv/reloj/adam.dat"},
      {"", "adam.dat"},
  };
  for (const Case& c : cases) EXPECT_EQ(attendance::punch_file_path(c.folder), c.path) << c.folder;
}

TEST(PunchArchiveName, TakesTheDateAndTheTimeFromOneReading) {
  platformtest::ClockAcrossMidnight clock(platform::Date::ymd(2019, 7, 27));
  platform::ClockOverride guard(clock);
  EXPECT_EQ(attendance::punch_archive_name(), "procesar_marcas_27072019_235959.dat");
}

class PunchArchive : public ::testing::Test {
 protected:
  // 27/07/2019 12:30:05.
  platform::FixedClock clock_{platform::Date::ymd(2019, 7, 27), 12 * 3600 + 30 * 60 + 5};
  platform::ClockOverride clock_override_{clock_};
  PunchFolder folder_;
};

TEST_F(PunchArchive, RenamesWithinTheFolderToTheDatedName) {
  EXPECT_EQ(attendance::punch_archive_name(), "procesar_marcas_27072019_123005.dat");
  clock_.set(platform::Date::ymd(2020, 1, 2), 3 * 3600 + 4 * 60 + 9);
  EXPECT_EQ(attendance::punch_archive_name(), "procesar_marcas_02012020_030409.dat");

  folder_.write("adam.dat", "punches");
  const auto archived = attendance::archive_punch_file(folder_.path("adam.dat"));
  ASSERT_TRUE(archived) << archived.error();
  EXPECT_EQ(archived.value(), folder_.path("procesar_marcas_02012020_030409.dat"));
  EXPECT_EQ(folder_.files(), (std::vector<std::string>{"procesar_marcas_02012020_030409.dat"}));
  EXPECT_EQ(folder_.read("procesar_marcas_02012020_030409.dat"), "punches");
}

// Files archived in the same second take the next free sequence number; none replaces another.
TEST_F(PunchArchive, ATakenNameGetsTheNextSequenceNumber) {
  folder_.write("procesar_marcas_27072019_123005.dat", "first");
  folder_.write("procesar_marcas_27072019_123005_3.dat", "third");
  for (const std::string name : {"procesar_marcas_27072019_123005_2.dat", "procesar_marcas_27072019_123005_4.dat"}) {
    folder_.write("adam.dat", name);
    const auto archived = attendance::archive_punch_file(folder_.path("adam.dat"));
    ASSERT_TRUE(archived) << archived.error();
    EXPECT_EQ(archived.value(), folder_.path(name));
    EXPECT_EQ(folder_.read(name), name);
  }
  EXPECT_EQ(folder_.read("procesar_marcas_27072019_123005.dat"), "first");
  EXPECT_EQ(folder_.read("procesar_marcas_27072019_123005_3.dat"), "third");
  EXPECT_EQ(folder_.files().size(), 4u);
}

class PunchImportWithoutParamet : public dbtest::DatabaseTest {
 protected:
  static void SetUpTestSuite() {
    dbtest::DatabaseTest::SetUpTestSuite();
    if (ready()) run("DROP TABLE paramet");
  }
};

TEST_F(PunchImportWithoutParamet, FolderReadGivesTheServerText) {
  const auto folder = attendance::punch_folder(server());
  ASSERT_FALSE(folder);
  EXPECT_NE(folder.error().find("paramet"), std::string::npos) << folder.error();
  EXPECT_FALSE(server().NetErr());
}

}  // namespace
