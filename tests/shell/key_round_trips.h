// The round trips a screen makes for each key of its script, on a connection of the test's: what a
// key costs a workstation far from its server. A key's count runs from when the screen reads it until it
// waits for the next one; the opening's, from just before the screen opens until its first wait.
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>

#include "db/server.h"
#include "platform/console/headless_console.h"

namespace shelltest {

class KeyRoundTrips {
 public:
  KeyRoundTrips(platform::HeadlessConsole& console, const db::Server& server) : console_(console), server_(server) {}

  // Call just before the screen opens.
  void opening(const std::string& name) { begin(name); }
  // Scripts `key`, counted under `name`; a name pressed more than once keeps its highest count.
  void press(const std::string& name, int key) {
    console_.checkpoint([this, name] { begin(name); });
    console_.keys({key});
  }
  // Scripts `key` without counting it (the key that closes the screen, or a form opened on the way).
  void press_uncounted(int key) {
    console_.checkpoint([this] { end(); });
    console_.keys({key});
  }

  // What a name sent at most; nothing scripted under that name fails as the highest figure.
  std::uint64_t round_trips_of_key(const std::string& name) const {
    const auto found = most_.find(name);
    return found == most_.end() ? kNeverPressed : found->second;
  }
  static constexpr std::uint64_t kNeverPressed = UINT64_MAX;

 private:
  void begin(const std::string& name) {
    end();
    running_ = name;
    mark_ = server_.round_trips_sent();
  }
  void end() {
    if (running_.empty()) return;
    std::uint64_t& most = most_[running_];
    most = std::max(most, server_.round_trips_sent() - mark_);
    running_.clear();
  }

  platform::HeadlessConsole& console_;
  const db::Server& server_;
  std::string running_;
  std::uint64_t mark_ = 0;
  std::map<std::string, std::uint64_t> most_;
};

}  // namespace shelltest
