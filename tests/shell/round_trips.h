// The round trips of the keys that store a form: each case reads what its screen read before the
// key (not counted), then stores as the key does, and must store within its figure. A distant
// server makes the user wait one round trip time for each.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "db/server.h"

namespace shelltest {

struct RoundTripCase {
  std::string editor;
  std::string key;
  int figure;  // the most round trips the key may take
  // Runs before the case: the rows the screen starts from (statements separated by ";").
  std::string rows;
  // Reads what the screen shows before the key and returns the key's store, true when stored.
  std::function<std::function<bool()>(db::Server& console)> read;
};

// Runs each case on `console` after `reset` put its rows there.
inline void check_round_trips(const std::vector<RoundTripCase>& cases, db::Server& console,
                              const std::function<void(const std::string& rows)>& reset) {
  for (const RoundTripCase& c : cases) {
    SCOPED_TRACE(c.editor + ", " + c.key);
    reset(c.rows);
    const std::function<bool()> store = c.read(console);
    const auto before = console.round_trips_sent();
    EXPECT_TRUE(store());
    EXPECT_LE(static_cast<int>(console.round_trips_sent() - before), c.figure);
  }
}

}  // namespace shelltest
