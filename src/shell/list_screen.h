// The frame of every list screen that keeps its rows in a scratch table: the screen and the
// colours saved and restored around it, the table created before it runs and closed (its files
// erased) after it.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "platform/scratch/scratch_table.h"
#include "platform/widgets/browse.h"

namespace shell {

using ScratchTableMaker = std::function<platform::Result<std::unique_ptr<platform::ScratchTable>>()>;

// Sets `colors`, creates the table with `make` and runs `screen` on it. A table that cannot be
// created ends the program through SALIR after `open_failure` (Windows-1252); a table that
// cannot be closed is told over the caller's screen.
void run_list_screen(std::string_view colors, const ScratchTableMaker& make, std::string_view open_failure,
                     const std::function<void(platform::ScratchTable&)>& screen);

// The key loop of a list screen: moving keys go to the grid, Esc leaves, every other key to
// `handle`.
void run_list_keys(platform::Browse& grid, const std::function<void(int key)>& handle);

}  // namespace shell
