/*
 * Tests of the scratch table: a temporary table whose rows live in a table file and an index file
 * that exist from creation until close or destruction, and which a cursor walks in index order.
 * Each test builds a layout with employees_spec or assignments_spec in the fixture's folder, opens
 * it with open(), fills rows by append followed by replace, and then checks cursor moves, seeks,
 * deletion marks or the files' text. Deleted rows still count in record_count but drop out of
 * count, walks and seeks. The last test checks that a Windows-1252 path reaches the disk under its
 * UTF-8 name.
 */
#include "platform/scratch/scratch_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <random>

#include "platform/files_test_folder.h"
#include "platform/os/files.h"
#include "platform/scratch/scratch_table_browse.h"
#include "platform/scratch/scratch_table_file.h"
#include "platform/text/codepage.h"

namespace platform {
namespace {

using namespace literals;
using testing::TestFolder;

// Index key of the employee layout: each byte of the name upper-cased with std::toupper, so "perez
// juan" and "PEREZ JUAN" get equal keys; the cast to unsigned char keeps bytes above 127 from
// reaching toupper as negative values.
std::string upper(const Oem& text) {
  std::string key = text.str();
  for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return key;
}

// Employee layout with four columns and an index keyed on the upper-cased name, which is why the
// tests seek in capitals (seek("BRUNO") finds "Bruno"); its index flag is false, and the ordering
// test expects ascending keys.
ScratchTableSpec employees_spec(const TestFolder& folder) {
  return {folder.path("4504512.dbf"),
          folder.path("4504512.ntx"),
          "OPERARIO",
          {Field::character("RUT", 8), Field::character("NOMBRE", 40), Field::logical("L_ACTIVO"),
           Field::numeric("CODI_OPER", 3, 0)},
          {"Upper(NOMBRE)", [](const ScratchRecord& r) { return upper(r.text("NOMBRE")); }, false}};
}

// Assignment layout keyed on the compact date, which the seek tests give as text such as
// "20190301" or the prefix "201903"; its index flag is true, and its tests expect the newest date
// first.
ScratchTableSpec assignments_spec(const TestFolder& folder) {
  return {folder.path("turnos.dbf"),
          folder.path("turnos.ntx"),
          "TURNOS",
          {Field::date("F_INICIO"), Field::character("CODI_TURNO", 4)},
          {"Dtos(F_INICIO)", [](const ScratchRecord& r) { return r.date("F_INICIO").compact(); }, true}};
}

class ScratchTableTest : public ::testing::Test {
 protected:
  // A failed creation is recorded with its error text but still returns null, so the caller's
  // ASSERT_TRUE on the pointer is what stops the test.
  std::unique_ptr<ScratchTable> open(ScratchTableSpec layout) {
    auto table = ScratchTable::create(std::move(layout));
    EXPECT_TRUE(table) << table.error();
    return table ? std::move(table).value() : nullptr;
  }

  // ASSERT inside a void helper only leaves the helper, so a failure here is recorded and the
  // calling test carries on.
  void add_employee(ScratchTable& t, const char* rut, const char* name, int code = 1) {
    ASSERT_TRUE(t.append());
    ASSERT_TRUE(t.replace("RUT", to_oem(rut)));
    ASSERT_TRUE(t.replace("NOMBRE", to_oem(name)));
    ASSERT_TRUE(t.replace("CODI_OPER", code));
  }

  // The visible rows from the first to the end, as the screens walk them.
  static std::vector<std::string> walk(ScratchTable& t, const char* column) {
    std::vector<std::string> seen;
    // Steps with skip from go_top until eof, so rows marked deleted never appear; values are
    // trimmed because character columns are padded to their width.
    for (t.go_top(); !t.eof(); t.skip()) seen.push_back(t.text(column).trimmed().str());
    return seen;
  }

  TestFolder folder_;
};

TEST_F(ScratchTableTest, CreationFailsWhenAFileOfThatNameExists) {
  auto layout = employees_spec(folder_);
  // A foreign file in the table's place makes create fail without overwriting it and without
  // creating the index.
  ASSERT_TRUE(write_file(layout.table_path, "otra cosa"));
  auto refused = ScratchTable::create(layout);
  ASSERT_FALSE(refused);
  EXPECT_NE(refused.error().find("4504512.dbf"), std::string::npos) << refused.error();
  EXPECT_EQ(read_file(layout.table_path).value(), "otra cosa") << "the existing file is left alone";
  EXPECT_FALSE(exists(layout.index_path));

  // Now the index's name is taken: the table file, made before the index, has to be removed again
  // when the index fails.
  ASSERT_TRUE(erase_file(layout.table_path));
  ASSERT_TRUE(write_file(layout.index_path, "otro indice"));
  EXPECT_FALSE(ScratchTable::create(layout));
  EXPECT_FALSE(exists(layout.table_path)) << "no table file is left behind when the index fails";
  EXPECT_EQ(read_file(layout.index_path).value(), "otro indice");

  // The index path is cleared so that only the missing folder can make creation fail.
  layout.table_path = folder_.path("falta/4504512.dbf");
  layout.index_path.clear();
  EXPECT_FALSE(ScratchTable::create(layout)) << "missing folder";
}

TEST_F(ScratchTableTest, BadColumnsAreRefused) {
  // Each of these column lists must be refused: none at all, an empty name, a name with a blank,
  // two names equal but for case, width 0, a numeric of width 3 with 2 decimals, and a numeric of
  // width 0.
  const std::vector<std::vector<Field>> bad = {
      {},
      {Field::character("", 4)},
      {Field::character("A B", 4)},
      {Field::character("RUT", 8), Field::character("rut", 8)},
      {Field::character("X", 0)},
      {Field::numeric("N", 3, 2)},
      {Field::numeric("N", 0)},
  };
  for (const auto& fields : bad) {
    auto layout = employees_spec(folder_);
    layout.fields = fields;
    // The index is cleared so the refusal can only come from the columns.
    layout.index = {};
    EXPECT_FALSE(ScratchTable::create(layout));
    EXPECT_FALSE(exists(layout.table_path));
  }
}

TEST_F(ScratchTableTest, FilesExistWhileOpenAndAreErasedOnClose) {
  const auto layout = employees_spec(folder_);
  auto table = open(layout);
  ASSERT_TRUE(table);
  EXPECT_TRUE(exists(layout.table_path));
  EXPECT_TRUE(exists(layout.index_path));
  EXPECT_FALSE(ScratchTable::create(layout)) << "a second table cannot take the same files";

  add_employee(*table, "12345678", "Ana Rojas");
  ASSERT_TRUE(table->close());
  EXPECT_FALSE(exists(layout.table_path));
  EXPECT_FALSE(exists(layout.index_path));
  // After close every change is refused and the cursor reads as at the end; a second close still
  // succeeds.
  EXPECT_FALSE(table->append()) << "closed";
  EXPECT_TRUE(table->eof());
  EXPECT_TRUE(table->close()) << "closing twice is harmless";

  // Dropping a table without closing it erases its files too.
  auto dropped = open(layout);
  ASSERT_TRUE(dropped);
  dropped.reset();
  EXPECT_FALSE(exists(layout.table_path));
  EXPECT_FALSE(exists(layout.index_path));
}

TEST_F(ScratchTableTest, FileKeepsInStepWithTheRows) {
  const auto layout = employees_spec(folder_);
  auto table = open(layout);
  add_employee(*table, "11111111", "Beatriz Soto", 7);
  add_employee(*table, "22222222", "Ana Rojas", 12);
  // Both of these act on the current row, the second one appended, so the 'T' and the '*' show up
  // on the second line of the file.
  ASSERT_TRUE(table->replace("L_ACTIVO", true));
  ASSERT_TRUE(table->mark_deleted());

  // The rows start after the first blank line: a deletion mark (blank or '*'), then the columns at
  // their widths. "Beatriz Soto" is 12 characters plus 28 blanks, filling the 40 of NOMBRE; the
  // logical is F or T, and 7 is right-aligned in 3 as "  7".
  const std::string content = read_file(layout.table_path).value();
  const std::string body = content.substr(content.find("\n\n") + 2);
  const std::string first = " 11111111Beatriz Soto" + std::string(28, ' ') + "F  7\n";
  const std::string second = "*22222222Ana Rojas" + std::string(31, ' ') + "T 12\n";
  EXPECT_EQ(body, first + second);
  EXPECT_NE(content.find("FIELD NOMBRE C 40 0"), std::string::npos);
  EXPECT_NE(read_file(layout.index_path).value().find("Upper(NOMBRE)"), std::string::npos);

  ASSERT_TRUE(table->zap());
  const std::string emptied = read_file(layout.table_path).value();
  EXPECT_EQ(emptied.substr(emptied.find("\n\n") + 2), "");
}

TEST_F(ScratchTableTest, AscendingIndexOrdersByKeyAndEqualKeysByArrival) {
  auto table = open(employees_spec(folder_));
  // Rows 1 and 3 share the key "PEREZ JUAN", so the expected order is Alvarez (2), Munoz (4), then
  // the two Perez rows in the order they were added.
  add_employee(*table, "1", "perez juan");
  add_employee(*table, "2", "Alvarez Ana");
  add_employee(*table, "3", "PEREZ JUAN");
  add_employee(*table, "4", "Munoz Luis");
  EXPECT_EQ(walk(*table, "RUT"), (std::vector<std::string>{"2", "4", "1", "3"}));
  EXPECT_EQ(table->count(), 4);
  EXPECT_EQ(table->record_count(), 4);
}

TEST_F(ScratchTableTest, DescendingIndexShowsTheNewestFirst) {
  auto table = open(assignments_spec(folder_));
  for (const auto& [date, code] : {std::pair{Date::ymd(2019, 3, 1), "A"}, {Date::ymd(2019, 4, 8), "B"},
                                   {Date::ymd(2018, 12, 31), "C"}, {Date(), "D"}}) {
    ASSERT_TRUE(table->append());
    ASSERT_TRUE(table->replace("F_INICIO", date));
    ASSERT_TRUE(table->replace("CODI_TURNO", to_oem(code)));
  }
  EXPECT_EQ(walk(*table, "CODI_TURNO"), (std::vector<std::string>{"B", "A", "C", "D"}));
}

TEST_F(ScratchTableTest, ChangingTheKeyMovesTheRowAndKeepsItCurrent) {
  auto table = open(employees_spec(folder_));
  add_employee(*table, "1", "Carla");
  add_employee(*table, "2", "Daniel");
  add_employee(*table, "3", "Eva");
  table->go_top();
  ASSERT_EQ(table->text("RUT").trimmed().str(), "1");
  // Renaming Carla to Zoila moves record 1 from the first to the last index position while the
  // cursor stays on it, so a single skip reaches eof.
  ASSERT_TRUE(table->replace("NOMBRE", to_oem("Zoila")));
  EXPECT_EQ(table->text("RUT").trimmed().str(), "1");
  EXPECT_EQ(table->position(), 3);
  table->skip();
  EXPECT_TRUE(table->eof());
  EXPECT_EQ(walk(*table, "NOMBRE"), (std::vector<std::string>{"Daniel", "Eva", "Zoila"}));
}

TEST_F(ScratchTableTest, EndsOfTheTable) {
  auto table = open(employees_spec(folder_));
  // On an empty table go_top sets both eof and bof, and moving back does not leave the end.
  table->go_top();
  EXPECT_TRUE(table->eof());
  EXPECT_TRUE(table->bof());
  EXPECT_EQ(table->text("NOMBRE"), Oem::blanks(40)) << "an empty table reads blank";
  table->skip(-1);
  EXPECT_TRUE(table->eof());

  add_employee(*table, "1", "Ana", 5);
  add_employee(*table, "2", "Bruno", 6);
  // One skip past the last row puts the cursor at the end: record number 0, blank values, and
  // replace and mark_deleted refused.
  table->go_bottom();
  table->skip();
  EXPECT_TRUE(table->eof());
  EXPECT_FALSE(table->bof());
  EXPECT_EQ(table->record_number(), 0);
  EXPECT_EQ(table->number("CODI_OPER"), 0.0) << "the end reads blank";
  EXPECT_FALSE(table->replace("NOMBRE", to_oem("nadie"))) << "no row to change at the end";
  EXPECT_FALSE(table->mark_deleted());

  table->skip(-1);
  EXPECT_EQ(table->text("RUT").trimmed().str(), "2") << "back from the end is the last row";
  // Moving back past the first row sets bof but stays on that row rather than going to the end.
  table->skip(-5);
  EXPECT_TRUE(table->bof());
  EXPECT_FALSE(table->eof());
  EXPECT_EQ(table->text("RUT").trimmed().str(), "1") << "before the first row stays on it";
  table->skip(1);
  EXPECT_FALSE(table->bof());
  table->skip(5);
  EXPECT_TRUE(table->eof());
}

TEST_F(ScratchTableTest, ValuesTakeTheShapeOfTheirColumn) {
  auto layout = employees_spec(folder_);
  layout.fields.push_back(Field::numeric("HORAS", 6, 2));
  layout.fields.push_back(Field::date("FECHA"));
  auto table = open(layout);
  ASSERT_TRUE(table->append());
  EXPECT_EQ(table->text("RUT"), Oem::blanks(8));
  EXPECT_FALSE(table->logical("L_ACTIVO"));
  EXPECT_TRUE(table->date("FECHA").empty());

  // Text is cut to the column width, so twelve characters in RUT keep the first 8, "12345678".
  ASSERT_TRUE(table->replace("RUT", to_oem("123456789012")));
  EXPECT_EQ(table->text("rut").str(), "12345678") << "cut to the width; names in any case";
  ASSERT_TRUE(table->replace("NOMBRE", "Muñoz"_oem));
  EXPECT_EQ(table->text("NOMBRE"), "Muñoz"_oem.fit(40));
  // HORAS has width 6 with 2 decimals: 12.345 is stored as 12.35, and -99.99 fills exactly 6
  // characters, while 1000.0 and -100.0 would need 7 ("1000.00", "-100.00") and are refused below.
  ASSERT_TRUE(table->replace("HORAS", 12.345));
  EXPECT_DOUBLE_EQ(table->number("HORAS"), 12.35);
  ASSERT_TRUE(table->replace("HORAS", -99.99));
  ASSERT_TRUE(table->replace("FECHA", Date::ymd(2019, 3, 1)));
  EXPECT_EQ(table->date("FECHA"), Date::ymd(2019, 3, 1));

  // CODI_OPER has width 3 with no decimals, so 999 fits and 1000, four digits, is refused with the
  // column named in the error.
  ASSERT_TRUE(table->replace("CODI_OPER", 999));
  auto too_wide = table->replace("CODI_OPER", 1000);
  ASSERT_FALSE(too_wide);
  EXPECT_NE(too_wide.error().find("CODI_OPER"), std::string::npos);
  EXPECT_EQ(table->number("CODI_OPER"), 999.0) << "a refused value leaves the old one";
  EXPECT_FALSE(table->replace("HORAS", 1000.0));
  EXPECT_FALSE(table->replace("HORAS", -100.0));
  EXPECT_FALSE(table->replace("FECHA", to_oem("01/03/2019"))) << "another kind";
  EXPECT_FALSE(table->replace("NO_HAY", true));
  EXPECT_FALSE(table->current().get("NO_HAY"));
  EXPECT_EQ(std::get<double>(table->current().get("codi_oper").value()), 999.0);
}

TEST_F(ScratchTableTest, DeletedRowsAreHidden) {
  auto table = open(employees_spec(folder_));
  for (const char* name : {"Ana", "Bruno", "Carla", "Daniel"}) add_employee(*table, name, name);
  // Seek matches on the upper-cased key, hence "BRUNO" for the row named "Bruno".
  table->seek("BRUNO");
  ASSERT_TRUE(table->mark_deleted());
  EXPECT_TRUE(table->deleted());
  EXPECT_EQ(table->text("RUT").trimmed().str(), "Bruno") << "stays current until the cursor moves";

  EXPECT_EQ(walk(*table, "RUT"), (std::vector<std::string>{"Ana", "Carla", "Daniel"}));
  EXPECT_EQ(table->count(), 3);
  EXPECT_EQ(table->record_count(), 4);
  EXPECT_FALSE(table->seek("BRUNO"));
  // The bottom is Daniel; two steps back skip the deleted Bruno and land on Ana, not on Bruno.
  table->go_bottom();
  table->skip(-1);
  table->skip(-1);
  EXPECT_EQ(table->text("RUT").trimmed().str(), "Ana");
}

TEST_F(ScratchTableTest, DeletingWhileWalkingReachesEveryRow) {
  // As a screen removes every row of one kind: delete, then skip to the next.
  auto table = open(employees_spec(folder_));
  for (const char* name : {"A1", "B1", "B2", "B3", "C1", "B4"}) add_employee(*table, name, name);
  // In key order the rows are A1, B1, B2, B3, B4, C1; skip after each mark_deleted must reach the
  // next B row, so every B row gets deleted.
  for (table->go_top(); !table->eof(); table->skip()) {
    if (table->text("NOMBRE").str()[0] == 'B') {
      ASSERT_TRUE(table->mark_deleted());
    }
  }
  EXPECT_EQ(walk(*table, "NOMBRE"), (std::vector<std::string>{"A1", "C1"}));

  // Backwards from a deleted row goes to the row before it.
  table->seek("C1");
  ASSERT_TRUE(table->mark_deleted());
  table->skip(-1);
  EXPECT_EQ(table->text("NOMBRE").trimmed().str(), "A1");
}

TEST_F(ScratchTableTest, SeekFindsTheFirstKeyThatBeginsWithTheText) {
  auto table = open(employees_spec(folder_));
  // Keys in index order: ALVAREZ EVA, PEREIRA LUIS, PEREZ ANA (record 1), PEREZ ANA (record 5),
  // SOTO JUAN; seeks match the start of a key.
  for (const char* name : {"Perez Ana", "Pereira Luis", "Alvarez Eva", "Soto Juan", "Perez Ana"})
    add_employee(*table, "", name);

  EXPECT_TRUE(table->seek("PEREZ"));
  EXPECT_TRUE(table->found());
  EXPECT_EQ(table->position(), 3);
  EXPECT_EQ(table->record_number(), 1) << "the first of equal keys";

  EXPECT_TRUE(table->seek("PE"));
  EXPECT_EQ(table->text("NOMBRE").trimmed().str(), "Pereira Luis");

  EXPECT_FALSE(table->seek("PF"));
  EXPECT_FALSE(table->found());
  EXPECT_TRUE(table->eof()) << "not found without soft seek: the end";

  // With the soft flag a failed seek stops on the first key after the text; "Z" is past every key,
  // so it ends at eof.
  EXPECT_FALSE(table->seek("PF", true));
  EXPECT_EQ(table->text("NOMBRE").trimmed().str(), "Soto Juan") << "soft seek: the row that follows";
  EXPECT_FALSE(table->seek("Z", true));
  EXPECT_TRUE(table->eof()) << "nothing follows";
  // An empty text matches the start of every key, so it finds the first position.
  EXPECT_TRUE(table->seek(""));
  EXPECT_EQ(table->position(), 1);
}

TEST_F(ScratchTableTest, SeekInADescendingIndex) {
  auto table = open(assignments_spec(folder_));
  // Descending keys: 20190408, 20190320, 20190301, 20180105; "201903" matches two of them and the
  // first in that order, 20190320, wins.
  for (const Date date : {Date::ymd(2019, 3, 1), Date::ymd(2019, 3, 20), Date::ymd(2019, 4, 8), Date::ymd(2018, 1, 5)}) {
    ASSERT_TRUE(table->append());
    ASSERT_TRUE(table->replace("F_INICIO", date));
  }
  EXPECT_TRUE(table->seek("201903"));
  EXPECT_EQ(table->date("F_INICIO"), Date::ymd(2019, 3, 20)) << "first in index order, the newest";
  EXPECT_TRUE(table->seek("20190301"));
  EXPECT_EQ(table->position(), 3);
  // 20190315 would fall between 20190320 and 20190301, so soft seek stops on 20190301.
  EXPECT_FALSE(table->seek("20190315", true));
  EXPECT_EQ(table->date("F_INICIO"), Date::ymd(2019, 3, 1)) << "the row that follows in index order";
}

TEST_F(ScratchTableTest, ThousandsOfRowsStayInOrder) {
  auto table = open(employees_spec(folder_));
  std::vector<int> numbers(5000);
  for (int i = 0; i < 5000; ++i) numbers[i] = i;
  // The fixed seed makes the insertion order the same on every run.
  std::shuffle(numbers.begin(), numbers.end(), std::mt19937(42));
  for (int n : numbers) {
    char name[16];
    std::snprintf(name, sizeof name, "N%05d", n);
    add_employee(*table, "", name);
  }
  // Every even name is deleted, so 2500 odd names remain visible.
  for (int n = 0; n < 5000; n += 2) {
    char key[16];
    std::snprintf(key, sizeof key, "N%05d", n);
    ASSERT_TRUE(table->seek(key));
    ASSERT_TRUE(table->mark_deleted());
  }
  long expected = 1;
  // expected goes up by 2 with each skip, so after the 2500 rows N00001 to N04999 it reaches 1 + 2
  // × 2500 = 5001.
  for (table->go_top(); !table->eof(); table->skip(), expected += 2) {
    char name[16];
    std::snprintf(name, sizeof name, "N%05ld", expected);
    ASSERT_EQ(table->text("NOMBRE").trimmed().str(), name);
  }
  EXPECT_EQ(expected, 5001);
  // Position 1200 among the odd names is 2 × 1200 − 1, which gives N02399.
  table->go_to_position(1200);
  EXPECT_EQ(table->text("NOMBRE").trimmed().str(), "N02399");
}

TEST_F(ScratchTableTest, AsABrowseSource) {
  auto table = open(employees_spec(folder_));
  // The browse source moves the table's own cursor, so moving either one shows in the other.
  ScratchBrowseSource browse(*table);
  EXPECT_TRUE(browse.empty());
  EXPECT_EQ(browse.skip(1), 0);

  for (const char* name : {"Ana", "Bruno", "Carla", "Daniel", "Eva"}) add_employee(*table, name, name);
  browse.go_top();
  EXPECT_EQ(browse.position(), 1);
  EXPECT_EQ(browse.skip(-1), 0) << "stops at the first row";
  EXPECT_EQ(browse.skip(3), 3);
  EXPECT_EQ(table->text("RUT").trimmed().str(), "Daniel") << "the grid moves the table's own cursor";
  // From Daniel only Eva is left, so a request for 10 rows moves 1 and stays on the last row
  // instead of going to eof.
  EXPECT_EQ(browse.skip(10), 1) << "stops at the last row";
  EXPECT_FALSE(table->eof());
  EXPECT_EQ(browse.position(), 5);

  // The row under the cursor deleted: the grid settles on the one that follows.
  table->seek("BRUNO");
  ASSERT_TRUE(table->mark_deleted());
  // skip(0) moves the grid off the deleted row onto the next visible one and reports no movement.
  EXPECT_EQ(browse.skip(0), 0);
  EXPECT_EQ(table->text("RUT").trimmed().str(), "Carla");
  EXPECT_EQ(browse.position(), 2);
  EXPECT_EQ(browse.count(), 4);

  // The last row deleted: the one before it.
  browse.go_bottom();
  ASSERT_TRUE(table->mark_deleted());
  EXPECT_EQ(browse.skip(0), 0);
  EXPECT_EQ(table->text("RUT").trimmed().str(), "Daniel");

  // Left at the end by a failed seek: the last row.
  table->seek("ZZZ");
  EXPECT_EQ(browse.skip(-1), -1);
  EXPECT_EQ(table->text("RUT").trimmed().str(), "Carla");
  browse.go_top();
  std::vector<std::string> seen;
  // Collects rows until skip(1) moves fewer than one, which happens on the last row.
  do seen.push_back(table->text("RUT").trimmed().str());
  while (browse.skip(1) == 1);
  EXPECT_EQ(seen, (std::vector<std::string>{"Ana", "Carla", "Daniel"}));
}

TEST_F(ScratchTableTest, ZapEmptiesTheTable) {
  auto table = open(employees_spec(folder_));
  add_employee(*table, "1", "Ana");
  add_employee(*table, "2", "Bruno");
  // Zap empties the table, and the next append is numbered 1 again.
  ASSERT_TRUE(table->zap());
  EXPECT_EQ(table->count(), 0);
  EXPECT_EQ(table->record_count(), 0);
  EXPECT_TRUE(table->eof());
  add_employee(*table, "3", "Carla");
  EXPECT_EQ(table->record_number(), 1);
  EXPECT_EQ(walk(*table, "RUT"), (std::vector<std::string>{"3"}));
}

// The table file's name is Windows-1252 inside, like every path; on the disk it is UTF-8.
TEST(ScratchFileName, AnAccentedNameReachesTheDisk) {
  TestFolder folder;
  // The folder is made first under its UTF-8 name, so that only the file is left for
  // ScratchFile::create.
  const std::filesystem::path disk_folder = std::filesystem::path(folder.path()) / "año";
  std::filesystem::create_directories(disk_folder);
  const std::string stored = folder.path() + std::string("/año/tabla ñ.dbf"_ansi);
  auto table = ScratchFile::create(stored, "cabecera");
  ASSERT_TRUE(table) << table.error();
  EXPECT_TRUE(std::filesystem::exists(disk_folder / "tabla ñ.dbf"));
  // close_and_erase must remove the file under the same translated name that create used.
  ASSERT_TRUE(table.value().close_and_erase());
  EXPECT_FALSE(std::filesystem::exists(disk_folder / "tabla ñ.dbf"));
}

}  // namespace
}  // namespace platform

