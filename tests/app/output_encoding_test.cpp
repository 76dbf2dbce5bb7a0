/*
 * Tests how the listing's encoding is chosen and applied. listing_encoding takes the options and
 * the file descriptor of standard output. Outlets opens one descriptor of each kind, so the choice
 * can be checked for a terminal, a pipe, a socket, a regular file and a device. encoded_listing
 * then either passes the code page 850 text through or converts it to UTF-8.
 */
#include "horalisctl/output_encoding.h"

#include <fcntl.h>
#include <pty.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

using horalisctl::Encoding;
using horalisctl::listing_encoding;
using horalisctl::Options;

// The kinds of place standard output can be, each open while the object lives.
struct Outlets {
  // A descriptor whose open call fails keeps -1; the destructor skips those, and the test asserts
  // only on the terminal and the file.
  Outlets() {
    int ends[2];
    if (pipe(ends) == 0) {
      pipe_read = ends[0];
      pipe_write = ends[1];
    }
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, ends) == 0) {
      socket_a = ends[0];
      socket_b = ends[1];
    }
    // terminal is the slave side of the pseudo-terminal, which stands for standard output on a
    // terminal.
    openpty(&terminal_master, &terminal, nullptr, nullptr, nullptr);
    file = std::tmpfile();
    device = open("/dev/null", O_WRONLY);
  }
  ~Outlets() {
    for (int fd : {pipe_read, pipe_write, socket_a, socket_b, terminal_master, terminal, device})
      if (fd >= 0) close(fd);
    if (file) std::fclose(file);
  }
  int pipe_read = -1, pipe_write = -1, socket_a = -1, socket_b = -1, terminal_master = -1, terminal = -1, device = -1;
  FILE* file = nullptr;
};

TEST(OutputEncoding, ReadersGetUtf8AndFilesTheListingsPage) {
  Outlets out;
  ASSERT_GE(out.terminal, 0);
  ASSERT_TRUE(out.file);
  Options to_stdout;
  Options to_file;
  to_file.output = "listado.txt";
  Options printer;
  printer.printer_bytes = true;
  struct Case {
    const char* what;
    const Options& options;
    int fd;
    Encoding expected;
  };
  // Readers (terminal, pipe, socket) get UTF-8, while a regular file or a device gets code page
  // 850. --salida or printer_bytes give code page 850 whatever standard output is.
  const Case cases[] = {
      {"terminal", to_stdout, out.terminal, Encoding::kUtf8},
      {"pipe", to_stdout, out.pipe_write, Encoding::kUtf8},
      {"socket", to_stdout, out.socket_a, Encoding::kUtf8},
      {"redirected to a file", to_stdout, fileno(out.file), Encoding::kCp850},
      {"device", to_stdout, out.device, Encoding::kCp850},
      {"--salida, run from a terminal", to_file, out.terminal, Encoding::kCp850},
      {"--impresora to a pipe", printer, out.pipe_write, Encoding::kCp850},
  };
  for (const Case& c : cases) EXPECT_EQ(listing_encoding(c.options, c.fd), c.expected) << c.what;

  // An encoding given in the options overrides both rules: UTF-8 to a device, code page 850 to a
  // terminal.
  Options chosen = to_file;
  chosen.encoding = Encoding::kUtf8;
  EXPECT_EQ(listing_encoding(chosen, out.device), Encoding::kUtf8);
  chosen = to_stdout;
  chosen.encoding = Encoding::kCp850;
  EXPECT_EQ(listing_encoding(chosen, out.terminal), Encoding::kCp850);
}

TEST(OutputEncoding, Utf8ConvertsEveryCharacterOfThePageAndKeepsControls) {
  // "Día" and "Mié" in code page 850, a rule character, the printer's escape and page breaks.
  const std::string cp850 = "D\xA1" "a Mi\x82 \xC4\xC4 \x1b" "E\r\n\f";
  EXPECT_EQ(horalisctl::encoded_listing(cp850, Encoding::kUtf8), "Día Mié ── \x1b" "E\r\n\f");
  // Asking for code page 850 returns the text unchanged, control bytes included.
  EXPECT_EQ(horalisctl::encoded_listing(cp850, Encoding::kCp850), cp850);
}

}  // namespace
