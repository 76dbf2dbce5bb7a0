// One line of the settings file: a "[section]" header, a "key = value" entry, or nothing (a blank
// line or a comment).
//
// A comment begins at ';' or '#' at the start of the line or after a blank (space or tab), so
// "local = 127.0.0.1:3307 ; the office" holds "127.0.0.1:3307", while a ';' or '#' that follows
// another character is part of the value ("clave = ab;cd" holds "ab;cd"). Section and key names
// are letters, digits and '_', in any case.
#pragma once

#include <string>
#include <string_view>

namespace shell {

struct IniLine {
  enum class Kind { kNothing, kSection, kEntry, kMalformed };
  Kind kind = Kind::kNothing;
  std::string name;   // of the section or the key, lower case
  std::string value;  // of an entry, without the blanks around it
};

// The line without its end ("\n", "\r\n").
IniLine parse_ini_line(std::string_view line);

}  // namespace shell
