// The recording the file benchmarks work on: one hour of 16 channels at 1000 samples per
// second (57.6 million samples, 576 MB of channel files; another length through
// ZVO_BENCH_MINUTES), written as a recording leaves its block folder, and a user interface
// that shows nothing.
#pragma once

#include "CBufferFileStream.h"
#include "CDataChannel.h"
#include "CDocumentUi.h"

#include <benchmark/benchmark.h>
#include <wx/arrstr.h>
#include <wx/filename.h>
#include <wx/wfstream.h>
#include <zlib.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace benchhour {

constexpr int CHANNELS = 16;
constexpr double SPEED = 1000;
// The recording's minutes: 60, or ZVO_BENCH_MINUTES (1 to 1440), to see how a measure grows
// with the length of a recording.
inline int64_t RecordingMinutes()
{
    const char* text = std::getenv("ZVO_BENCH_MINUTES");
    const long minutes = text ? std::strtol(text, nullptr, 10) : 60;
    return minutes >= 1 && minutes <= 1440 ? minutes : 60;
}
inline const int64_t SAMPLES = RecordingMinutes() * 60 * 1000;
// The bytes of the block's channel files.
inline const double CHANNEL_BYTES = static_cast<double>(CHANNELS) * (static_cast<double>(SAMPLES) * 10.0 + 128);

// Answers every question with `answer` and shows nothing.
class QuietUi : public CDocumentUi
{
public:
    explicit QuietUi(int answer = 0) : m_answer(answer) {}
    int MessageBox(const wxString&, const wxString&, long) override { return m_answer; }
    void BeginBusyCursor() override {}
    void EndBusyCursor() override {}
    void LogMessage(const wxString&) override {}

private:
    int m_answer;
};

// Raw counts of a 16-bit unit: a slow wave with noise, different on every channel.
inline void WriteChannelFile(const wxString& path, int channel)
{
    wxFileOutputStream file(path);
    CBufferFileStream out(file);
    out.WriteHeader(1);
    std::mt19937 noise(static_cast<unsigned>(channel + 1));
    std::normal_distribution<double> gauss(0.0, 40.0);
    const double step = 2 * M_PI * (0.8 + 0.1 * channel) / SPEED;
    for (int64_t i = 0; i < SAMPLES; ++i)
        out.WriteDouble(std::round(8000 * std::sin(step * static_cast<double>(i)) + gauss(noise)));
}

// The hour's channel files CH000.dat to CH015.dat in block_folder (made when missing).
inline void WriteBlockFolder(const wxString& block_folder)
{
    wxFileName::Mkdir(block_folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    for (int c = 0; c < CHANNELS; ++c)
        WriteChannelFile(CDataChannel::GetBufferFileName(block_folder, c), c);
}

// zlib's raw deflate at the default level over each of files on one thread, read in steps
// of 64 KiB: the measure the archive writers are held against. Returns the deflated bytes.
inline size_t ZlibDeflateFiles(const wxArrayString& files)
{
    std::vector<unsigned char> in(1 << 16);
    std::vector<unsigned char> out(1 << 17);
    size_t deflated = 0;
    for (const wxString& path : files) {
        wxFFileInputStream file(path, "rb");
        z_stream z{};
        deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
        int flush = Z_NO_FLUSH;
        do {
            file.Read(in.data(), in.size());
            z.next_in = in.data();
            z.avail_in = static_cast<uInt>(file.LastRead());
            flush = file.Eof() || file.LastRead() == 0 ? Z_FINISH : Z_NO_FLUSH;
            do {
                z.next_out = out.data();
                z.avail_out = static_cast<uInt>(out.size());
                deflate(&z, flush);
                deflated += out.size() - z.avail_out;
            } while (z.avail_out == 0);
        } while (flush != Z_FINISH);
        deflateEnd(&z);
    }
    return deflated;
}

// The console report, keeping the real seconds per iteration of every benchmark by its
// name, for the ratios a program prints at its end.
class RealSecondsReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            m_seconds[run.benchmark_name()] = run.GetAdjustedRealTime() / 1e3;
        ConsoleReporter::ReportRuns(runs);
    }
    // 0 when the benchmark whose name begins with prefix did not run.
    double Seconds(const std::string& prefix) const
    {
        for (const auto& [name, seconds] : m_seconds)
            if (name.rfind(prefix, 0) == 0)
                return seconds;
        return 0;
    }

private:
    std::map<std::string, double> m_seconds;
};

} // namespace benchhour
