// The page in which horalisctl hands the listing over. The report is written in code page 850,
// the page of the listing files the menus write ("Enviar a archivo") and of the printers; people
// and the programs that read a pipe today expect UTF-8. So, unless --codificacion says otherwise:
//   - a terminal or a pipe (another program reading it) gets UTF-8;
//   - a file, whether named with --salida or standard output sent to one, and a device keep 850,
//     byte for byte what "Enviar a archivo" writes;
//   - the printer form (--impresora) keeps 850 wherever it goes: it is meant for a printer.
#pragma once

#include <string>
#include <string_view>

#include "options.h"

namespace horalisctl {

// The page for `options`, with `standard_output` the descriptor of standard output.
Encoding listing_encoding(const Options& options, int standard_output);

// The report's text (code page 850) in `encoding`.
std::string encoded_listing(std::string_view cp850_text, Encoding encoding);

}  // namespace horalisctl
