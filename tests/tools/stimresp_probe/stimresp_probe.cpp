// "stimresp_probe write <folder>": a stimulus-response template with two stimuli and two
// responses saved as <folder>/template.zvosrt; prints the path.
// "stimresp_probe read <file> <folder>": loads the template and prints "result <code>",
// "marker <channel>|<threshold>|<offset>", one line per stimulus
// ("stimulus <channel>|<name>|<mask>") and per response
// ("response <channel>|<kind>|<threshold>|<start>|<stop>|<name>"), numbers as "%.17g".
#include "../ProbeMain.h"
#include "CStimRespMeasurementSettings.h"

#include <wx/wfstream.h>

#include <cstdio>

namespace {

// Returns 1 when the template cannot be opened, written or closed; the path is printed on success
// alone.
int WriteTemplates(const wxString& folder)
{
    CStimRespMeasurementSettings settings;
    settings.m_marker_channel = 66;
    settings.m_marker_threshold = 0.25;
    settings.m_max_offset = 0.05;
    settings.m_stimuli.resize(2);
    // The name is spelled as UTF-8 bytes and decoded explicitly, so the result depends on neither
    // the source encoding nor the locale.
    settings.m_stimuli[0].m_name = wxString::FromUTF8("T\xc3\xb6n hoch");
    settings.m_stimuli[0].m_mark_mask = wxT("Tone*");
    settings.m_stimuli[0].m_correct_response_channel = 130;
    settings.m_stimuli[1].m_name = wxT("");
    // Only the first response is filled in; the second keeps the values resize gave it, and they
    // are saved as well.
    settings.m_responses.resize(2);
    settings.m_responses[0].m_name = wxT("Latency");
    settings.m_responses[0].m_channel = 2;
    settings.m_responses[0].m_measurement = 5;
    settings.m_responses[0].m_threshold = -0.001;
    settings.m_responses[0].m_start_time = 0.1;
    settings.m_responses[0].m_stop_time = 2;
    const wxString path = folder + "/template.zvosrt";
    wxFFileOutputStream file(path, wxT("wb"));
    // The order matters: writing needs an open file, and Close comes last because buffered data
    // can still fail to reach the disk there.
    if (!file.IsOk() || settings.WriteFile(file) != 0 || !file.Close())
        return 1;
    probe::PrintLine(path);
    return 0;
}

int ReadTemplates(const wxString& path, const wxString&)
{
    CStimRespMeasurementSettings settings;
    wxFFileInputStream file(path, wxT("rb"));
    if (!file.IsOk())
        return 1;
    // A load error shows up as this printed code, not in the return value; the lines below still
    // print what settings then holds.
    std::printf("result %d\n", settings.LoadFile(file));
    // Seventeen significant digits tell any two doubles apart: 0.25 prints as 0.25, but 0.05 as
    // 0.050000000000000003.
    std::printf("marker %d|%.17g|%.17g\n", static_cast<int>(settings.m_marker_channel), settings.m_marker_threshold,
                settings.m_max_offset);
    for (const CStimParameters& s : settings.m_stimuli)
        probe::PrintLine(wxString::Format(wxT("stimulus %d|%s|%s"), static_cast<int>(s.m_correct_response_channel), s.m_name,
                               s.m_mark_mask));
    for (const CStimRespMeasurement& r : settings.m_responses) {
        // The format ends in a bar without a line feed, so the name printed next completes the
        // row.
        std::printf("response %d|%d|%.17g|%.17g|%.17g|", static_cast<int>(r.m_channel),
                    static_cast<int>(r.m_measurement), r.m_threshold, r.m_start_time, r.m_stop_time);
        probe::PrintLine(r.m_name);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return probe::Run(argc, argv, "stimresp_probe", WriteTemplates, ReadTemplates);
}
