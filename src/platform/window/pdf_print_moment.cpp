/*
 * Splits the clock's seconds of the day into hours, minutes and seconds beside today's date.
 */
#include "platform/window/pdf_print_moment.h"

#include "platform/base/clock.h"

namespace platform {

pdf::Moment program_moment() {
  auto& now = clock();
  const Date today = now.today();
  const int seconds = static_cast<int>(now.seconds());
  return {today.year(), today.month(), today.day(), seconds / 3600, seconds / 60 % 60, seconds % 60};
}

}  // namespace platform
