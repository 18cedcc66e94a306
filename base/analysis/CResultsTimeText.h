// The texts of the time column of the results table.
#pragma once

#include <wx/string.h>

#include <cstdint>

// The time t of a cycle, in seconds from the start of the analysed data, as the results
// table writes it:
// - mode 2 (elapsed): whole seconds as "mm:ss", from an hour on as "hh:mm:ss";
// - mode 1 (time of day): the start date-time plus t in local time, "%Y-%m-%d %H:%M:%S.%l";
//   without a valid start, or for a time that is not finite, the seconds form;
// - any other mode (0): t in the fixed-point format with the given decimals.
// Times too large for whole seconds, or not finite, are written in the seconds form.
class CResultsTimeText
{
public:
    static constexpr int SECONDS = 0;
    static constexpr int TIME_OF_DAY = 1;
    static constexpr int ELAPSED = 2;
    // The start date-time (milliseconds since the epoch) while it is unknown.
    static constexpr int64_t NO_START = INT64_MIN;

    static wxString Format(double t, int mode, int64_t start_date_time, int decimals);
    static wxString Elapsed(double t);
    static wxString TimeOfDay(double t, int64_t start_date_time);
    // A start that wxDateTime can hold: not NO_START and within some hundred thousand years.
    static bool IsValidStart(int64_t start_date_time);
};
