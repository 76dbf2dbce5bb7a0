/*
 * Tests Printer, which writes a report as bytes while tracking a row and a column. write_at moves
 * forward with blanks and CR LF, goes back within a row with a carriage return, and goes to an
 * earlier row with a form feed. The output goes to a file or to a port, and close ends the job.
 * PrinterTest runs a report callback into a file and reads the bytes back. PrinterPortTest sends
 * one job through a PrinterPorts map, where a value is either a device path or "|" followed by a
 * command.
 */
#include "platform/printing/printer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "platform/files_test_folder.h"
#include "platform/os/files.h"

namespace platform {
namespace {

using namespace literals;
using testing::TestFolder;

class PrinterTest : public ::testing::Test {
 protected:
  // Any failure to open or close counts against the test, and value() relies on the read
  // succeeding.
  std::string printed(const std::function<void(Printer&)>& report) {
    Printer printer;
    EXPECT_TRUE(printer.open_file(report_));
    report(printer);
    EXPECT_TRUE(printer.close());
    return read_file(report_).value();
  }

  TestFolder folder_;
  const std::string report_ = folder_.path("informe.txt");
};

TEST_F(PrinterTest, RowAndColumnRules) {
  struct Case {
    const char* rule;
    std::function<void(Printer&)> report;
    std::string bytes;
  };
  // Example for the earlier-row case: row 3 is reached with three CR LF before "A". Going to row 1
  // writes FF and CR to start a new page at row 0, then one CR LF and two blanks before "B".
  const Case cases[] = {
      {"a later column pads with blanks",
       [](Printer& p) { p.write_at(0, 0, "AB"); p.write_at(0, 5, "C"); }, "AB   C"},
      {"a later row writes CR LF per row and starts at column 0",
       [](Printer& p) { p.write_at(0, 4, "A"); p.write_at(2, 3, "B"); }, "    A\r\n\r\n   B"},
      {"an earlier row ends the page and starts again at row 0",
       [](Printer& p) { p.write_at(3, 0, "A"); p.write_at(1, 2, "B"); }, "\r\n\r\n\r\nA\f\r\r\n  B"},
      {"going back to row 0 after a page gives a form feed only",
       [](Printer& p) { p.write_at(1, 0, "A"); p.write_at(0, 0, "B"); }, "\r\nA\f\rB"},
      {"an earlier column returns the carriage and prints over",
       [](Printer& p) { p.write_at(0, 4, "ABCDEF"); p.write_at(0, 2, "x"); }, "    ABCDEF\r  x"},
      {"the same position writes nothing in between",
       [](Printer& p) { p.write_at(0, 2, "A"); p.write_at(0, 3, "B"); }, "  AB"},
      {"line breaks inside a text do not move the row count",
       [](Printer& p) { p.write_at(0, 0, "uno\ndos"); p.write_at(1, 0, "tres"); }, "uno\ndos\r\ntres"},
  };
  for (const Case& c : cases) EXPECT_EQ(printed(c.report), c.bytes) << c.rule;
}

TEST_F(PrinterTest, TracksRowAndColumn) {
  Printer printer;
  ASSERT_TRUE(printer.open_file(report_));
  EXPECT_EQ(printer.row(), 0);
  EXPECT_EQ(printer.column(), 0);
  // Control sequences count as columns, as the reports expect ("Fecha:" at 79 lands at 72).
  printer.write_at(0, 0, "\x1b" "E" "\x1b" "&k4S" "LISTADO DIARIO DE ASISTENCIA");
  // Every byte counts as a column: 2 + 5 control bytes plus the 28 characters of the title give
  // 35.
  EXPECT_EQ(printer.column(), 35);
  printer.write_at(0, 79, "Fecha: ");
  // 79 plus the 7 bytes of "Fecha: " gives 86.
  EXPECT_EQ(printer.column(), 86);
  printer.write("linea\notra");
  EXPECT_EQ(printer.row(), 0);
  // The 10 bytes of "linea\notra" advance the column from 86 to 96. The embedded line feed changes
  // neither the row nor the column count.
  EXPECT_EQ(printer.column(), 96);
  printer.move_to(printer.row() + 1, 0);
  // Each of the three bytes counts as one column, so the column is 3.
  printer.write(std::string(3, '\xC4'));
  EXPECT_EQ(printer.row(), 1);
  EXPECT_EQ(printer.column(), 3);
  ASSERT_TRUE(printer.close());
  // close resets the position to row 0, column 0.
  EXPECT_EQ(printer.row(), 0);
  EXPECT_EQ(printer.column(), 0);

  const std::string text = read_file(report_).value();
  const std::string first_line = text.substr(0, text.find("\r\n"));
  // On disk, "Fecha: " starts at byte 79 of the first line, the column that was asked for.
  EXPECT_EQ(first_line.find("Fecha: "), 79u);
}

TEST_F(PrinterTest, WritesConsoleTextAsItsBytes) {
  // The console-page bytes are written unchanged after the one blank.
  EXPECT_EQ(printed([](Printer& p) { p.write_at(0, 1, "Día"_oem); }), " D\xA1" "a");
}

TEST_F(PrinterTest, FileIsReplaced) {
  ASSERT_TRUE(write_file(report_, std::string(500, 'x')));
  // The old 500 bytes are gone entirely, not overwritten at the front.
  EXPECT_EQ(printed([](Printer& p) { p.write("nuevo"); }), "nuevo");
}

TEST_F(PrinterTest, LargeReportsArriveWhole) {
  std::string expected;
  const std::string line(96, '-');
  // 3000 lines of 96 bytes joined by CR LF, with no line end after the last.
  for (int row = 0; row < 3000; ++row) expected += (row ? "\r\n" : "") + line;
  EXPECT_EQ(printed([&](Printer& p) {
              for (int row = 0; row < 3000; ++row) p.write_at(row, 0, line);
            }),
            expected);
}

TEST_F(PrinterTest, MisuseIsAnErrorValue) {
  Printer printer;
  // With nothing open, write and move_to both fail, as does opening a file in a missing folder.
  EXPECT_FALSE(printer.write("x")) << "not open";
  EXPECT_FALSE(printer.move_to(1, 1));
  EXPECT_FALSE(printer.open_file(folder_.path("falta/informe.txt")));
  ASSERT_TRUE(printer.open_file(report_));
  // Negative rows and columns are refused and write nothing, so the file holds only "ok".
  EXPECT_FALSE(printer.move_to(-1, 0));
  EXPECT_FALSE(printer.write_at(0, -2, "x"));
  EXPECT_TRUE(printer.write("ok"));
  EXPECT_TRUE(printer.close());
  EXPECT_EQ(read_file(report_).value(), "ok");
}

TEST_F(PrinterTest, OpeningAnotherRouteEndsThePreviousOne) {
  Printer printer;
  ASSERT_TRUE(printer.open_file(report_));
  printer.write("primero");
  const std::string second = folder_.path("segundo.txt");
  // Opening a second route ends the first, whose file is already complete. The position starts
  // again at 0, so column 1 gives one blank.
  ASSERT_TRUE(printer.open_file(second));
  EXPECT_EQ(read_file(report_).value(), "primero");
  printer.write_at(0, 1, "x");
  ASSERT_TRUE(printer.close());
  EXPECT_EQ(read_file(second).value(), " x");
}

class PrinterPortTest : public ::testing::Test {
 protected:
  Status print_job(const std::string& port, const std::string& text) {
    Printer printer;
    // Returns the first failing Status; the printer is destroyed on that path without close.
    if (auto opened = printer.open_port(port, ports_); !opened) return opened;
    if (auto written = printer.write_at(0, 0, text); !written) return written;
    return printer.close();
  }

  TestFolder folder_;
  PrinterPorts ports_;
};

// Settings hold paths in the program's page (Windows-1252); the disk names them in UTF-8.
TEST_F(PrinterPortTest, DevicePathReceivesEachJobAfterTheLast) {
  // The path is stored in Windows-1252. A second job is added after the first instead of replacing
  // it.
  ports_["LPT1"] = folder_.path("") + std::string("/impresión"_ansi);
  ASSERT_TRUE(print_job("LPT1", "uno\f"));
  ASSERT_TRUE(print_job("LPT1", "dos\f"));
  EXPECT_EQ(read_file(ports_["LPT1"]).value(), "uno\fdos\f");
  EXPECT_TRUE(std::filesystem::exists(folder_.path("impresión")));
}

TEST_F(PrinterPortTest, SpoolerCommandGetsTheReportOnItsInputWithoutAShell) {
  const std::string spooled = folder_.path("") + std::string("/cola de impresión.prn"_ansi);
  // "|" marks a command. The quoted path with spaces stays one argument to tee, split without a
  // shell.
  ports_["LPT2"] = "|tee '" + spooled + "'";
  ASSERT_TRUE(print_job("LPT2", "\x1b" "Econtenido"));
  EXPECT_EQ(read_file(spooled).value(), "\x1b" "Econtenido");
  EXPECT_TRUE(std::filesystem::exists(folder_.path("cola de impresión.prn")));
}

TEST_F(PrinterPortTest, PortFailuresAreValues) {
  // The command writes to standard error and exits with 2; the error value must carry that text.
  ports_["LPT1"] = "|sh -c 'echo sin papel >&2; exit 2'";
  auto failed = print_job("LPT1", "x");
  ASSERT_FALSE(failed);
  EXPECT_NE(failed.error().find("sin papel"), std::string::npos) << failed.error();

  ports_["LPT1"] = "|horalis-spooler-que-no-existe";
  auto missing = print_job("LPT1", "x");
  ASSERT_FALSE(missing);
  EXPECT_NE(missing.error().find("horalis-spooler-que-no-existe"), std::string::npos);

  // An unclosed quote, a blank command, a port missing from the map and a path in a missing folder
  // must all fail.
  ports_["LPT1"] = "|tee 'sin cerrar";
  EXPECT_FALSE(print_job("LPT1", "x"));
  ports_["LPT1"] = "   ";
  EXPECT_FALSE(print_job("LPT1", "x"));
  EXPECT_FALSE(print_job("LPT2", "x")) << "not configured";
  ports_["LPT1"] = folder_.path("sin-carpeta/lpt1");
  EXPECT_FALSE(print_job("LPT1", "x"));
}

TEST_F(PrinterPortTest, SpoolerThatStopsReadingGivesAnErrorNotASignal) {
  // "true" ends at once without reading: the report cannot be delivered, and the program must
  // carry on with an error value.
  ports_["LPT1"] = "|true";
  Printer printer;
  ASSERT_TRUE(printer.open_port("LPT1", ports_));
  Status last;
  // The loop stops at the first failed write. 5000 rows of 100 bytes make the writer keep going
  // after the command has exited.
  for (int row = 0; row < 5000 && last; ++row) last = printer.write_at(row, 0, std::string(100, 'x'));
  const Status closed = printer.close();
  // The failure may surface from a write or from close, but one of them must report it.
  EXPECT_FALSE(last && closed) << "a report that did not arrive must be reported";
}

}  // namespace
}  // namespace platform
