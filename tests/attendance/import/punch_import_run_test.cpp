// A whole import run over a real folder and a real server: the clock writing meanwhile, a second
// import at the same time, and the connection cut at every statement.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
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
#include "attendance/import/punch_progress.h"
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
  // What finished imports have reported, over every file.
  ImportCounts counts_reported() {
    db::ResultSet result = server().Query(db::Sql(
        "select coalesce(sum(procesadas_informadas), 0) as p, coalesce(sum(errores_informados), 0) as e"
        " from importaciones_marcas"));
    EXPECT_FALSE(result.NetErr()) << server().Error();
    const db::Row row = result.GetRow(1);
    return {static_cast<long>(row.FieldGet("p").as_number().integer()),
            static_cast<long>(row.FieldGet("e").as_number().integer())};
  }
  // Imports of the folders started at the same moment, each on a connection of its own, in
  // batches of three lines.
  std::vector<ImportRun> imports_at_once(const std::vector<std::string>& folders) {
    std::vector<std::unique_ptr<db::Server>> connections;
    for (std::size_t i = 0; i < folders.size(); ++i) connections.push_back(own_connection());
    std::vector<ImportRun> runs(folders.size());
    std::latch start(static_cast<std::ptrdiff_t>(folders.size()));
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < folders.size(); ++i)
      threads.emplace_back([&, i] {
        attendance::ImportOptions options;
        options.batch_lines = 3;
        start.arrive_and_wait();
        runs[i] = attendance::import_punch_file(*connections[i], folders[i], options);
      });
    for (std::thread& thread : threads) thread.join();
    return runs;
  }
  // The cut file imported afresh over a connection cut after `allowed` statements.
  ImportRun cut_import_of_a_new_file(int allowed, CuttingProxy::Cut cut, std::size_t batch_lines);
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

// A file of forty punches of forty employees, and their rows.
struct FortyPunches {
  FortyPunches() {
    for (int i = 0; i < 40; ++i) {
      const std::string code = "550000" + std::to_string(10 + i);
      file += punch(code, "08:00", "IN");
      rows.push_back(row(code, "08:00", "IN"));
    }
  }
  std::string file;
  std::vector<std::string> rows;
};

TEST_F(PunchImportRun, TwoImportsStartedTogetherStoreEveryPunchOnce) {
  const FortyPunches forty;
  for (int round = 0; round < 4; ++round) {
    forget_imports();
    folder_.write("adam.dat", forty.file);
    const std::vector<ImportRun> runs = imports_at_once({folder_.name(), folder_.name()});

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
    EXPECT_EQ(stored_punches(server()), forty.rows) << "round " << round;
    archive_and_next_second();
  }
}

// Copies of one file in two punch folders imported at once (two workstations whose folders
// name different copies, or one import killed while its commit still runs on the server): the
// folders' locks do not meet, and the database alone keeps each punch stored once. An import
// that meets the other's batch mid-way may stop with the server's text; run again, it finishes.
TEST_F(PunchImportRun, TwoCopiesOfAFileImportedAtOnceStoreEveryPunchOnce) {
  const FortyPunches forty;
  PunchFolder other_folder;
  for (int round = 0; round < 4; ++round) {
    forget_imports();
    empty_folder();
    folder_.write("adam.dat", forty.file);
    other_folder.write("adam.dat", forty.file);
    const std::vector<std::string> folders = {folder_.name(), other_folder.name()};
    std::vector<ImportRun> runs = imports_at_once(folders);
    for (int i = 0; i < 2; ++i) {
      if (runs[i].end == ImportEnd::kStopped) runs[i] = attendance::import_punch_file(server(), folders[i]);
      EXPECT_EQ(runs[i].end, ImportEnd::kCompleted) << "round " << round << ": " << runs[i].error;
    }
    EXPECT_EQ(stored_punches(server()), forty.rows) << "round " << round;
    EXPECT_EQ(runs[0].counts.processed + runs[1].counts.processed, 40) << "round " << round << ": each line counted once";
    std::vector<std::string> left = other_folder.files();
    EXPECT_EQ(left.size(), 1u) << "round " << round;
    for (const std::string& archived : left) std::remove(other_folder.path(archived).c_str());
    archive_and_next_second();
  }
}

// A file with two identical punches, a line without a punch and a row the server refuses.
const std::string kCutFile = kLine1 + kLine1 + "0001 no es una marca\r\n" +
                             "0001RECHAZAR 05/07/2019 09:00 IN 0001\r\n" + kLine2 + kLine3;
const std::vector<std::string> kCutFileRows = {row("55000012", "07:58", "IN"), row("55000012", "07:58", "IN"),
                                               row("55000012", "13:02", "30"), row("55000012", "18:01", "OU")};
const ImportCounts kCutFileCounts{6, 2};

// The counts of the cut file that are still to be reported, when `reported` were. A cut can fall
// on the commit that marks them reported, after it ran: the run that cannot tell whether they
// were shows them as an error, and the next one does not count them again.
ImportCounts unreported(const ImportCounts& reported) {
  return {kCutFileCounts.processed - reported.processed, kCutFileCounts.errors - reported.errors};
}

ImportRun PunchImportRun::cut_import_of_a_new_file(int allowed, CuttingProxy::Cut cut, std::size_t batch_lines) {
  forget_imports();
  empty_folder();
  folder_.write("adam.dat", kCutFile);
  CuttingProxy proxy(settings().address, allowed, cut);
  const std::unique_ptr<db::Server> limited = own_connection(proxy.address());
  return import(*limited, {}, batch_lines);
}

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
        const ImportRun cut_run = cut_import_of_a_new_file(allowed, cut, batch_lines);
        if (cut_run.end == ImportEnd::kCompleted) {
          EXPECT_EQ(cut_run.counts, kCutFileCounts) << where;
          EXPECT_EQ(stored_punches(server()), kCutFileRows) << where;
          EXPECT_EQ(folder_.files(), (std::vector<std::string>{archive_and_next_second()})) << where;
          break;
        }
        ASSERT_EQ(cut_run.end, ImportEnd::kStopped) << where << ": " << cut_run.error;
        EXPECT_FALSE(cut_run.error.empty()) << where;
        EXPECT_FALSE(cut_run.archived) << where;
        // Cut before the claim, the file is left as it was; after it, claimed.
        const std::vector<std::string> left = folder_.files();
        const bool stored = !stored_punches(server()).empty();
        EXPECT_TRUE(left == std::vector<std::string>{kClaimed} || (left == std::vector<std::string>{"adam.dat"} && !stored))
            << where << ": " << testing::PrintToString(left);
        stored_before_the_next_run |= stored;
        const ImportCounts reported_at_cut = counts_reported();

        const ImportRun next = import(server(), {}, batch_lines);
        ASSERT_EQ(next.end, ImportEnd::kCompleted) << where << ": " << next.error;
        EXPECT_EQ(next.counts, unreported(reported_at_cut)) << where;
        EXPECT_EQ(stored_punches(server()), kCutFileRows) << where;
        EXPECT_EQ(folder_.files(), (std::vector<std::string>{archive_and_next_second()})) << where;
        EXPECT_EQ(next.archived && *next.archived, true) << where;
        // Each punch stored once has one link of an unbroken chain.
        const auto sealed = audit::verify_punches(server(), {});
        EXPECT_TRUE(sealed.ok() && sealed.value().holds() && sealed.value().punches == 4) << where;
      }
      EXPECT_GT(allowed, 3);
      // Cuts after a committed batch are among the cases.
      EXPECT_TRUE(stored_before_the_next_run);
    }
  }
}

// Rows as a sorted list, to compare what is stored with what should be, whatever the order.
std::vector<std::string> sorted(std::vector<std::string> rows) {
  std::sort(rows.begin(), rows.end());
  return rows;
}

// `all` without one row for each of `taken` (both sorted).
std::vector<std::string> without(const std::vector<std::string>& all, const std::vector<std::string>& taken) {
  std::vector<std::string> rest;
  std::set_difference(all.begin(), all.end(), taken.begin(), taken.end(), std::back_inserter(rest));
  return rest;
}

// What users and operators do between an import cut off and the next one: change the punches
// through the screens (the review's "Eliminar marca original", F10/F11 re-keying, which may also
// make rows identical to the file's), or "retry" with the files. Whatever it is, the next import
// stores exactly the lines the cut one did not: what is stored afterwards is what the change left
// of the cut import's rows plus the rest of the file.
TEST_F(PunchImportRun, ChangesBetweenACutImportAndTheNextNeitherDoubleNorLoseABatch) {
  struct Meanwhile {
    std::string name;
    std::function<void()> act;
  };
  const std::string newest = " ORDER BY n_marca DESC LIMIT 1";
  const std::vector<Meanwhile> changes = {
      {"the newest punch deleted", [&] { run("DELETE FROM marcas_reloj" + newest); }},
      {"the newest punch re-keyed", [&] { run("UPDATE marcas_reloj SET rut = '17604178'" + newest); }},
      {"rows identical to the file's keyed in",
       [&] {
         run("INSERT INTO marcas_reloj (rut, fecha, hora, tipo, l_original, l_almuerzo) VALUES"
             " ('55000012', '2019-07-05', '07:58', 'E', 1, 0), ('55000012', '2019-07-05', '13:02', 'S', 1, 1),"
             " ('55000012', '2019-07-05', '18:01', 'S', 1, 0)");
       }},
      {"the progress file deleted", [&] { std::remove(folder_.path(kRecord).c_str()); }},
      {"the claimed file renamed back",
       [&] { std::rename(folder_.path(kClaimed).c_str(), folder_.path("adam.dat").c_str()); }},
      {"both", [&] {
         std::remove(folder_.path(kRecord).c_str());
         std::rename(folder_.path(kClaimed).c_str(), folder_.path("adam.dat").c_str());
       }},
  };
  const std::vector<std::string> file_rows = sorted(kCutFileRows);
  for (const Meanwhile& change : changes) {
    for (const CuttingProxy::Cut cut : {CuttingProxy::Cut::kBeforeStatement, CuttingProxy::Cut::kBeforeReply}) {
      for (int allowed = 0;; ++allowed) {
        const std::string where = change.name + ", cut " + std::to_string(static_cast<int>(cut)) + " after " +
                                  std::to_string(allowed) + " statements";
        ASSERT_LT(allowed, 150) << where;
        if (cut_import_of_a_new_file(allowed, cut, 2).end == ImportEnd::kCompleted) break;

        const std::vector<std::string> stored_at_cut = sorted(stored_punches(server()));
        const ImportCounts reported_at_cut = counts_reported();
        change.act();
        const std::vector<std::string> left_by_change = sorted(stored_punches(server()));
        const ImportRun next = import(server(), {}, 2);
        ASSERT_EQ(next.end, ImportEnd::kCompleted) << where << ": " << next.error;
        std::vector<std::string> expected = left_by_change;
        for (const std::string& missing : without(file_rows, stored_at_cut)) expected.push_back(missing);
        EXPECT_EQ(sorted(stored_punches(server())), sorted(expected)) << where;
        EXPECT_EQ(next.counts, unreported(reported_at_cut)) << where;
        archive_and_next_second();
      }
    }
  }
}

// Every run of the chain is cut one statement later than the one before, so the cuts also fall
// on the statements with which a run takes up what the one before left.
TEST_F(PunchImportRun, ImportsCutOneAfterAnotherStillStoreEachPunchOnce) {
  for (const std::size_t batch_lines : {1u, 2u}) {
    forget_imports();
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

// Two files archived in the same second: the second takes a sequence number, and each run counts
// its own lines only.
TEST_F(PunchImportRun, TwoFilesArchivedInOneSecondAreBothKept) {
  const std::string archive = attendance::punch_archive_name();
  const std::string second_archive = archive.substr(0, archive.size() - 4) + "_2.dat";
  folder_.write("adam.dat", kLine1 + kLine2);
  const ImportRun first = import(server());
  ASSERT_EQ(first.end, ImportEnd::kCompleted) << first.error;
  EXPECT_EQ(first.counts, (ImportCounts{2, 0}));
  folder_.write("adam.dat", kLine3);
  const ImportRun second = import(server());
  ASSERT_EQ(second.end, ImportEnd::kCompleted) << second.error;
  EXPECT_EQ(second.counts, (ImportCounts{1, 0}));
  ASSERT_TRUE(second.archived && *second.archived) << (second.archived ? second.archived->error() : "");
  EXPECT_EQ(folder_.files(), (std::vector<std::string>{archive, second_archive}));
  EXPECT_EQ(folder_.read(archive), kLine1 + kLine2);
  EXPECT_EQ(folder_.read(second_archive), kLine3);
  EXPECT_EQ(stored_punches(server()).size(), 3u);
}

// A file that was imported whole, presented again (copied back from its archive, say): its lines
// are known and not stored again, nor counted again; what was added to it is stored.
TEST_F(PunchImportRun, AFilePresentedAgainStoresOnlyWhatWasAddedToIt) {
  folder_.write("adam.dat", kLine1 + kLine2);
  ASSERT_EQ(import(server()).end, ImportEnd::kCompleted);
  const std::string first_archive = archive_and_next_second();

  folder_.write("adam.dat", folder_.read(first_archive));
  const ImportRun again = import(server());
  ASSERT_EQ(again.end, ImportEnd::kCompleted) << again.error;
  EXPECT_EQ(again.counts, (ImportCounts{0, 0}));
  EXPECT_EQ(folder_.files(), (std::vector<std::string>{first_archive, archive_and_next_second()}));

  folder_.write("adam.dat", kLine1 + kLine2 + kLine3);
  const ImportRun grown = import(server());
  ASSERT_EQ(grown.end, ImportEnd::kCompleted) << grown.error;
  EXPECT_EQ(grown.counts, (ImportCounts{1, 0}));
  EXPECT_EQ(stored_punches(server()),
            (std::vector<std::string>{row("55000012", "07:58", "IN"), row("55000012", "13:02", "30"),
                                      row("55000012", "18:01", "OU")}));
}

// The clock holds the file open and writes on after the import claimed it: what it added while
// the import worked is stored by the same import, and the archive holds only stored lines. What
// it writes after the archiving goes into the archive, which the next import takes back.
TEST_F(PunchImportRun, AClockThatKeepsTheFileOpenHasEveryLineStored) {
  const int clock_file = ::open(folder_.path("adam.dat").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  ASSERT_GE(clock_file, 0);
  std::string written;
  std::vector<std::string> expected;
  auto clock_writes = [&](int minute) {
    const std::string time = "08:" + std::string(minute < 10 ? "0" : "") + std::to_string(minute);
    const std::string line = punch("55000012", time, "IN");
    ASSERT_EQ(::write(clock_file, line.data(), line.size()), static_cast<ssize_t>(line.size()));
    written += line;
    expected.push_back(row("55000012", time, "IN"));
  };
  clock_writes(0);
  const ImportRun run = import(server(), [&](long before) {
    if (before < 20) clock_writes(static_cast<int>(before) + 1);
  }, 3);
  ASSERT_EQ(run.end, ImportEnd::kCompleted) << run.error;
  EXPECT_EQ(run.counts, (ImportCounts{21, 0}));
  const std::string archive = archive_and_next_second();
  EXPECT_EQ(folder_.files(), std::vector<std::string>{archive});
  EXPECT_EQ(folder_.read(archive), written);
  EXPECT_EQ(stored_punches(server()), expected);

  clock_writes(30);
  clock_writes(31);
  ::close(clock_file);
  const ImportRun next = import(server());
  ASSERT_EQ(next.end, ImportEnd::kCompleted) << next.error;
  EXPECT_EQ(next.counts, (ImportCounts{2, 0}));
  const std::string archived_again = archive_and_next_second();
  EXPECT_EQ(folder_.files(), std::vector<std::string>{archived_again});
  EXPECT_EQ(folder_.read(archived_again), written);
  EXPECT_EQ(stored_punches(server()), expected);
  const ImportRun last = import(server());
  EXPECT_EQ(last.end, ImportEnd::kNothingToImport) << last.counts.processed << " " << testing::PrintToString(folder_.files());
}

// A last line without its line end is one the clock is still writing: it waits in adam.dat,
// and is stored once the clock has finished it.
TEST_F(PunchImportRun, ALastLineStillBeingWrittenWaitsForItsEnd) {
  const std::string half = "000155000012 05/07/2019 19:30 I";
  folder_.write("adam.dat", kLine1 + half);
  const ImportRun first = import(server());
  ASSERT_EQ(first.end, ImportEnd::kCompleted) << first.error;
  EXPECT_EQ(first.counts, (ImportCounts{1, 0}));
  EXPECT_TRUE(first.last_line_waits);
  EXPECT_FALSE(first.archived);
  EXPECT_EQ(folder_.files(), std::vector<std::string>{"adam.dat"});
  EXPECT_EQ(stored_punches(server()), std::vector<std::string>{row("55000012", "07:58", "IN")});

  append("adam.dat", "N 0001\r\n");
  const ImportRun second = import(server());
  ASSERT_EQ(second.end, ImportEnd::kCompleted) << second.error;
  EXPECT_EQ(second.counts, (ImportCounts{1, 0}));
  EXPECT_FALSE(second.last_line_waits);
  EXPECT_EQ(folder_.files(), std::vector<std::string>{archive_and_next_second()});
  EXPECT_EQ(stored_punches(server()),
            (std::vector<std::string>{row("55000012", "07:58", "IN"), row("55000012", "19:30", "IN")}));
}

// A record of the kind older imports kept beside the claimed file is taken up once: its batch
// is settled by its witness, and the file goes on from there.
TEST_F(PunchImportRun, AProgressRecordOfTheOlderKindIsTakenUpOnce) {
  for (const bool committed : {true, false}) {
    forget_imports();
    empty_folder();
    folder_.write(kClaimed, kLine1 + kLine2 + kLine3);
    folder_.write(kRecord, "antes 0 0 0\ndespues 2 2 0\ntestigo 1 1\n");
    if (committed)
      run("INSERT INTO marcas_reloj (rut, fecha, hora, tipo, l_original, l_almuerzo) VALUES"
          " ('55000012', '2019-07-05', '07:58', 'E', 1, 0), ('55000012', '2019-07-05', '13:02', 'S', 1, 1)");
    const ImportRun run = import(server());
    ASSERT_EQ(run.end, ImportEnd::kCompleted) << run.error;
    EXPECT_EQ(run.counts, (ImportCounts{3, 0}));
    EXPECT_EQ(folder_.files(), std::vector<std::string>{archive_and_next_second()}) << committed;
    EXPECT_EQ(stored_punches(server()),
              (std::vector<std::string>{row("55000012", "07:58", "IN"), row("55000012", "13:02", "30"),
                                        row("55000012", "18:01", "OU")}))
        << committed;
  }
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
