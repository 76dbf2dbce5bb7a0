// The window toolkit's information box: a text and an OK button, modal, over whatever is shown.
#pragma once

#include <source_location>
#include <string>

namespace platform {

// `text` is Windows-1252, as the window toolkit's texts are.
void message_box(const std::string& text, std::source_location where = std::source_location::current());

}  // namespace platform
