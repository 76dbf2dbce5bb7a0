/*
 * Turns printer-ready report bytes into screen text by removing every printer setup sequence, and
 * into file text by also replacing the rule character with a hyphen.
 */
#include "platform/printing/report_text.h"

#include <algorithm>

namespace platform {
namespace {

std::string without(std::string_view bytes, std::string_view sequence) {
  std::string out;
  out.reserve(bytes.size());
  for (std::size_t at = 0;;) {
    const auto found = bytes.find(sequence, at);
    // When find returns npos, found - at still reaches past the end, so the rest of the text is
    // appended before returning.
    out.append(bytes.substr(at, found - at));
    if (found == std::string_view::npos) return out;
    at = found + sequence.size();
  }
}

}  // namespace

std::string printed_rule(std::size_t width) { return std::string(width, kRuleCharacter); }

std::string screen_text_report(std::string_view printer_bytes) { return without(printer_bytes, kPrinterSetup); }

std::string with_plain_rules(std::string_view printer_bytes) {
  std::string text(printer_bytes);
  std::replace(text.begin(), text.end(), kRuleCharacter, '-');
  return text;
}

std::string plain_text_report(std::string_view printer_bytes) {
  return with_plain_rules(screen_text_report(printer_bytes));
}

}  // namespace platform
