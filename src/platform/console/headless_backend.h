// The backend of tests: keys come from a script, nothing is drawn anywhere but the buffer, and
// tones are recorded. A wait without limit on an exhausted script throws ScriptExhausted, so that
// a screen waiting for a key the test did not give fails the test instead of hanging it.
#pragma once

#include <deque>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/console/backend.h"

namespace platform {

class ScriptExhausted : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Tone {
  double hertz;
  double ticks;
  friend bool operator==(const Tone&, const Tone&) = default;
};

class HeadlessBackend final : public Backend {
 public:
  using Checkpoint = std::function<void()>;

  // Script steps, consumed in the order given.
  void keys(std::initializer_list<int> codes);
  void key(int code) { steps_.emplace_back(code); }
  // Each byte of the text becomes the key of that character.
  void type(const Oem& text);
  void type(std::string_view ascii) { type(Oem::raw(std::string(ascii))); }
  // Runs when a wait reaches this point of the script, before the key after it is read.
  void checkpoint(Checkpoint check) { steps_.emplace_back(std::move(check)); }

  // Keys and checkpoints not reached yet.
  std::size_t pending() const { return steps_.size(); }
  // The part of the script never reached, in words ("2 keys and 1 checkpoint were never
  // reached"); empty when the script was used up. A test whose screen returned early, or took
  // another path than the script expected, leaves steps over.
  std::string unused() const;
  int keys_read() const { return keys_read_; }
  const std::vector<Tone>& tones() const { return tones_; }
  void clear_tones() { tones_.clear(); }
  int frames_shown() const { return frames_; }

  void show(const Screen&) override { ++frames_; }
  int read_key(double seconds) override;
  void tone(double hertz, double ticks) override { tones_.push_back({hertz, ticks}); }
  // Scripted clicks arrive either way; tests check that a screen asks for the mouse and gives it back.
  void report_mouse(bool on) override { mouse_reported_ = on; }
  bool mouse_reported() const { return mouse_reported_; }

 private:
  std::deque<std::variant<int, Checkpoint>> steps_;
  std::vector<Tone> tones_;
  int keys_read_ = 0;
  int frames_ = 0;
  bool mouse_reported_ = false;
};

}  // namespace platform
