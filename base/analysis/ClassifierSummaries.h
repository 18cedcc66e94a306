// The two summary records that end a detector's list of classifier records.
#pragma once

#include <vector>

// Takes the summaries (the minimum record, then the maximum record) off the end of a list
// that an earlier call left them on, so that the next call continues them; false, with
// nothing changed, when the list holds fewer than two records.
template <typename Record> bool TakeClassifierSummaries(std::vector<Record>& records, Record& minimum, Record& maximum)
{
    if (records.size() < 2)
        return false;
    maximum = records.back();
    records.pop_back();
    minimum = records.back();
    records.pop_back();
    return true;
}
