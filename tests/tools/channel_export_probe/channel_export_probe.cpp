// Probe of the analysis modules' exports: one command per line on standard input, each writing its
// file into the folder it names (a path without blanks) from one block of one channel, and
// answering the export's code on one line. A series is a count and that many numbers.
//   rr folder type level1 level2 rate V
//       folder/rr.csv: the RR intervals of V (type 0 heart rate, 1 cycles between the levels)
//   stim folder rate marker_threshold max_offset_ms threshold start stop M V
//       folder/run_Tone.csv: stimulus "Tone" (marks "Tone*") with the responses k0 .. k7 of
//       kinds 0 to 7 over start .. stop seconds, the threshold for kinds 5 and 6, V itself
//       as the marker channel when max_offset_ms is above 0; the marks at M, the first one
//       holding a comma, quote marks and a line break, and a picture mark "Tone picture"
//       at sample 1 that never counts
//   seg folder rate start duration M V
//       folder/seg.csv: the segments at the marks "S" at M, the file replaced
#include "MemoryRecording.h"

#include "CZvoQuestionHook.h"

#include "../ProbeText.h"

#include <wx/init.h>

#include <string>
#include <vector>

namespace {

using probe::Line;
using probe::Out;

const char* const FIRST_TONE = "Tone 1, \"loud\"\nleft ear";

std::vector<zvotest::Mark> Marks(const std::vector<double>& at, const char* first, const char* others)
{
    std::vector<zvotest::Mark> marks;
    for (size_t k = 0; k < at.size(); ++k)
        marks.push_back({static_cast<long>(at[k]), k == 0 ? first : others});
    return marks;
}

int ExportRR(Line& in)
{
    wxString folder = wxString::FromUTF8(in.Word());
    const int type = in.Int();
    const double level1 = in.Number();
    const double level2 = in.Number();
    zvotest::Recording recording(in.Number());
    recording.Add(in.Counted());
    wxString path = folder + wxT("/rr.csv");
    return recording.module.ExportRRIntervals(level1, level2, 0, path, type);
}

int ExportStim(Line& in)
{
    const wxString folder = wxString::FromUTF8(in.Word());
    zvotest::Recording recording(in.Number());
    CStimRespMeasurementSettings settings;
    settings.m_marker_threshold = in.Number();
    settings.m_max_offset = in.Number();
    settings.m_marker_channel = settings.m_max_offset > 0 ? 0 : -1;
    const double threshold = in.Number();
    const double start = in.Number();
    const double stop = in.Number();
    settings.m_stimuli.resize(1);
    settings.m_stimuli[0].m_name = wxT("Tone");
    settings.m_stimuli[0].m_mark_mask = wxT("Tone*");
    settings.m_stimuli[0].m_correct_response_channel = 0;
    for (int kind = 0; kind < 8; ++kind) {
        CStimRespMeasurement response;
        response.m_name = wxString::Format(wxT("k%d"), kind);
        response.m_measurement = kind;
        response.m_threshold = threshold;
        response.m_start_time = start;
        response.m_stop_time = stop;
        settings.m_responses.push_back(response);
    }
    const std::vector<double> at = in.Counted();
    std::vector<zvotest::Mark> marks = Marks(at, FIRST_TONE, "Tone");
    marks.push_back({1, "Tone picture", MARK_IMAGE});
    recording.Add(in.Counted(), marks);
    return recording.module.ExportStimResponseData(folder, wxT("run"), settings);
}

int ExportSegments(Line& in)
{
    wxString folder = wxString::FromUTF8(in.Word());
    zvotest::Recording recording(in.Number());
    CSegmentExportData settings;
    settings.m_start_mark = wxT("S");
    settings.m_start = in.Number();
    settings.m_duration = in.Number();
    const std::vector<double> at = in.Counted();
    recording.Add(in.Counted(), Marks(at, "S", "S"));
    wxString path = folder + wxT("/seg.csv");
    CZvoQuestionHook::Set([](const wxString&, const wxString&, bool) { return CZvoQuestionHook::Reply::No; });
    const int code = recording.module.ExportEEGSegments(path, settings);
    CZvoQuestionHook::Set(nullptr);
    return code;
}

void ExportCommand(const std::string& text)
{
    Line in(text);
    const std::string what = in.Word();
    Out out;
    if (what == "rr")
        out << ExportRR(in);
    else if (what == "stim")
        out << ExportStim(in);
    else if (what == "seg")
        out << ExportSegments(in);
    else
        out << -1;
}

} // namespace

int main()
{
    wxInitializer initializer;
    return probe::ServeLines(ExportCommand);
}
