// Makes the manual pages and the bash completion from the programs' own option tables, so that
// what --help says and what the manual says cannot drift apart.
//
//   horalis_docgen page TEMPLATE OUTPUT     fills @ORDENES@, @OPCIONES@, @ESTADO@,
//                                           @OPCIONES_HORALIS@ and @VERSION@
//   horalis_docgen completion OUTPUT
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "horalis_options.h"
#include "horalis_version.h"
#include "horalisctl/documentation.h"

namespace {

void replace_all(std::string& text, const std::string& placeholder, const std::string& value) {
  for (std::size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + value.size()))
    text.replace(at, placeholder.size(), value);
}

bool write(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  out.close();
  if (out) return true;
  std::cerr << "horalis_docgen: cannot write " << path << "\n";
  return false;
}

int make_page(const std::string& template_path, const std::string& output) {
  std::ifstream in(template_path, std::ios::binary);
  if (!in) {
    std::cerr << "horalis_docgen: cannot read " << template_path << "\n";
    return 1;
  }
  std::ostringstream read;
  read << in.rdbuf();
  std::string page = read.str();
  // The tables' own text ends with a newline; a placeholder stands alone on its line.
  auto block = [](std::string text) {
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
  };
  replace_all(page, "@ORDENES@", block(horalisctl::manual_commands()));
  replace_all(page, "@OPCIONES@", block(horalisctl::manual_options()));
  replace_all(page, "@ESTADO@", block(horalisctl::manual_exit_statuses()));
  replace_all(page, "@OPCIONES_HORALIS@", block(horalis::horalis_manual_options()));
  replace_all(page, "@VERSION@", horalis::kVersion);
  return write(output, page) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "page" && argc == 4) return make_page(argv[2], argv[3]);
  if (mode == "completion" && argc == 3) return write(argv[2], horalisctl::bash_completion()) ? 0 : 1;
  std::cerr << "usage: horalis_docgen page TEMPLATE OUTPUT | completion OUTPUT\n";
  return 2;
}
