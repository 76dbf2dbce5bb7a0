// The console of a run without a terminal. Nothing is shown, and every wait for a key is
// answered at once with Esc, so a screen routine reached by mistake declines and returns instead
// of waiting for a person who is not there.
#pragma once

#include "platform/console/backend.h"
#include "platform/console/keys.h"

namespace platform {

class UnattendedBackend final : public Backend {
 public:
  void show(const Screen&) override {}
  int read_key(double seconds) override { return seconds == 0 ? key::kNone : key::kEsc; }
  void tone(double, double) override {}
};

}  // namespace platform
