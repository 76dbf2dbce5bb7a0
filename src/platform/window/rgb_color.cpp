#include "platform/window/rgb_color.h"

#include <array>
#include <limits>

namespace platform {
namespace {

// The console's colours in the order of their numbers (0 black, 1 blue, 2 green, 3 cyan, 4 red,
// 5 magenta, 6 brown, 7 white; 8..15 their bright forms), as a VGA text screen shows them.
constexpr std::array<Rgb, 16> kPalette = {{{0, 0, 0},       {0, 0, 170},     {0, 170, 0},     {0, 170, 170},
                                           {170, 0, 0},     {170, 0, 170},   {170, 85, 0},    {170, 170, 170},
                                           {85, 85, 85},    {85, 85, 255},   {85, 255, 85},   {85, 255, 255},
                                           {255, 85, 85},   {255, 85, 255},  {255, 255, 85},  {255, 255, 255}}};

int distance(const Rgb& a, const Rgb& b) {
  const int r = a.red - b.red, g = a.green - b.green, bl = a.blue - b.blue;
  return r * r + g * g + bl * bl;
}

}  // namespace

int nearest_console_color(const Rgb& rgb) {
  int best = 0;
  int best_distance = std::numeric_limits<int>::max();
  for (int i = 0; i < static_cast<int>(kPalette.size()); ++i) {
    const int d = distance(rgb, kPalette[static_cast<std::size_t>(i)]);
    if (d < best_distance) {
      best = i;
      best_distance = d;
    }
  }
  return best;
}

}  // namespace platform
