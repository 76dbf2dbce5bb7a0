/*
 * Tests for the punch-file import and the punch-folder editor, run through a scripted headless
 * console against a live test database. Each test first queues keys and checkpoints on hc(), then
 * calls attendance::LEER_ARCHIVO_MARCAS or attendance::PATHARCHIVO, which consume that script. A
 * checkpoint runs when the script reaches it, so assertions inside it see whatever box or editor
 * is open at that moment. The fixture points paramet's folder at a temporary PunchFolder and then
 * checks the message boxes, their tones, the files left in the folder and the punches stored on
 * the server; a derived fixture drops paramet to reach the server-error paths.
 */
#include "attendance/import/punch_import_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "db/cutting_proxy.h"
#include "import_test_support.h"
#include "platform/console/console.h"
#include "platform/console/keys.h"
#include "platform/text/trim.h"
#include "platform/screen_checks.h"
#include "shell/session.h"
#include "shell/shell_database.h"

namespace k = platform::key;
using importtest::PunchFolder;
using namespace platform::literals;

namespace {

// Every successful import in this file renames its input to this single name, because the scripted
// clock does not advance between runs.
constexpr const char* kArchiveName = "procesar_marcas_27072019_123000.dat";  // the headless clock
// Both good lines become stored punches; kRefused is counted as a line but then rejected by the
// RefusingPunchTable fixture. A file holding all three therefore reports 3 lines and 1 error, and
// stores 2 rows.
const std::string kGood1 = "000155000012 05/07/2019 07:58 IN 0001\r\n";
const std::string kGood2 = "000155000012 05/07/2019 18:01 OU 0001\r\n";
const std::string kRefused = "0001RECHAZAR 05/07/2019 09:00 IN 0001\r\n";

class PunchScreenTest : public importtest::RefusingPunchTable<shelltest::ShellDatabaseTest> {
 protected:
  static void SetUpTestSuite() {
    RefusingPunchTable::SetUpTestSuite();
    // This constraint makes the server refuse any folder starting with 'rechazada', which
    // FolderTheServerRefusesIsReported relies on. It is skipped when ready() is false.
    if (ready()) run("ALTER TABLE paramet ADD CONSTRAINT folder_refused CHECK (path_arch_marcas NOT LIKE 'rechazada%')");
  }
  void SetUp() override {
    RefusingPunchTable::SetUp();
    // Every test starts from the folder 'marcas'. The editor tests expect to see it, and expect it
    // unchanged after Esc or a refused save.
    run("UPDATE paramet SET path_arch_marcas = 'marcas'");
  }

  // Closes each of the next `count` message boxes with a key, recording the text it showed. A
  // box too few leaves keys of the script unused, which fails the test; a box too many closes by
  // itself unrecorded, but every box sounds its tone: see boxes_heard().
  void record_messages(int count) {
    messages_.clear();
    // Clearing the tones makes boxes_heard() count only the boxes opened after this call.
    hc().script().clear_tones();
    for (int i = 0; i < count; ++i) {
      hc().checkpoint([this] { messages_.push_back(message_shown()); });
      hc().keys({k::kEnter});
    }
  }
  std::size_t boxes_heard() {
    const auto& tones = hc().tones();
    // Each message box sounds this tone, so counting it also catches boxes that closed without
    // being recorded.
    return static_cast<std::size_t>(std::count(tones.begin(), tones.end(), platform::Tone{100, 3}));
  }
  std::string message_shown() {
    // Row 16 is where the box's text line sits; stripping the frame bars leaves only the message
    // for comparison.
    std::string row = platform::trim(hc().text(16));
    const std::string bar = "│";
    if (row.starts_with(bar)) row.erase(0, bar.size());
    if (row.ends_with(bar)) row.erase(row.size() - bar.size());
    return platform::trim(row);
  }
  bool screen_shows(const std::string& text) {
    for (int row = 0; row < platform::kScreenRows; ++row)
      if (hc().text(row).find(text) != std::string::npos) return true;
    return false;
  }
  std::string stored_folder() {
    // Appending '|' keeps the field's trailing blanks from being trimmed, so the stored padding
    // can be checked, e.g. "x" followed by 59 blanks and then '|'.
    db::ResultSet result = server().Query(db::Sql("select concat(path_arch_marcas, '|') as folder from paramet"));
    EXPECT_FALSE(result.NetErr()) << server().Error();
    std::string folder = result.GetRow(1).FieldGet("folder").as_text();
    return platform::trim(folder);
  }

  std::vector<std::string> messages_;
};

TEST_F(PunchScreenTest, ImportsCountsAndArchivesWhateverTheStoredFolderForm) {
  // Bare, trailing backslash, and slash followed by blanks. With the leading blanks added below,
  // all of them must resolve to the same folder and to "<folder>/adam.dat".
  for (const std::string& form : {std::string(""), std::string("\\"), std::string("/  ")}) {
    forget_imports();
    PunchFolder folder;
    folder.write("adam.dat", kGood1 + kRefused + kGood2);
    importtest::point_paramet_at(server(), "  " + folder.name() + form);
    record_messages(2);
    attendance::LEER_ARCHIVO_MARCAS();

    EXPECT_EQ(messages_, (std::vector<std::string>{"Se han registrado 3 marcas de reloj",
                                                   "Se han encontrado 1 errores en marcas de reloj"}))
        << form;
    EXPECT_EQ(boxes_heard(), 2u) << form;
    EXPECT_EQ(folder.files(), (std::vector<std::string>{kArchiveName})) << form;
    // The refused line is reported as an error and leaves no row, so 3 lines give 2 stored
    // punches.
    EXPECT_EQ(importtest::stored_punches(server()).size(), 2u) << form;
    // The file line stays below; the counter shows the last line's count before it was added.
    const std::string shown = "Archivo: " + folder.name() + "/adam.dat";
    // Row 35 is padded to 100 columns; the colour changes at column 9, right after the 9-character
    // "Archivo: ", to highlight the path.
    EXPECT_EQ(hc().text(35), shown + std::string(100 - shown.size(), ' ')) << form;
    EXPECT_EQ(hc().attr(35, 0), "w/b"_color);
    EXPECT_EQ(hc().attr(35, 9), "+w/b"_color);
    EXPECT_EQ(hc().attr(35, 99), "w/b"_color);
    EXPECT_EQ(hc().text(25, 45, 7), "  2,000");
    EXPECT_EQ(hc().attr(25, 45), "+bg/b"_color);
  }
}

TEST_F(PunchScreenTest, FileWithoutPunchesIsReportedAndKeepsItsName) {
  // An empty file and a file of blank lines both count 0 punches, and neither is renamed to the
  // archive name.
  for (const std::string& text : {std::string(""), std::string("\r\n   \r\n\n")}) {
    PunchFolder folder;
    folder.write("adam.dat", text);
    importtest::point_paramet_at(server(), folder.name());
    record_messages(1);
    attendance::LEER_ARCHIVO_MARCAS();
    EXPECT_EQ(messages_, (std::vector<std::string>{"Se han registrado 0 marcas de reloj"}));
    EXPECT_EQ(boxes_heard(), 1u);
    EXPECT_EQ(folder.files(), (std::vector<std::string>{"adam.dat"}));
  }
}

TEST_F(PunchScreenTest, MissingFileOrFolderImportsNothing) {
  PunchFolder folder;
  folder.write("otro.dat", kGood1);
  // First pass: the folder exists but has no adam.dat. Second pass: the folder itself is missing.
  // Both give the same message.
  for (const std::string& stored : {folder.name(), folder.name() + "/no-such-folder"}) {
    importtest::point_paramet_at(server(), stored);
    record_messages(1);
    attendance::LEER_ARCHIVO_MARCAS();
    EXPECT_EQ(messages_, (std::vector<std::string>{"No se encuentra archivo de marcas"})) << stored;
    EXPECT_EQ(boxes_heard(), 1u) << stored;
    // The 9 + size + 9 width covers "Archivo: " and "/adam.dat", nine characters each.
    EXPECT_EQ(hc().text(35, 0, 9 + stored.size() + 9), "Archivo: " + stored + "/adam.dat");
  }
  EXPECT_TRUE(importtest::stored_punches(server()).empty());
}

// A file archived in the same second as another (the headless clock stands still) takes the
// next sequence number; the next import finds nothing left.
TEST_F(PunchScreenTest, ATakenArchiveNameGetsASequenceNumber) {
  PunchFolder folder;
  folder.write("adam.dat", kGood1 + kGood2);
  // Taking kArchiveName beforehand forces the rename to choose the "_2" name; the existing file's
  // content must survive.
  folder.write(kArchiveName, "archived earlier");
  importtest::point_paramet_at(server(), folder.name());
  record_messages(1);
  attendance::LEER_ARCHIVO_MARCAS();
  EXPECT_EQ(messages_, (std::vector<std::string>{"Se han registrado 2 marcas de reloj"}));
  EXPECT_EQ(boxes_heard(), 1u);
  const std::string second = "procesar_marcas_27072019_123000_2.dat";
  EXPECT_EQ(folder.files(), (std::vector<std::string>{kArchiveName, second}));
  EXPECT_EQ(folder.read(kArchiveName), "archived earlier");
  EXPECT_EQ(folder.read(second), kGood1 + kGood2);

  // The input was renamed away, so a second run finds no file and stores nothing more.
  record_messages(1);
  attendance::LEER_ARCHIVO_MARCAS();
  EXPECT_EQ(messages_, (std::vector<std::string>{"No se encuentra archivo de marcas"}));
  EXPECT_EQ(importtest::stored_punches(server()).size(), 2u);
}

// The connection is lost after the folder was read: the alert names the server's failure, the
// file is neither archived nor counted, and the next import stores every punch once.
TEST_F(PunchScreenTest, LostConnectionIsAnErrorAndTheNextImportFinishes) {
  PunchFolder folder;
  folder.write("adam.dat", kGood1 + kRefused + kGood2);
  importtest::point_paramet_at(server(), folder.name());
  {
    // The session connects through a proxy that cuts the link partway through, so the import fails
    // after it has read the folder.
    dbtest::CuttingProxy proxy(settings().address, 3);
    ASSERT_TRUE(connect(shell::session().OSERVER, proxy.address()));
    std::string shown;
    hc().checkpoint([&] { shown = platformtest::screen_text(hc()); });
    hc().keys({k::kEnter});
    attendance::LEER_ARCHIVO_MARCAS();
    EXPECT_NE(shown.find("Error:"), std::string::npos) << shown;
    EXPECT_NE(shown.find("Lost connection"), std::string::npos) << shown;
    // The single Enter closed the alert, and no count box asked for further keys.
    EXPECT_EQ(hc().script().pending(), 0u) << "no count message after the alert";
    // The input is left under its in-progress name instead of being archived.
    EXPECT_EQ(folder.files(), (std::vector<std::string>{"marcas_en_proceso.dat"}));
  }

  ASSERT_TRUE(connect(shell::session().OSERVER));
  // The next import picks up the in-progress file, counts all 3 lines and archives it normally,
  // without doubling the stored rows.
  record_messages(2);
  attendance::LEER_ARCHIVO_MARCAS();
  EXPECT_EQ(messages_, (std::vector<std::string>{"Se han registrado 3 marcas de reloj",
                                                 "Se han encontrado 1 errores en marcas de reloj"}));
  EXPECT_EQ(boxes_heard(), 2u);
  EXPECT_EQ(folder.files(), (std::vector<std::string>{kArchiveName}));
  EXPECT_EQ(importtest::stored_punches(server()).size(), 2u);
}

TEST_F(PunchScreenTest, FolderEditorShowsTheStoredFolderAndEscKeepsIt) {
  auto& con = platform::console();
  con.say(22, 40, "underneath"_oem);
  const platform::ColorSetting colors_before = con.colors();
  // The box spans rows 20–24 and columns 20–94. The 60-column field starts at column 33 in b/w,
  // and column 93 already has the frame colour.
  hc().checkpoint([&] {
    EXPECT_EQ(hc().text(20, 20, 2), "┌─");
    EXPECT_EQ(hc().text(24, 93, 2), "─┘");
    EXPECT_EQ(hc().attr(20, 20), "w/bg"_color);
    EXPECT_EQ(hc().text(22, 22, 11), "Ubicación: ");
    EXPECT_EQ(hc().text(22, 33, 61), "marcas" + std::string(54, ' ') + " ");
    EXPECT_EQ(hc().attr(22, 33), "b/w"_color);
    EXPECT_EQ(hc().attr(22, 92), "b/w"_color);
    EXPECT_EQ(hc().attr(22, 93), "w/bg"_color);
    EXPECT_NE(con.cursor_shape(), platform::CursorShape::kHidden);
  });
  // Text typed and then discarded with Esc must reach neither the table nor the screen; the screen
  // underneath, the colours and the hidden cursor are all restored.
  hc().type("otra");
  hc().keys({k::kEsc});
  attendance::PATHARCHIVO();
  EXPECT_EQ(stored_folder(), "marcas|");
  EXPECT_EQ(hc().text(22, 40, 10), "underneath");
  EXPECT_EQ(hc().text(20, 20, 2), "  ");
  EXPECT_EQ(con.colors(), colors_before);
  EXPECT_EQ(con.cursor_shape(), platform::CursorShape::kHidden);
  EXPECT_EQ(hc().script().pending(), 0u);
}

TEST_F(PunchScreenTest, FolderEditorStoresWhatWasTypedAndReadsItBackUnchanged) {
  // Quotes, backslashes and an apostrophe check that the value reaches the server and comes back
  // exactly as typed.
  const std::string typed = "C:\\Datos \"reloj\"\\o'higgins\\";
  // Sixty Del presses empty the 60-column field, whatever it started with.
  for (int i = 0; i < 60; ++i) hc().keys({k::kDel});
  hc().type(typed);
  hc().keys({k::kLowerEnye, k::kEnter});
  attendance::PATHARCHIVO();
  // Windows-1252 ñ, single backslashes, the blanks of the field kept.
  const std::string stored = typed + "\xf1";
  EXPECT_EQ(stored_folder(), stored + std::string(60 - stored.size(), ' ') + "|");

  // Reopening the editor shows the stored bytes as the same characters that were typed.
  hc().checkpoint([&] { EXPECT_EQ(hc().text(22, 33, 60), typed + "ñ" + std::string(60 - stored.size(), ' ')); });
  hc().keys({k::kEsc});
  attendance::PATHARCHIVO();
  EXPECT_EQ(hc().script().pending(), 0u);
}

TEST_F(PunchScreenTest, FolderFieldCannotBeLeftEmpty) {
  for (int i = 0; i < 60; ++i) hc().keys({k::kDel});
  // Enter, Down and PgDn on an empty field do not leave the editor; the later "x" and Enter save.
  // pending() being 0 shows that every key was consumed.
  hc().keys({k::kEnter, k::kDown, k::kPgDn});
  hc().type("x");
  hc().keys({k::kEnter});
  attendance::PATHARCHIVO();
  EXPECT_EQ(stored_folder(), "x" + std::string(59, ' ') + "|");
  EXPECT_EQ(hc().script().pending(), 0u);
}

TEST_F(PunchScreenTest, FolderTheServerRefusesIsReported) {
  for (int i = 0; i < 60; ++i) hc().keys({k::kDel});
  hc().type("rechazada");
  hc().keys({k::kEnter});
  // The error box shows the server's message, which names the violated constraint; the stored
  // folder stays unchanged.
  hc().checkpoint([&] { EXPECT_TRUE(screen_shows("folder_refused")); });
  hc().keys({k::kEnter});
  attendance::PATHARCHIVO();
  EXPECT_EQ(stored_folder(), "marcas|");
  EXPECT_EQ(hc().script().pending(), 0u);
}

// Another console changed the folder while this one edited it: the other folder stays.
TEST_F(PunchScreenTest, AFolderAnotherUserChangedMeanwhileIsNotOverwritten) {
  for (int i = 0; i < 60; ++i) hc().keys({k::kDel});
  hc().type("nueva");
  // The row changes between typing and saving, so the save finds the record no longer as it was
  // read.
  hc().checkpoint([&] { run("UPDATE paramet SET path_arch_marcas = 'otra'"); });
  hc().keys({k::kEnter});
  hc().checkpoint([&] { EXPECT_TRUE(screen_shows("Otro usuario modificó o eliminó este registro")); });
  hc().keys({k::kEnter});
  attendance::PATHARCHIVO();
  EXPECT_EQ(stored_folder(), "otra|");
  EXPECT_EQ(hc().script().pending(), 0u);
}

// Calls ShellDatabaseTest directly, skipping RefusingPunchTable's setup and the base SetUp's
// UPDATE of paramet, which no longer exists here.
class PunchScreenWithoutParamet : public PunchScreenTest {
 protected:
  static void SetUpTestSuite() {
    ShellDatabaseTest::SetUpTestSuite();
    if (ready()) run("DROP TABLE paramet");
  }
  void SetUp() override { ShellDatabaseTest::SetUp(); }
};

TEST_F(PunchScreenWithoutParamet, ImportAndEditorShowTheServerError) {
  record_messages(1);
  attendance::LEER_ARCHIVO_MARCAS();
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(boxes_heard(), 1u);
  EXPECT_TRUE(messages_[0].starts_with("Error:")) << messages_[0];
  // The import reports the server's error about the missing table instead of any count.
  EXPECT_NE(messages_[0].find("paramet"), std::string::npos) << messages_[0];

  hc().console().say(22, 40, "underneath"_oem);
  record_messages(1);
  attendance::PATHARCHIVO();
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(boxes_heard(), 1u);
  EXPECT_TRUE(messages_[0].starts_with("Error:")) << messages_[0];
  // Even when the editor fails to load, the screen beneath its box is left as it was.
  EXPECT_EQ(hc().text(22, 40, 10), "underneath");
  EXPECT_EQ(hc().text(20, 20, 2), "  ");
}

}  // namespace
