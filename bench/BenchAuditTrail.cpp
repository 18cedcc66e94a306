// Reading back a long audit trail (one line per mark: 100,000 lines) against a plain loop
// that reads the same file with the toolkit's text file and splits each line at 0x1D.
#include "CAuditData.h"

#include <benchmark/benchmark.h>
#include <wx/convauto.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/textfile.h>

#include <cstdio>
#include <string>

#include <unistd.h>

namespace {

constexpr int AUDIT_LINES = 100000;

// An audit file of AUDIT_LINES mark lines in the temporary folder, removed at the end.
class BenchAuditFile
{
public:
    BenchAuditFile()
        : m_path(wxFileName::GetTempDir() + wxString::Format("/zvobench_audit_%d.txt", static_cast<int>(getpid())))
    {
        std::string bytes;
        for (int i = 0; i < AUDIT_LINES; ++i) {
            // A mark every second from ten in the morning: a new time text on every line.
            const int second = 36000 + i % 50000;
            char time[32];
            std::snprintf(time, sizeof(time), "Mon Mar  4 %02d:%02d:%02d 2024", second / 3600, second / 60 % 60,
                          second % 60);
            bytes += std::string("Ada Lab\x1D") + time + "\x1DMark\x1D";
            bytes += "Added Mark: stimulus " + std::to_string(i) + " \xc3\xa9\n";
        }
        wxFFile file(m_path, "wb");
        file.Write(bytes.data(), bytes.size());
    }
    ~BenchAuditFile() { wxRemoveFile(m_path); }
    const wxString& Path() const { return m_path; }

private:
    wxString m_path;
};

void ReadAuditDataFile(benchmark::State& state)
{
    const BenchAuditFile file;
    CAuditData trail;
    for (auto _ : state) {
        trail.ReadAuditDataFile(file.Path());
        benchmark::DoNotOptimize(trail.m_items.data());
    }
    state.counters["entries"] = static_cast<double>(trail.m_items.size());
}
BENCHMARK(ReadAuditDataFile)->Unit(benchmark::kMillisecond);

void PlainTextFileSplit(benchmark::State& state)
{
    const BenchAuditFile file;
    size_t fields = 0;
    for (auto _ : state) {
        wxTextFile text;
        text.Open(file.Path(), wxConvAuto());
        fields = 0;
        for (size_t i = 0; i < text.GetLineCount(); ++i) {
            const wxArrayString parts = wxSplit(text[i], wxChar(0x1D), '\0');
            fields += parts.size();
        }
        benchmark::DoNotOptimize(fields);
    }
    state.counters["fields"] = static_cast<double>(fields);
}
BENCHMARK(PlainTextFileSplit)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
