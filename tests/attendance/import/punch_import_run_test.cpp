// A whole import run over a real folder and a real server: the clock writing meanwhile, a second
// import at the same time, and the connection cut at every statement.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <latch>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "audit/punch_verification.h"
#include "attendance/import/punch_import.h"
#include "db/cutting_proxy.h"
#include "db/test_database.h"
#include "import_test_support.h"
#include "platform/base/clock.h"
#include "platform/base/date.h"

namespace {

using attendance::ImportCounts;
using attendance::ImportEnd;
using attendance::ImportRun;
using dbtest::CuttingProxy;
using importtest::PunchFolder;
using importtest::stored_punches;

constexpr const char* kClaimed = "marcas_en_proceso.dat";
constexpr const char* kRecord = "marcas_en_proceso.avance";

std::string punch(const std::string& code, const std::string& time, const std::string& event) {
  return "0001" + code + " 05/07/2019 " + time + " " + event + " 0001\r\n";
}
// The row stored_punches shows for a punch of the line above.
std::string row(const std::string& code, const std::string& time, const std::string& event) {
  return code + "|2019-07-05|" + time + "|" + (event == "IN" ? "E" : "S") + "|1|" + (event == "30" ? "1" : "0");
}

class PunchImportRun : public importtest::RefusingPunchTable<dbtest::DatabaseTest> {
 protected:
  ImportRun import(db::Server& through, const std::function<void(long)>& progress = {},
                   std::size_t batch_lines = attendance::kPunchBatchLines) {
    attendance::ImportOptions options;
    options.progress = progress;
    options.batch_lines = batch_lines;
    return attendance::import_punch_file(through, folder_.name(), options);
  }
  // A connection of its own to the suite's database, directly or through a relay.
  std::unique_ptr<db::Server> own_connection(const std::string& address = "") {
    auto connection = std::make_unique<db::Server>();
    EXPECT_TRUE(connect(*connection, address));
    return connection;
  }
  // The archive name of the clock's present second, and the clock on to the next one.
  std::string archive_and_next_second() {
    const std::string name = attendance::punch_archive_name();
    clock_.advance(1);
    return name;
  }
  void empty_folder() {
    for (const std::string& file : folder_.files()) std::remove(folder_.path(file).c_str());
  }
  void append(const std::string& file, const std::string& text) {
    std::ofstream(folder_.path(file), std::ios::binary | std::ios::app) << text;
  }

  platform::FixedClock clock_{platform::Date::ymd(2019, 7, 27), 12 * 3600 + 30 * 60};
  platform::ClockOverride clock_override_{clock_};
  PunchFolder folder_;
};

const std::string kLine1 = punch("55000012", "07:58", "IN");
const std::string kLine2 = punch("55000012", "13:02", "30");
const std::string kLine3 = punch("55000012", "18:01", "OU");
const std::string kLine4 = punch("55000012", "19:30", "IN");

TEST_F(PunchImportRun, WhatTheClockWritesMeanwhileWaitsForTheNextImport) {
  folder_.write("adam.dat", kLine1 + kLine2 + kLine3);
  const ImportRun first = import(server(), [this](long before) {
    if (before == 0) append("adam.dat", kLine4);
  });
  ASSERT_EQ(first.end, ImportEnd::kCompleted) << first.error;
  EXPECT_EQ(first.counts, (ImportCounts{3, 0}));
  const std::string first_archive = archive_and_next_second();
  EXPECT_EQ(folder_.files(), (std::vector<std::string>{"adam.dat", first_archive}));
  EXPECT_EQ(folder_.read(first_archive), kLine1 + kLine2 + kLine3);
  EXPECT_EQ(folder_.read("adam.dat"), kLine4);

  const ImportRun second = import(server());
  ASSERT_EQ(second.end, ImportEnd::kCompleted) << second.error;
  EXPECT_EQ(second.counts, (ImportCounts{1, 0}));
  EXPECT_EQ(folder_.files(), (std::vector<std::string>{first_archive, archive_and_next_second()}));
  EXPECT_EQ(stored_punches(server()),
            (std::vector<std::string>{row("55000012", "07:58", "IN"), row("55000012", "13:02", "30"),
                                      row("55000012", "18:01", "OU"), row("55000012", "19:30", "IN")}));
}

// The folder is held in Windows-1252, as paramet stores it; the disk names it in UTF-8.
TEST_F(PunchImportRun, AFolderWithAccentsIsFoundLockedAndArchivedOnDisk) {
  const std::string on_disk = folder_.path("Marcas año");
  std::filesystem::create_directory(on_disk);
  std::ofstream(on_disk + "/adam.dat", std::ios::binary) << kLine1 + kLine2;
  attendance::ImportOptions options;
  const ImportRun run =
      attendance::import_punch_file(server(), folder_.name() + "/Marcas a\xF1o", options);
  ASSERT_EQ(run.end, ImportEnd::kCompleted) << run.error;
  EXPECT_EQ(run.counts, (ImportCounts{2, 0}));
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(on_disk)) left.push_back(entry.path().filename());
  EXPECT_EQ(left, (std::vector<std::string>{archive_and_next_second()}));
  EXPECT_EQ(stored_punches(server()).size(), 2u);
}

TEST_F(PunchImportRun, ASecondImportWhileOneRunsStoresNothing) {
  folder_.write("adam.dat", kLine1 + kLine2 + kLine3);
  const std::unique_ptr<db::Server> other = own_connection();
  std::optional<ImportRun> meanwhile;
  const ImportRun first = import(server(), [&](long before) {
    if (before == 1) meanwhile = import(*other);
  });
  ASSERT_TRUE(meanwhile);
  EXPECT_EQ(meanwhile->end, ImportEnd::kBusy);
  ASSERT_EQ(first.end, ImportEnd::kCompleted) << first.error;
  EXPECT_EQ(first.counts, (ImportCounts{3, 0}));
  EXPECT_EQ(stored_punches(server()).size(), 3u);
  EXPECT_EQ(folder_.files(), (std::vector<std::string>{archive_and_next_second()}));
}

TEST_F(PunchImportRun, TwoImportsStartedTogetherStoreEveryPunchOnce) {
  for (int round = 0; round < 4; ++round) {
    run("DELETE FROM marcas_reloj");
    std::string file;
    std::vector<std::string> expected;
    for (int i = 0; i < 40; ++i) {
      const std::string code = "550000" + std::to_string(10 + i);
      file += punch(code, "08:00", "IN");
      expected.push_back(row(code, "08:00", "IN"));
    }
    folder_.write("adam.dat", file);

    std::vector<std::unique_ptr<db::Server>> connections;
    connections.push_back(own_connection());
    connections.push_back(own_connection());
    std::vector<ImportRun> runs(2);
    std::latch start(2);
    std::vector<std::thread> threads;
    for (int i = 0; i < 2; ++i)
      threads.emplace_back([&, i] {
        start.arrive_and_wait();
        runs[i] = import(*connections[i], {}, 3);
      });
    for (std::thread& thread : threads) thread.join();

    const int completed = (runs[0].end == ImportEnd::kCompleted) + (runs[1].end == ImportEnd::kCompleted);
    EXPECT_EQ(completed, 1) << "round " << round;
    for (const ImportRun& run : runs) {
      if (run.end == ImportEnd::kCompleted) {
        EXPECT_EQ(run.counts, (ImportCounts{40, 0}));
      } else {
        EXPECT_TRUE(run.end == ImportEnd::kBusy || run.end == ImportEnd::kNothingToImport)
            << "round " << round << ": " << testing::PrintToString(run.end) << " " << run.error;
      }
    }
    EXPECT_EQ(stored_punches(server()), expected) << "round " << round;
    archive_and_next_second();
  }
}

// A file with two identical punches, a line without a punch and a row the server refuses.
const std::string kCutFile = kLine1 + kLine1 + "0001 no es una marca\r\n" +
                             "0001RECHAZAR 05/07/2019 09:00 IN 0001\r\n" + kLine2 + kLine3;
const std::vector<std::string> kCutFileRows = {row("55000012", "07:58", "IN"), row("55000012", "07:58", "IN"),
                                               row("55000012", "13:02", "30"), row("55000012", "18:01", "OU")};
const ImportCounts kCutFileCounts{6, 2};

// The connection is lost before each statement in turn, or right after it ran on the server (a
// commit whose answer never came): the cut run says why and keeps the file claimed; the next
// run on a sound connection finishes it, and every punch is stored exactly once.
TEST_F(PunchImportRun, CutAtAnyStatementAndFinishedByTheNextImportStoresEachPunchOnce) {
  for (const CuttingProxy::Cut cut : {CuttingProxy::Cut::kBeforeStatement, CuttingProxy::Cut::kBeforeReply}) {
    for (const std::size_t batch_lines : {1u, 2u, 100u}) {
      bool stored_before_the_next_run = false;
      int allowed = 0;
      for (;; ++allowed) {
        const std::string where = "cut " + std::to_string(static_cast<int>(cut)) + ", batches of " +
                                  std::to_string(batch_lines) + ", " + std::to_string(allowed) + " statements";
        ASSERT_LT(allowed, 150) << where;
        run("DELETE FROM marcas_reloj; DELETE FROM sellos_marcas; DELETE FROM sellos_cadena;");
        empty_folder();
        folder_.write("adam.dat", kCutFile);

        CuttingProxy proxy(settings().address, allowed, cut);
        const std::unique_ptr<db::Server> limited = own_connection(proxy.address());
        const ImportRun cut_run = import(*limited, {}, batch_lines);
        if (cut_run.end == ImportEnd::kCompleted) {
          EXPECT_EQ(cut_run.counts, kCutFileCounts) << where;
          EXPECT_EQ(stored_punches(server()), kCutFileRows) << where;
          EXPECT_EQ(folder_.files(), (std::vector<std::string>{archive_and_next_second()})) << where;
          break;
        }
        ASSERT_EQ(cut_run.end, ImportEnd::kStopped) << where << ": " << cut_run.error;
        EXPECT_FALSE(cut_run.error.empty()) << where;
        EXPECT_FALSE(cut_run.archived) << where;
        const std::vector<std::string> left = folder_.files();
        const std::vector<std::string> claimed_only = {kClaimed}, with_record = {kRecord, kClaimed};
        EXPECT_TRUE(left == claimed_only || left == with_record) << where << ": " << testing::PrintToString(left);
        stored_before_the_next_run |= !stored_punches(server()).empty();

        const ImportRun next = import(server(), {}, batch_lines);
        ASSERT_EQ(next.end, ImportEnd::kCompleted) << where << ": " << next.error;
        EXPECT_EQ(next.counts, kCutFileCounts) << where;
        EXPECT_EQ(stored_punches(server()), kCutFileRows) << where;
        EXPECT_EQ(folder_.files(), (std::vector<std::string>{archive_and_next_second()})) << where;
        EXPECT_EQ(next.archived && *next.archived, true) << where;
        // Each punch stored once has one link of an unbroken chain.
        const auto sealed = audit::verify_punches(server(), {});
        EXPECT_TRUE(sealed.ok() && sealed.value().holds() && sealed.value().punches == 4) << where;
      }
      EXPECT_GT(allowed, 3);
      // Cuts after a committed batch are among the cases: between batches, or a commit cut
      // after it ran, which is all a single batch can show.
      EXPECT_EQ(stored_before_the_next_run, batch_lines < 100u || cut == CuttingProxy::Cut::kBeforeReply);
    }
  }
}

// Every run of the chain is cut one statement later than the one before, so the cuts also fall
// on the statements with which a run takes up what the one before left.
TEST_F(PunchImportRun, ImportsCutOneAfterAnotherStillStoreEachPunchOnce) {
  for (const std::size_t batch_lines : {1u, 2u}) {
    run("DELETE FROM marcas_reloj");
    empty_folder();
    folder_.write("adam.dat", kCutFile);
    ImportRun last;
    int stopped = 0;
    for (int allowed = 0; allowed < 60 && last.end != ImportEnd::kCompleted; ++allowed) {
      const auto cut = allowed % 2 == 0 ? CuttingProxy::Cut::kBeforeReply : CuttingProxy::Cut::kBeforeStatement;
      CuttingProxy proxy(settings().address, allowed, cut);
      const std::unique_ptr<db::Server> limited = own_connection(proxy.address());
      last = import(*limited, {}, batch_lines);
      stopped += last.end == ImportEnd::kStopped;
      EXPECT_TRUE(last.end == ImportEnd::kStopped || last.end == ImportEnd::kCompleted)
          << allowed << ": " << testing::PrintToString(last.end) << " " << last.error;
    }
    ASSERT_EQ(last.end, ImportEnd::kCompleted);
    EXPECT_GT(stopped, 3);
    EXPECT_EQ(last.counts, kCutFileCounts);
    EXPECT_EQ(stored_punches(server()), kCutFileRows) << "batches of " << batch_lines;
    EXPECT_EQ(folder_.files(), (std::vector<std::string>{archive_and_next_second()}));
  }
}

TEST_F(PunchImportRun, AFileThatCannotBeArchivedIsOnlyRenamedByTheNextImport) {
  folder_.write("adam.dat", kLine1 + kLine2);
  const std::string taken = attendance::punch_archive_name();
  folder_.write(taken, "archived earlier");
  const ImportRun first = import(server());
  ASSERT_EQ(first.end, ImportEnd::kCompleted) << first.error;
  ASSERT_TRUE(first.archived);
  EXPECT_FALSE(*first.archived);
  EXPECT_EQ(folder_.read(kClaimed), kLine1 + kLine2);
  EXPECT_EQ(folder_.read(taken), "archived earlier");

  clock_.advance(1);
  const ImportRun second = import(server());
  ASSERT_EQ(second.end, ImportEnd::kCompleted) << second.error;
  EXPECT_EQ(second.counts, (ImportCounts{2, 0}));
  EXPECT_EQ(stored_punches(server()).size(), 2u);
  EXPECT_EQ(folder_.files(), (std::vector<std::string>{taken, archive_and_next_second()}));
}

TEST_F(PunchImportRun, ARecordLeftWithoutItsFileIsNotTakenForTheNewFile) {
  folder_.write(kRecord, "antes 0 0 0\ndespues 2 2 0\n");
  folder_.write("adam.dat", kLine1 + kLine2);
  const ImportRun run = import(server());
  ASSERT_EQ(run.end, ImportEnd::kCompleted) << run.error;
  EXPECT_EQ(run.counts, (ImportCounts{2, 0}));
  EXPECT_EQ(stored_punches(server()).size(), 2u);
  EXPECT_EQ(folder_.files(), (std::vector<std::string>{archive_and_next_second()}));
}

TEST_F(PunchImportRun, ARecordThatDoesNotFitItsFileStopsBeforeStoring) {
  folder_.write(kClaimed, kLine1 + kLine2);
  folder_.write(kRecord, "antes 0 0 0\ndespues 9 9 0\n");
  const ImportRun run = import(server());
  EXPECT_EQ(run.end, ImportEnd::kFileFailed);
  EXPECT_NE(run.error.find(attendance::kProgressNotOfFile), std::string::npos) << run.error;
  EXPECT_TRUE(stored_punches(server()).empty());
  EXPECT_EQ(folder_.files(), (std::vector<std::string>{kRecord, kClaimed}));
}

TEST_F(PunchImportRun, NoFileOrNoFolderIsNothingToImport) {
  folder_.write("otro.dat", kLine1);
  EXPECT_EQ(import(server()).end, ImportEnd::kNothingToImport);
  EXPECT_EQ(attendance::import_punch_file(server(), folder_.name() + "/no-existe").end, ImportEnd::kNothingToImport);
  EXPECT_EQ(folder_.files(), (std::vector<std::string>{"otro.dat"}));
}

}  // namespace
