// Cost of the eye tracker's records: one hour of 60 Hz <REC ... /> records (216,000) parsed
// in socket-sized pieces, with and without the live log, against a plain scan of the same
// text for each record's "/>"; and the record's text form of that hour read back.
#include "CGazePointData.h"
#include "CProgressSink.h"

#include <benchmark/benchmark.h>
#include <wx/mstream.h>

#include <cwchar>
#include <fstream>
#include <locale>
#include <string>
#include <vector>

namespace {

constexpr int RECORDS = 60 * 60 * 60;
// What one read of the tracker's socket brings at most.
constexpr size_t PIECE = 1460;

// The hour's records in the tracker's attribute order, an image change every 600 records.
const std::wstring& HourText()
{
    static const std::wstring text = [] {
        std::wstring all;
        all.reserve(static_cast<size_t>(RECORDS) * 360);
        for (int i = 0; i < RECORDS; ++i) {
            const double t = (i + 1) / 60.0; // a sample at time 0 is none
            const double x = 0.5 + 0.3 * ((i % 97) / 97.0 - 0.5);
            const double y = 0.5 + 0.3 * ((i % 89) / 89.0 - 0.5);
            const wxString user = (i / 600) % 2 ? wxString("IMAGE:1920:1080:/stimuli/face_b.jpg")
                                                : wxString("IMAGE:1920:1080:/stimuli/scene_a.jpg");
            all += wxString::Format("<REC TIME=\"%.5f\" FPOGX=\"%.5f\" FPOGY=\"%.5f\" FPOGS=\"%.5f\" FPOGD=\"0.21000\" "
                                    "FPOGID=\"%d\" FPOGV=\"1\" BPOGX=\"%.5f\" BPOGY=\"%.5f\" BPOGV=\"1\" "
                                    "LPOGX=\"%.5f\" LPOGY=\"%.5f\" LPOGV=\"1\" BKID=\"0\" USER=\"%s\" "
                                    "LPD=\"24.81000\" LPS=\"0.91000\" LPV=\"1\" RPD=\"23.96000\" RPS=\"0.93000\" "
                                    "RPV=\"1\" />\r\n",
                                    t, x, y, t, i / 12, x, y, x, y, user)
                       .ToStdWstring();
        }
        return all;
    }();
    return text;
}

std::vector<wxString> Pieces()
{
    const std::wstring& text = HourText();
    std::vector<wxString> pieces;
    for (size_t at = 0; at < text.size(); at += PIECE)
        pieces.emplace_back(text.substr(at, PIECE));
    return pieces;
}

void ParseHour(benchmark::State& state, bool logged)
{
    const std::vector<wxString> pieces = Pieces();
    for (auto _ : state) {
        CGazePointData record;
        std::wofstream log;
        if (logged) {
            log.open("/dev/null");
            log.imbue(std::locale::classic());
        }
        for (const wxString& piece : pieces)
            record.ParseEyeTrackingString(piece, log);
        if (record.m_gaze_data.size() != static_cast<size_t>(RECORDS))
            state.SkipWithError("records lost");
        benchmark::DoNotOptimize(record.m_gaze_data.data());
    }
    // Bytes as the tracker sends them: one byte a character.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(HourText().size()));
    state.counters["records"] = RECORDS;
}

void BM_ParseHourWithoutLog(benchmark::State& state)
{
    ParseHour(state, false);
}
BENCHMARK(BM_ParseHourWithoutLog)->Unit(benchmark::kMillisecond);

void BM_ParseHourLogged(benchmark::State& state)
{
    ParseHour(state, true);
}
BENCHMARK(BM_ParseHourLogged)->Unit(benchmark::kMillisecond);

// The floor: the same pieces searched for "/>" and nothing else, with the library's search.
void BM_ScanHourForRecordEnds(benchmark::State& state)
{
    const std::vector<wxString> pieces = Pieces();
    for (auto _ : state) {
        size_t ends = 0;
        for (const wxString& piece : pieces) {
            const std::wstring& text = piece.ToStdWstring();
            for (size_t at = text.find(L"/>"); at != std::wstring::npos; at = text.find(L"/>", at + 2))
                ++ends;
        }
        benchmark::DoNotOptimize(ends);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(HourText().size()));
}
BENCHMARK(BM_ScanHourForRecordEnds)->Unit(benchmark::kMillisecond);

// The same scan looking at every character in turn.
void BM_ScanHourCharByChar(benchmark::State& state)
{
    const std::vector<wxString> pieces = Pieces();
    for (auto _ : state) {
        size_t ends = 0;
        for (const wxString& piece : pieces) {
            const wchar_t* text = piece.wc_str();
            const size_t length = piece.length();
            for (size_t at = 0; at + 1 < length; ++at)
                ends += text[at] == L'/' && text[at + 1] == L'>';
        }
        benchmark::DoNotOptimize(ends);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(HourText().size()));
}
BENCHMARK(BM_ScanHourCharByChar)->Unit(benchmark::kMillisecond);

// The hour's record in its text form, read back with a progress sink that takes every report.
class CountingSink : public CProgressSink
{
public:
    void Start(const wxString&, int) override {}
    void Step(int) override { ++steps; }
    void Message(const wxString&) override {}
    bool Cancelled() const override { return false; }
    int steps = 0;
};

void BM_ReadFileHour(benchmark::State& state)
{
    CGazePointData hour;
    std::wofstream closed;
    for (const wxString& piece : Pieces())
        hour.ParseEyeTrackingString(piece, closed);
    wxMemoryOutputStream out;
    hour.WriteFile(out);
    std::vector<char> bytes(out.GetLength());
    out.CopyTo(bytes.data(), bytes.size());
    for (auto _ : state) {
        CGazePointData record;
        wxMemoryInputStream in(bytes.data(), bytes.size());
        CountingSink sink;
        record.ReadFile(in, &sink);
        if (record.m_gaze_data.size() != static_cast<size_t>(RECORDS))
            state.SkipWithError(("samples lost: " + std::to_string(record.m_gaze_data.size())).c_str());
        benchmark::DoNotOptimize(record.m_gaze_data.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_ReadFileHour)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
