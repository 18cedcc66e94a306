// EDF+ files written by EDFlib's own writer, for the import tests.
#pragma once

#include <edflib.h>

#include <wx/string.h>

#include <cstdint>
#include <string>
#include <vector>

namespace zvotest {

struct EDFSignalFixture
{
    std::string label;
    std::string dimension;
    int rate; // samples per 1 s record
};

// Sample i of signal s: steps of 0.5 physical units, within one step of the 0.01-unit digital
// resolution of the fixture (the writer truncates).
inline double EDFFixtureValue(size_t s, int64_t i)
{
    return static_cast<double>(s) * 50.0 + static_cast<double>(i % 97) * 0.5 - 20.0;
}

// One annotation: onset in units of 100 microseconds from the start (as the writer takes
// it), and its text.
struct EDFAnnotationFixture
{
    long long onset;
    std::string text;
};

// Writes `seconds` records of the signals, starting 2021-06-30 08:15:07, with the
// annotations; true when EDFlib accepted every step.
inline bool WriteEDFFixture(const wxString& path, const std::vector<EDFSignalFixture>& signals, int seconds,
                            const std::vector<EDFAnnotationFixture>& annotations = {})
{
    const int handle =
        edfopen_file_writeonly(path.utf8_str().data(), EDFLIB_FILETYPE_EDFPLUS, static_cast<int>(signals.size()));
    if (handle < 0)
        return false;
    bool ok = true;
    for (size_t s = 0; s < signals.size(); ++s) {
        const int k = static_cast<int>(s);
        ok = ok && edf_set_samplefrequency(handle, k, signals[s].rate) == 0;
        ok = ok && edf_set_physical_maximum(handle, k, 327.67) == 0;
        ok = ok && edf_set_physical_minimum(handle, k, -327.68) == 0;
        ok = ok && edf_set_digital_maximum(handle, k, 32767) == 0;
        ok = ok && edf_set_digital_minimum(handle, k, -32768) == 0;
        ok = ok && edf_set_label(handle, k, signals[s].label.c_str()) == 0;
        ok = ok && edf_set_physical_dimension(handle, k, signals[s].dimension.c_str()) == 0;
    }
    ok = ok && edf_set_startdatetime(handle, 2021, 6, 30, 8, 15, 7) == 0;
    for (const EDFAnnotationFixture& annotation : annotations)
        ok = ok && edfwrite_annotation_utf8(handle, annotation.onset, -1, annotation.text.c_str()) == 0;
    for (int second = 0; second < seconds && ok; ++second) {
        for (size_t s = 0; s < signals.size() && ok; ++s) {
            std::vector<double> record(static_cast<size_t>(signals[s].rate));
            for (size_t j = 0; j < record.size(); ++j)
                record[j] = EDFFixtureValue(s, static_cast<int64_t>(second) * signals[s].rate + static_cast<int64_t>(j));
            ok = edfwrite_physical_samples(handle, record.data()) == 0;
        }
    }
    return edfclose_file(handle) == 0 && ok;
}

} // namespace zvotest
