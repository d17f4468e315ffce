/*
 * Turns elapsed virtual seconds into the date and time counted from kHeadlessStartTime, converting
 * whole days to a Gregorian date.
 */
#include "platform/headless/virtual_calendar.h"

#include "platform/headless/headless_backend.h"

namespace zefr::headless {
namespace {

// Civil date of `days` since 1970-01-01 (Howard Hinnant's days-to-civil algorithm).
void civil_from_days(int64_t days, int& year, int& month, int& day) {
  // The shift moves the day count's origin to 0000-03-01, so each computed year ends with February
  // and its leap day. 146097 is the number of days in 400 Gregorian years.
  days += 719468;
  int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  int64_t doe = days - era * 146097;
  int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  int64_t mp = (5 * doy + 2) / 153;
  day = int(doy - (153 * mp + 2) / 5 + 1);
  month = int(mp < 10 ? mp + 3 : mp - 9);
  year = int(yoe + era * 400 + (month <= 2));
}

// 2000-01-01 counted in days since 1970-01-01.
constexpr int64_t kStartDays = 10957;

}  // namespace

LocalTime local_time_after(int64_t seconds) {
  if (seconds < 0) seconds = 0;
  const LocalTime& start = kHeadlessStartTime;
  // The start's time of day is added in seconds before splitting, so one division yields both the
  // day and the clock time.
  int64_t total = seconds + start.hour * 3600 + start.minute * 60 + start.second;
  int64_t days = kStartDays + total / 86400;
  int64_t in_day = total % 86400;
  LocalTime t{};
  civil_from_days(days, t.year, t.month, t.day);
  t.hour = int(in_day / 3600);
  t.minute = int(in_day / 60 % 60);
  t.second = int(in_day % 60);
  // For the start, 10957 + 4 = 10961 leaves remainder 6, which is Saturday when Sunday is 0.
  t.weekday = int((days + 4) % 7);  // 1970-01-01 was a Thursday
  return t;
}

}  // namespace zefr::headless
