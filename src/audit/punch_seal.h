// The seal of one link of a clock code's punch chain: SHA-256 over the link's values and the
// seal of the link before it. Changing, removing or inserting a link anywhere but at the head
// changes every seal after it, which verification recomputes.
#pragma once

#include <string>

#include "platform/base/date.h"

namespace audit {

// A punch as marcas_reloj holds it.
struct PunchValues {
  std::string rut;  // the clock code (or plain RUT) the punch is stored under
  platform::Date date;
  std::string time;  // "HH:MM"
  std::string type;  // "E" or "S"
  bool original = true;
  bool lunch = false;

  friend bool operator==(const PunchValues&, const PunchValues&) = default;
};

inline constexpr char kStored = 'A';   // a punch stored
inline constexpr char kRemoved = 'B';  // a punch deleted through the program

struct Link {
  PunchValues punch;
  long long number = 0;   // 1, 2, ... within the chain of punch.rut
  char action = kStored;
  long long removes = 0;  // for kRemoved: the number of the link that stored the punch (0: unsealed)
  bool late = false;      // sealed after the fact, when seals were added to an older database
  std::string seal;       // 64 lower-case hexadecimal digits
};

// A punch's values as the server gives them back: texts without the blanks that pad CHAR
// columns, so that a seal computed before the insert matches the row read afterwards.
PunchValues stored_form(PunchValues punch);

// The link as the audit trail shows a punch stored or deleted with it, one "column: value" a line.
std::string link_text(const Link& link);

// The seal of `link` after the link whose seal is `previous` (empty for the first).
std::string seal_of(const std::string& previous, const Link& link);

}  // namespace audit
