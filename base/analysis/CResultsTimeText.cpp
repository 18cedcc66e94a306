// Time texts: truncating arithmetic on whole seconds and milliseconds, dates in local time.
#include "CResultsTimeText.h"

#include "CFixedPointText.h"

#include <wx/datetime.h>

#include <cmath>

namespace {

// About 300,000 years in either direction: far beyond any recording, within what the date
// arithmetic and the whole-second counters hold.
constexpr double LARGEST_TIME_SECONDS = 1e13;
// Equal to the limit for t, 1e13 seconds, in milliseconds. A start plus a time therefore stays
// below about 2e16, far inside 64 bits.
constexpr int64_t LARGEST_START_MS = int64_t(1e16);

bool TimeFitsWholeSeconds(double t)
{
    // Converting a double outside the range of int64_t is undefined, so both integer forms depend
    // on this test.
    return std::isfinite(t) && std::fabs(t) < LARGEST_TIME_SECONDS;
}

} // namespace

wxString CResultsTimeText::Format(double t, int mode, int64_t start_date_time, int decimals)
{
    // A mode whose conditions fail drops through to the fixed-point form at the end.
    if (mode == ELAPSED && TimeFitsWholeSeconds(t))
        return Elapsed(t);
    if (mode == TIME_OF_DAY && TimeFitsWholeSeconds(t) && IsValidStart(start_date_time))
        return TimeOfDay(t, start_date_time);
    return CFixedPointText::Format(t, decimals);
}

wxString CResultsTimeText::Elapsed(double t)
{
    // Fractions are cut, not rounded: 59.9 seconds gives "00:59".
    const int64_t s = int64_t(std::trunc(t));
    const int64_t m = s / 60;
    const int64_t sec = s - 60 * m;
    if (m > -60 && m < 60)
        return wxString::Format(wxT("%02lld:%02lld"), static_cast<long long>(m), static_cast<long long>(sec));
    // For 3725 seconds m is 62 and sec is 5, which gives "01:02:05".
    return wxString::Format(wxT("%02lld:%02lld:%02lld"), static_cast<long long>(m / 60), static_cast<long long>(m % 60),
                            static_cast<long long>(sec));
}

wxString CResultsTimeText::TimeOfDay(double t, int64_t start_date_time)
{
    const double whole = std::trunc(t);
    // The fraction is cut to whole milliseconds: 12.3456 seconds gives 12000 + 345 = 12345.
    const int64_t ms = int64_t(whole) * 1000 + int64_t(std::trunc(t * 1000.0 - whole * 1000.0));
    wxDateTime when(wxLongLong(start_date_time + ms));
    return when.Format(wxT("%Y-%m-%d %H:%M:%S.%l"), wxDateTime::Local);
}

bool CResultsTimeText::IsValidStart(int64_t start_date_time)
{
    return start_date_time != NO_START && start_date_time > -LARGEST_START_MS && start_date_time < LARGEST_START_MS;
}
