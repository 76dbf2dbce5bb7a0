/*
 * Turns one raw line of the settings file into an IniLine. The line end's carriage return is
 * dropped, the comment is cut, and the surrounding blanks are trimmed. What remains is classified
 * as nothing, a section header, a key/value entry or malformed. Section and key names come out
 * lower case, while values keep their case.
 */
#include "shell/settings_ini.h"

#include "platform/text/ascii_case.h"
#include "platform/text/trim.h"

namespace shell {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// Blanks and tabs, as is_blank counts them.
std::string_view without_blanks(std::string_view text) { return platform::trim_view(text, " \t"); }

// The first ';' or '#' that is at index 0 or follows a space or tab starts the comment, so "clave
// = ab;cd" is kept whole.
std::string_view without_comment(std::string_view line) {
  for (std::size_t i = 0; i < line.size(); ++i)
    if ((line[i] == ';' || line[i] == '#') && (i == 0 || is_blank(line[i - 1]))) return line.substr(0, i);
  return line;
}

// An empty name is refused, so "[]" and " = x" are malformed.
bool is_name(std::string_view text) {
  if (text.empty()) return false;
  for (unsigned char c : text)
    if (!(c == '_' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
  return true;
}

IniLine malformed() { return {IniLine::Kind::kMalformed, {}, {}}; }

}  // namespace

IniLine parse_ini_line(std::string_view line) {
  // Dropped before anything else because the blank trimming only removes spaces and tabs, so a
  // "\r" would otherwise stay at the end of the value.
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  const std::string_view text = without_blanks(without_comment(line));
  if (text.empty()) return {};
  if (text.front() == '[') {
    // A lone "[" fails here, so the slice below always has at least the two brackets to cut away.
    if (text.back() != ']') return malformed();
    const std::string_view name = without_blanks(text.substr(1, text.size() - 2));
    if (!is_name(name)) return malformed();
    return {IniLine::Kind::kSection, platform::ascii_lower(name), {}};
  }
  // Only the first '=' splits: "clave = a=b" holds "a=b", and "clave =" holds an empty value.
  const auto equals = text.find('=');
  if (equals == std::string_view::npos) return malformed();
  const std::string_view key = without_blanks(text.substr(0, equals));
  if (!is_name(key)) return malformed();
  return {IniLine::Kind::kEntry, platform::ascii_lower(key),
          std::string(without_blanks(text.substr(equals + 1)))};
}

}  // namespace shell
