// Narrowing the list: typed prefix searches, the word filter, Del, Backspace, the sections a user
// may see and the section chosen with F9.
#include <algorithm>

#include "browser_fixture.h"

namespace browsertest {
namespace {

using namespace platform::literals;
using Names = std::vector<std::string>;

// Nothing is added to BrowserTest. In each test the typed text, keys and checkpoints are queued
// first and run in that order once browse() starts the browser, which is why each case queues Esc
// last.
class BrowserSearch : public BrowserTest {};

// "Buscar:<" fills columns 20 to 27, so typed text starts at column 28. There +g/bg marks text not
// yet searched and +w/bg marks text the list was searched with; column 30, past "PE", is the empty
// rest of the field.
TEST_F(BrowserSearch, TypedTextWaitsForEnterThenListsThePrefixAndEnterAgainOpensTheMenu) {
  hc().type("pe");
  hc().checkpoint([&] {
    EXPECT_EQ(search_text(), "PE");
    EXPECT_EQ(hc().attr(32, 28), "+g/bg"_color);
    EXPECT_EQ(hc().attr(32, 30), "+bg/bg"_color);
    EXPECT_EQ(names_listed(), kListedForJefe);
    EXPECT_EQ(count_shown(), "(0)");
    EXPECT_EQ(hc().text(31, 70, 8), repeated("─", 8));
  });
  hc().keys({key::kEnter});
  hc().checkpoint([&] {
    // Enter runs the prefix search: the three names are those starting with PE, in the list's
    // order, and the count on row 31 follows them.
    EXPECT_EQ(names_listed(20), (Names{"PEDRO 100% REAL", "PEÑA MUÑOZ TOMAS", "PEREZ SOTO JUAN"}));
    EXPECT_EQ(hc().attr(32, 28), "+w/bg"_color);
    EXPECT_EQ(count_shown(), "(3)");
  });
  // A second Enter on text already searched opens the options menu for the current line instead of
  // searching again.
  hc().keys({key::kEnter});
  hc().checkpoint([&] {
    // Beside the current line, which is the first.
    EXPECT_EQ(char_at(5, 63), 17);
    EXPECT_EQ(hc().text(5, 64, 1), "┌");
    EXPECT_EQ(hc().text(6, 65, 24), " Listado presencial     ");
  });
  // The first Esc closes the menu and the second leaves the browser.
  hc().keys({key::kEsc, key::kEsc});
  browse(true);
}

// Quotes and backslashes are matched as plain characters, while % and _ act as wildcards. "%ez"
// finds EZ anywhere in ANA PEREZ LUISA, and "pe_e" lets one letter stand between PE and E. A lone
// backslash finds nothing because no name starts with one, though BACK\SLASH DIEGO holds one
// further on.
TEST_F(BrowserSearch, PrefixSearchTakesQuotesBackslashesWildcardsAndEnyeAsTyped) {
  struct Case {
    platform::Oem typed;
    std::string shown;
    Names listed;
  };
  const Case cases[] = {
      {"O'H"_oem, "O'H", {"O'HIGGINS PEDRO"}},
      {"back\\"_oem, "BACK\\", {"BACK\\SLASH DIEGO"}},
      {"\\"_oem, "\\", {}},
      {"\""_oem, "\"", {}},
      {"%ez"_oem, "%EZ", {"ANA PEREZ LUISA", "PEREZ SOTO JUAN"}},
      {"pe_e"_oem, "PE_E", {"PEREZ SOTO JUAN"}},
      {"peñ"_oem, "PEÑ", {"PEÑA MUÑOZ TOMAS"}},
      {"PEÑA M"_oem, "PEÑA M", {"PEÑA MUÑOZ TOMAS"}},
      {"pedro 100%"_oem, "PEDRO 100%", {"PEDRO 100% REAL"}},
      {"'; delete from operario; --"_oem, "'; DELETE FROM OPERARIO; --", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    search_and_expect(c.typed, c.shown, c.listed);
    hc().keys({key::kEsc});
    browse();
  }
  // operario still holds its 13 rows after every case, so none of the typed texts, the last one
  // included, reached the server as a statement of its own.
  EXPECT_EQ(server().Query(db::Sql("select * from operario")).LastRec(), 13);
}

// F8 filters instead of searching: each typed word must occur somewhere in the name, in any order.
// "123" finds PEÑA MUÑOZ TOMAS, whose name lacks it, so a single word is matched against the RUT
// too. "o'h  \" finds nothing although O'HIGGINS PEDRO holds o'h, because the backslash word must
// match as well.
TEST_F(BrowserSearch, WordFilterFindsEveryWordInAnyOrderAndOneWordAlsoInTheRut) {
  struct Case {
    const char* typed;
    Names listed;
  };
  const Case cases[] = {
      {"ana roj", {"ANA MARIA ROJAS", "ROJAS PINTO ANA"}},
      {"roj ana", {"ANA MARIA ROJAS", "ROJAS PINTO ANA"}},
      {"ana", {"ANA MARIA ROJAS", "ANA PEREZ LUISA", "ROJAS PINTO ANA"}},
      {"123", {"PEÑA MUÑOZ TOMAS"}},
      {"o'h  \\", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    hc().type(c.typed);
    hc().keys({key::kF8});
    hc().checkpoint([&] {
      EXPECT_EQ(names_listed(), c.listed);
      // "(filtro)" in place of the count marks that the list comes from the word filter.
      EXPECT_EQ(hc().text(31, 70, 8), "(filtro)");
      EXPECT_EQ(hc().attr(32, 28), "+w/bg"_color);
    });
    hc().keys({key::kEsc});
    browse();
  }
}

// Del clears the search text and empties the list rather than restoring it. F8 with no text is
// what brings back all ten names with the count (10).
TEST_F(BrowserSearch, DelEmptiesTheListAndF8WithoutTextReloadsIt) {
  hc().type("pe");
  hc().keys({key::kEnter, key::kDel});
  hc().checkpoint([&] {
    EXPECT_EQ(names_listed(), Names{});
    EXPECT_EQ(count_shown(), "(0)");
    EXPECT_EQ(search_text(), "");
  });
  // The same text typed again is a new search: the list no longer shows it.
  hc().type("pe");
  hc().keys({key::kEnter});
  hc().checkpoint([&] { EXPECT_EQ(names_listed().size(), 3u); });
  hc().keys({key::kDel, key::kF8});
  hc().checkpoint([&] {
    EXPECT_EQ(names_listed(), kListedForJefe);
    EXPECT_EQ(count_shown(), "(10)");
  });
  hc().keys({key::kEsc});
  browse();
}

// Backspace does not wait for Enter: "pez" lists nothing, and one Backspace searches "PE" at once,
// showing the searched colour and three names. Once the text is empty the list is left empty, not
// refilled.
TEST_F(BrowserSearch, BackspaceSearchesWhatRemainsAtOnceOrEmptiesTheList) {
  hc().type("pez");
  hc().keys({key::kEnter});
  hc().checkpoint([&] { EXPECT_EQ(count_shown(), "(0)"); });
  hc().keys({key::kBackspace});
  hc().checkpoint([&] {
    EXPECT_EQ(search_text(), "PE");
    EXPECT_EQ(hc().attr(32, 28), "+w/bg"_color);
    EXPECT_EQ(names_listed().size(), 3u);
    EXPECT_EQ(count_shown(), "(3)");
  });
  hc().keys({key::kBackspace, key::kBackspace});
  hc().checkpoint([&] {
    EXPECT_EQ(search_text(), "");
    EXPECT_EQ(names_listed(), Names{});
    EXPECT_EQ(count_shown(), "(0)");
  });
  hc().keys({key::kEsc});
  browse();
}

// A leading space is dropped. The field runs from column 28 for 50 columns, so after "a b" only 47
// of the sixty x's fit, and the closing > stays at column 78.
TEST_F(BrowserSearch, NoBlankFirstAndNoMoreThanFiftyCharacters) {
  hc().keys({key::kSpace});
  hc().checkpoint([&] { EXPECT_EQ(hc().text(32, 28, 50), std::string(50, ' ')); });
  hc().type("a b");
  hc().type(std::string(60, 'x'));
  hc().checkpoint([&] {
    EXPECT_EQ(hc().text(32, 28, 50), "A B" + std::string(47, 'X'));
    EXPECT_EQ(hc().text(32, 78, 1), ">");
  });
  hc().keys({key::kEsc});
  browse();
}

// Each user's list is limited to the sections whose codes appear in that user's text. Both "nadie"
// and "nobody" end with an empty list.
TEST_F(BrowserSearch, UsersSeeTheSectionsWhoseCodesOccurInTheirText) {
  struct Case {
    const char* user;
    Names listed;
  };
  const Case cases[] = {
      {"jefe", kListedForJefe},
      // "10" holds 1 and 0 too; section 0 has no name.
      {"diez",
       {"BACK\\SLASH DIEGO", "CERO SIN SECCION", "DIEZ BODEGA", "MIL DOSCIENTOS", "PEÑA MUÑOZ TOMAS",
        "PEREZ SOTO JUAN", "ROJAS PINTO ANA", "ROJO LUIS"}},
      {"nadie", {}},
      {"nobody", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.user);
    log_in_as(c.user);
    hc().checkpoint([&] { EXPECT_EQ(names_listed(), c.listed); });
    hc().keys({key::kEsc});
    browse();
  }
  log_in_as("diez");
  // Row 6 is the second listed line, CERO SIN SECCION. The section column starts at 50 (4, plus 11
  // for RUT, plus 35 for Nombre), and 25 blanks there show the line is listed with no section
  // text.
  hc().checkpoint([&] { EXPECT_EQ(hc().text(6, 50, 25), std::string(25, ' ')); });
  hc().keys({key::kEsc});
  browse();
}

TEST_F(BrowserSearch, F9NarrowsToTheChosenSectionAndBackToAllWithEscOrTodos) {
  const Names section_1 = {"BACK\\SLASH DIEGO", "MIL DOSCIENTOS", "PEÑA MUÑOZ TOMAS",
                           "PEREZ SOTO JUAN", "ROJAS PINTO ANA", "ROJO LUIS"};
  // The chooser offers TODOS, Mantención (1), Producción (2).
  hc().type("pe");
  hc().keys({key::kF9, key::kDown, key::kEnter});
  hc().checkpoint([&] {
    EXPECT_EQ(names_listed(), section_1);
    EXPECT_EQ(search_text(), "");
    EXPECT_EQ(count_shown(), "(6)");
  });
  // A search stays inside the section.
  hc().type("pe");
  hc().keys({key::kEnter});
  hc().checkpoint([&] { EXPECT_EQ(names_listed(), (Names{"PEÑA MUÑOZ TOMAS", "PEREZ SOTO JUAN"})); });
  // The same section again changes nothing.
  hc().keys({key::kF9, key::kDown, key::kEnter});
  hc().checkpoint([&] {
    EXPECT_EQ(search_text(), "PE");
    EXPECT_EQ(names_listed().size(), 2u);
  });
  hc().keys({key::kF9, key::kEsc});
  hc().checkpoint([&] {
    EXPECT_EQ(names_listed(), kListedForJefe);
    EXPECT_EQ(search_text(), "");
  });
  hc().keys({key::kF9, key::kDown, key::kDown, key::kEnter});
  hc().checkpoint([&] { EXPECT_EQ(names_listed().size(), 4u); });
  hc().keys({key::kF9, key::kEnter});
  hc().checkpoint([&] { EXPECT_EQ(names_listed(), kListedForJefe); });
  hc().keys({key::kEsc});
  browse();
}

// With no line listed, Enter neither marks a current line at column 63 nor opens the options menu.
TEST_F(BrowserSearch, EnterOnAnEmptyListDoesNothing) {
  log_in_as("nadie");
  hc().keys({key::kEnter});
  hc().checkpoint([&] {
    EXPECT_NE(char_at(5, 63), 17);
    EXPECT_FALSE(screen_shows(" Listado presencial     "));
  });
  hc().keys({key::kEsc});
  browse();
}

// Esc asks on row 11 before leaving. 'n' keeps the browser and its list, and Esc followed by 'S'
// leaves.
TEST_F(BrowserSearch, EscAsksFirstWhenTheBrowserIsTheOnlyScreen) {
  hc().keys({key::kEsc});
  hc().checkpoint([&] { EXPECT_NE(hc().text(11).find("Salir del Sistema"), std::string::npos); });
  hc().keys({'n'});
  hc().checkpoint([&] { EXPECT_EQ(names_listed(), kListedForJefe); });
  hc().keys({key::kEsc, 'S'});
  browse(false, true);
}


// Names with accents, as the server's Spanish collation orders and matches them.
class BrowserSpanishNames : public BrowserTest {
 protected:
  // Replaces every operario row with twelve names in section 1 and workplace 1 that differ by
  // accents, Ñ, dieresis and letter case.
  void SetUp() override {
    BrowserTest::SetUp();
    run("delete from operario;"
        "insert into operario (rut, digito_verif, codi_oper, nom_oper, codi_seccion, codi_lugar, ope_activo) values"
        " ('20000001', '1', 61, 'VÁSQUEZ DÍAZ ROSA', 1, 1, 1), ('20000002', '2', 62, 'ÁLVAREZ ROJAS ELENA', 1, 1, 1),"
        " ('20000003', '3', 63, 'CORTÉS LUIS', 1, 1, 1), ('20000004', '4', 64, 'CÁCERES ANA', 1, 1, 1),"
        " ('20000005', '5', 65, 'ÑUÑOA TOMÁS', 1, 1, 1), ('20000006', '6', 66, 'NUÑEZ PEDRO', 1, 1, 1),"
        " ('20000007', '7', 67, 'Oyarzún Luz', 1, 1, 1), ('20000008', '8', 68, 'CARDENAS MIRA', 1, 1, 1),"
        " ('20000009', '9', 69, 'CÁRDENAS SOTO', 1, 1, 1), ('20000010', '1', 70, 'NUNEZ ABEL', 1, 1, 1),"
        " ('20000011', '2', 71, 'MUÑOZ ÜBEDA', 1, 1, 1), ('20000012', '3', 72, 'MUNOZ URIBE', 1, 1, 1);");
  }
  // The names as the server orders them, trimmed, in UTF-8 like the screen reader gives them.
  Names server_order() {
    // Result rows are numbered from 1 to LastRec(). Each name is converted from ANSI and trimmed
    // of the column's padding before it is compared with the screen.
    db::ResultSet rs = server().Query(db::Sql("select nom_oper from operario order by nom_oper"));
    Names names;
    for (long n = 1; n <= rs.LastRec(); ++n)
      names.push_back(platform::trim(platform::ansi_to_utf8(rs.GetRow(n).FieldGet(1).as_text())));
    return names;
  }
};

TEST_F(BrowserSpanishNames, ListTheNamesInTheServersOrder) {
  const Names expected = server_order();
  // ASSERT stops the test if the server returns other than twelve rows, before the screen
  // comparisons rely on them.
  ASSERT_EQ(expected.size(), 12u);
  hc().checkpoint([&] {
    EXPECT_EQ(names_listed(), expected);
    // What the server's Spanish order means, spelt out where it differs from byte order.
    const Names shown = names_listed();
    // Compares the positions found by std::find. A name missing from the list gives end(), which
    // counts as coming after every listed name.
    auto before = [&shown](const std::string& a, const std::string& b) {
      return std::find(shown.begin(), shown.end(), a) < std::find(shown.begin(), shown.end(), b);
    };
    // Á sorts with A rather than after every unaccented letter, NUNEZ comes before NUÑEZ, Ñ falls
    // between N and O, and the mixed-case Oyarzún still follows ÑUÑOA.
    EXPECT_TRUE(before("ÁLVAREZ ROJAS ELENA", "VÁSQUEZ DÍAZ ROSA"));
    EXPECT_TRUE(before("CÁCERES ANA", "CORTÉS LUIS"));
    EXPECT_TRUE(before("NUÑEZ PEDRO", "ÑUÑOA TOMÁS"));
    EXPECT_TRUE(before("NUNEZ ABEL", "NUÑEZ PEDRO"));
    EXPECT_TRUE(before("ÑUÑOA TOMÁS", "Oyarzún Luz"));
  });
  hc().keys({key::kEsc});
  browse();
}

// Accents are ignored when matching: "cárdenas" lists both spellings, "cardenas s" reaches the
// accented CÁRDENAS SOTO, and lower-case "oyarzún" finds Oyarzún Luz. Ñ is kept apart from N, so
// "ñu" finds ÑUÑOA TOMÁS but neither NUÑEZ nor NUNEZ.
TEST_F(BrowserSpanishNames, SearchesTakeAccentedLettersAndMatchWithOrWithoutThem) {
  struct Case {
    platform::Oem typed;
    std::string shown;
    Names listed;
  };
  const Case cases[] = {
      {"cárdenas"_oem, "CÁRDENAS", {"CARDENAS MIRA", "CÁRDENAS SOTO"}},
      {"cardenas s"_oem, "CARDENAS S", {"CÁRDENAS SOTO"}},
      {"oyarzún"_oem, "OYARZÚN", {"Oyarzún Luz"}},
      {"muñoz ü"_oem, "MUÑOZ Ü", {"MUÑOZ ÜBEDA"}},
      {"ñu"_oem, "ÑU", {"ÑUÑOA TOMÁS"}},
  };
  for (const Case& c : cases) {
    search_and_expect(c.typed, c.shown, c.listed);
    // Del clears the search text between cases, so the browser is not left and reopened for each
    // one.
    hc().keys({key::kDel});
  }
  hc().keys({key::kEsc});
  browse();
}

}  // namespace
}  // namespace browsertest
