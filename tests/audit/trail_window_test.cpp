// The audit trail window on the headless console: the period it opens on, and a change's rows
// before and after in full on Enter.
#include "audit/trail_window.h"

#include <gtest/gtest.h>

#include "platform/console/keys.h"
#include "platform/screen_reading.h"
#include "shell/shell_database.h"

namespace {

namespace key = platform::key;

class TrailWindowTest : public shelltest::ShellDatabaseTest {
 protected:
  static void SetUpTestSuite() {
    ShellDatabaseTest::SetUpTestSuite();
    if (!ready()) return;
    // Three audit rows are inserted once for the suite, dated 10 January, 2 March and 14 March
    // 2026. With the clock at 15 March the first is 64 days old, so only the other two fall in the
    // thirty-day period.
    run(R"(
      insert into auditoria (fecha_hora, usuario, estacion, usuario_so, programa, accion, tabla, clave, rut, antes,
                             despues) values
        ('2026-01-10 10:00:00', 'admin', 'caja1', 'ana', 'horalis', 'alta', 'feriados_asignacion',
         'fecha=01/01/2026', '', '', 'fecha: 01/01/2026\ndescripcion: Año nuevo\n'),
        ('2026-03-02 08:15:30', 'supervisor', 'porteria', 'jose', 'horalis', 'modificación', 'turnos_asignacion',
         'rut=12345678; fecha_inicio=02/03/2026', '12345678', 'codi_turno: DIA\n', 'codi_turno: NOCH\n'),
        ('2026-03-14 17:00:00', 'admin', 'caja1', 'ana', 'horalisctl', 'importación', 'marcas_reloj',
         'marcas/marcas_en_proceso.dat', '', '', 'marcas procesadas: 40\n');
    )");
  }
  void SetUp() override {
    ShellDatabaseTest::SetUp();
    // The clock is set before each test to 15 March 2026 at 9 × 3600 s = 09:00, fixing the period
    // the window opens on.
    hc().clock().set(platform::Date::ymd(2026, 3, 15), 9 * 3600);
  }
};

TEST_F(TrailWindowTest, ListsTheLastThirtyDaysAndShowsAChangeInFull) {
  hc().checkpoint([&] {
    EXPECT_TRUE(platformtest::shows(hc(), "Registro de cambios"));
    EXPECT_TRUE(platformtest::shows(hc(), "02/03/2026 08:15:30"));
    EXPECT_TRUE(platformtest::shows(hc(), "importación"));
    EXPECT_FALSE(platformtest::shows(hc(), "10/01/2026"));  // before the period
  });
  // Down then Enter opens the second row listed, which the next checks show is the 2 March shift
  // change.
  hc().keys({key::kDown, key::kEnter});
  hc().checkpoint([&] {
    EXPECT_TRUE(platformtest::shows(hc(), "Antes:"));
    EXPECT_TRUE(platformtest::shows(hc(), "codi_turno: DIA"));
    EXPECT_TRUE(platformtest::shows(hc(), "Después:"));
    EXPECT_TRUE(platformtest::shows(hc(), "codi_turno: NOCH"));
    // The station is shown with the operating-system user in parentheses.
    EXPECT_TRUE(platformtest::shows(hc(), "porteria (jose)"));
  });
  // Keys and checkpoints are queued first and play out while trail_window() runs. The two Esc
  // close the detail and then the window, so the call returns.
  hc().keys({key::kEsc, key::kEsc});
  audit::trail_window();
}

}  // namespace
