/*
 * Feeds the test key script to the console. read_key takes steps off the front in order, running
 * each checkpoint it passes and returning the first key it meets. unused reports in words whatever
 * the screen never reached.
 */
#include "platform/console/headless_backend.h"

#include <string>

#include "platform/console/keys.h"

namespace platform {

void HeadlessBackend::keys(std::initializer_list<int> codes) {
  for (int code : codes) key(code);
}

void HeadlessBackend::type(const Oem& text) {
  for (char c : text.str()) key(static_cast<unsigned char>(c));
}

std::string HeadlessBackend::unused() const {
  if (steps_.empty()) return {};
  std::size_t checkpoints = 0;
  // Every step is either a checkpoint or a key, so keys is whatever is left after counting the
  // checkpoints.
  for (const auto& step : steps_) checkpoints += std::holds_alternative<Checkpoint>(step) ? 1 : 0;
  const std::size_t keys = steps_.size() - checkpoints;
  auto counted = [](std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
  };
  std::string text;
  if (keys != 0) text = counted(keys, "key", "keys");
  if (keys != 0 && checkpoints != 0) text += " and ";
  if (checkpoints != 0) text += counted(checkpoints, "checkpoint", "checkpoints");
  // The verb follows the total count of steps: 1 key gives "1 key was never reached…", while 2
  // keys and 1 checkpoint give "2 keys and 1 checkpoint were never reached…".
  return text + (steps_.size() == 1 ? " was" : " were") + " never reached in the key script";
}

int HeadlessBackend::read_key(double seconds) {
  while (!steps_.empty()) {
    // The step is removed before a checkpoint runs, so pending() seen inside the checkpoint no
    // longer counts that checkpoint.
    auto step = std::move(steps_.front());
    steps_.pop_front();
    if (auto* check = std::get_if<Checkpoint>(&step)) {
      (*check)();
      continue;
    }
    ++keys_read_;
    return std::get<int>(step);
  }
  // Timed waits and polls see the time run out at once; only a wait without limit is a fault.
  if (seconds >= 0) return key::kNone;
  throw ScriptExhausted("the key script ran out while the screen waited for a key (after " +
                        std::to_string(keys_read_) + " scripted keys)");
}

}  // namespace platform
