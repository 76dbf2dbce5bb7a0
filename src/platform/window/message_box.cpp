#include "platform/window/message_box.h"

#include "platform/text/codepage.h"
#include "platform/widgets/info_box.h"

namespace platform {

// Converts the Windows-1252 text to the console's page and passes on the caller's location.
void message_box(const std::string& text, std::source_location where) { info_box(to_oem(text), where); }

}  // namespace platform
