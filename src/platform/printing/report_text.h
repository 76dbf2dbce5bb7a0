// The text printouts as they are sent to a printer, and as the screen and a text file keep them.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Printer reset and 12 characters per inch, sent at the top of a printout's page.
inline constexpr std::string_view kPrinterSetup = "\x1b" "E" "\x1b" "&k4S";
// The box-drawing horizontal line of code page 850, of which the rules are made.
inline constexpr char kRuleCharacter = '\xC4';

// A rule of `width` line characters.
std::string printed_rule(std::size_t width);

// A written report as the screen shows it: without the printer setup sequence.
std::string screen_text_report(std::string_view printer_bytes);
// The report with "-" for the rules' line character, which other programs would not show as a
// line; the printer setup sequence stays.
std::string with_plain_rules(std::string_view printer_bytes);
// A written report as a text file keeps it: without the printer setup sequence, and with plain
// rules.
std::string plain_text_report(std::string_view printer_bytes);

}  // namespace platform
