#include <string>
#include <vector>

#include "platform/console/console.h"
#include "punch_fixture.h"

namespace punchtest {
namespace {

// Where the yes/no question shows its text.
constexpr int kQuestionRow = 11;

class PunchDeletion : public PunchListTest {
 protected:
  void SetUp() override {
    PunchListTest::SetUp();
    if (HasFatalFailure()) return;
    load_punches();
  }

  // Two manual punches of one minute, and two clock punches.
  void load_punches() {
    // l_original 0 marks a manual punch, listed with "*", and 1 a clock punch. The manual pair
    // shares one minute so a single Del can take both.
    run("delete from marcas_reloj;"
        "insert into marcas_reloj (rut, fecha, hora, tipo, l_original) values"
        " ('78000042', '2019-06-11', '12:00', 'S', 0), ('78000042', '2019-06-11', '12:00', 'E', 0),"
        " ('78000042', '2019-06-10', '08:00', 'E', 1), ('78000042', '2019-06-09', '17:00', 'S', 1)");
  }

  // Adds through the list a manual exit at 10/06/2019 08:00, the minute of a clock punch; being
  // added last, it shows right after it, on line 4.
  void add_manual_beside_clock_punch() {
    hc().keys({key::kAltIns});
    hc().type("10062019");
    // Enter confirms the date. Down before the next Enter picks Salida, since Enter alone gives an
    // Entrada in the rights tests.
    hc().keys({key::kEnter, key::kDown, key::kEnter});
    hc().type("0800");
    hc().keys({key::kEnter});
  }

  // Del on line n, answering the question `question` with `answer`.
  void delete_line(int n, const std::string& question, int answer) {
    hc().keys({key::kHome});
    for (int i = 1; i < n; ++i) hc().keys({key::kDown});
    hc().keys({key::kDel});
    // question is captured by value, because the checkpoint runs later, while the list is going
    // through the script.
    hc().checkpoint([this, question] { EXPECT_EQ(message(kQuestionRow), question); });
    hc().keys({answer});
  }

  // In stored() order, by date, time and type, so E comes before S at 12:00.
  const std::vector<std::string> before_ = {"09/06/2019 17:00 S", "10/06/2019 08:00 E", "11/06/2019 12:00 E *",
                                            "11/06/2019 12:00 S *"};
};

TEST_F(PunchDeletion, ManualLineTakesEveryManualPunchOfItsMinute) {
  log_in_as("manual");
  delete_line(1, "Eliminar marca", 'S');
  hc().checkpoint([&] {
    EXPECT_EQ(line(1), "10/06/2019 08:00 Entrada  ");
    EXPECT_EQ(line(2), "09/06/2019 17:00 Salida   ");
    EXPECT_EQ(line(3), std::string(kLineWidth, ' '));
  });
  hc().keys({key::kEsc});
  open_list();
  EXPECT_EQ(stored(), (std::vector<std::string>{"09/06/2019 17:00 S", "10/06/2019 08:00 E"}));
}

TEST_F(PunchDeletion, ManualLineSparesTheClockPunchOfItsMinute) {
  log_in_as("manual");
  add_manual_beside_clock_punch();
  hc().checkpoint([&] { EXPECT_EQ(line(4), "10/06/2019 08:00 Salida  *"); });
  // The lowercase answer is taken as yes too. Only the manual 08:00 exit goes, so the stored rows
  // are back to before_.
  delete_line(4, "Eliminar marca", 's');
  hc().checkpoint([&] {
    EXPECT_EQ(line(3), "10/06/2019 08:00 Entrada  ");
    EXPECT_EQ(line(4), "09/06/2019 17:00 Salida   ");
  });
  hc().keys({key::kEsc});
  open_list();
  EXPECT_EQ(stored(), before_);
}

TEST_F(PunchDeletion, ClockLineNeedsTheDeleteRightAsWellAndTakesTheWholeMinute) {
  struct Case {
    const char* user;
    const char* shown;  // the refusal, or the question
    int answer;         // to the question; none after a refusal
    bool deleted;
  };
  // "manual" lacks acc_del_reloj_horalis and is refused, while "borrador" has it and is asked a
  // different question for a clock punch.
  const Case cases[] = {
      {"manual", "- Acceso no permitido -", key::kNone, false},
      {"borrador", "Eliminar marca original", 'N', false},
      {"borrador", "Eliminar marca original", 'S', true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.user) + " " + static_cast<char>(c.answer));
    load_punches();
    log_in_as(c.user);
    add_manual_beside_clock_punch();
    if (c.answer == key::kNone) {
      hc().keys({key::kHome, key::kDown, key::kDown, key::kDel});
      expect_message(c.shown);
    } else {
      delete_line(3, c.shown, c.answer);
    }
    hc().checkpoint([&] {
      EXPECT_EQ(line(3), c.deleted ? "09/06/2019 17:00 Salida   " : "10/06/2019 08:00 Entrada  ");
    });
    hc().keys({key::kEsc});
    open_list();
    // With yes, both 08:00 punches are gone, the clock entry and the manual exit beside it.
    EXPECT_EQ(stored(), c.deleted ? (std::vector<std::string>{"09/06/2019 17:00 S", "11/06/2019 12:00 E *",
                                                              "11/06/2019 12:00 S *"})
                                  : (std::vector<std::string>{"09/06/2019 17:00 S", "10/06/2019 08:00 E",
                                                              "10/06/2019 08:00 S *", "11/06/2019 12:00 E *",
                                                              "11/06/2019 12:00 S *"}));
  }
}

// Another console deleted the punches of the line's minute and added one: this one is told, and
// the list shows the punches as they now are.
TEST_F(PunchDeletion, APunchDeletedMeanwhileIsToldAndTheListReadAgain) {
  hc().keys({key::kHome, key::kDel});
  hc().checkpoint([&] {
    // Runs while the question is open, on the test's own connection: it removes both 12:00 punches
    // and adds one on 12/06.
    run("delete from marcas_reloj where hora = '12:00';"
        "insert into marcas_reloj (rut, fecha, hora, tipo, l_original) values ('78000042', '2019-06-12', '07:00', 'E', 0)");
  });
  hc().keys({'S'});
  // After the alert, the list is read again and shows the new 12/06 punch first.
  expect_write_error("Otro usuario modificó o eliminó este registro");
  hc().checkpoint([&] {
    EXPECT_EQ(line(1), "12/06/2019 07:00 Entrada *");
    EXPECT_EQ(line(2), "10/06/2019 08:00 Entrada  ");
    EXPECT_EQ(line(3), "09/06/2019 17:00 Salida   ");
  });
  hc().keys({key::kEsc});
  open_list();
  EXPECT_EQ(stored(), (std::vector<std::string>{"09/06/2019 17:00 S", "10/06/2019 08:00 E", "12/06/2019 07:00 E *"}));
}

TEST_F(PunchDeletion, FailedDeleteShowsTheErrorAndKeepsTheLines) {
  // The trigger makes every row delete fail with the text the alert must show.
  run("create trigger marcas_sin_borrar before delete on marcas_reloj for each row"
      " signal sqlstate '45000' set message_text = 'Marcas bloqueadas'");
  delete_line(1, "Eliminar marca", 'S');
  expect_write_error("Marcas bloqueadas");
  hc().checkpoint([&] {
    // Only date and time are compared, because the check is that both 12:00 lines are still there.
    EXPECT_EQ(line(1).substr(0, 16), "11/06/2019 12:00");
    EXPECT_EQ(line(2).substr(0, 16), "11/06/2019 12:00");
    EXPECT_EQ(line(4), "09/06/2019 17:00 Salida   ");
  });
  hc().keys({key::kEsc});
  open_list();
  EXPECT_EQ(stored(), before_);
}

}  // namespace
}  // namespace punchtest
