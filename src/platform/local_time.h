// A calendar date and time of day, as the kit reports the local time.
#pragma once

namespace zefr {

struct LocalTime {
  int year, month, day, hour, minute, second, weekday;  // month 1..12, weekday 0 = Sunday
};

}  // namespace zefr
