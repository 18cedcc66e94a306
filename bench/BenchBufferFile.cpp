// Cost of the channel buffer files: writing and reading a file of ten million values, and
// recording samples with the file write on the recording worker's path.
#include "CChannelUnitsSettings.h"
#include "CDataChannel.h"
#include "CIeeeExtended.h"
#include "CIeeeExtendedRun.h"

#include <benchmark/benchmark.h>
#include <wx/filename.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include <unistd.h>

namespace {

constexpr int VALUES = 10000000;
constexpr int RING = 100000;
constexpr int BATCH = 1 << 20;
constexpr int DEVICE_BUFFER = 1000;

// A fresh folder in the temporary folder (in the page cache), removed with its files.
class BenchFolder
{
public:
    BenchFolder() : m_path(wxFileName::GetTempDir() + wxString::Format("/zvobench_%d", static_cast<int>(getpid())))
    {
        wxFileName::Mkdir(m_path, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    }
    ~BenchFolder() { wxFileName::Rmdir(m_path, wxPATH_RMDIR_RECURSIVE); }
    const wxString& Path() const { return m_path; }

private:
    wxString m_path;
};

CDataChannel LongChannel()
{
    CDataChannel channel(3);
    CChannelUnitsSettings units;
    units.m_slope = 0.5;
    units.m_offset = 1;
    channel.SetCalibrationFunction(units, 3);
    for (int i = 0; i < VALUES; ++i)
        channel.AppendToOfflineDisplayData(static_cast<double>(i % 65536));
    return channel;
}

void WriteWholeFile(benchmark::State& state)
{
    const BenchFolder folder;
    CDataChannel channel = LongChannel();
    for (auto _ : state)
        benchmark::DoNotOptimize(channel.SaveChannelData(folder.Path(), false));
    state.SetBytesProcessed(state.iterations() * (128 + 10LL * VALUES));
}
BENCHMARK(WriteWholeFile)->Unit(benchmark::kMillisecond);

void ReadWholeFile(benchmark::State& state)
{
    const BenchFolder folder;
    LongChannel().SaveChannelData(folder.Path(), false);
    for (auto _ : state) {
        CDataChannel channel(3);
        int64_t count = 0;
        benchmark::DoNotOptimize(channel.ReadChannelDataFromFolder(folder.Path(), count, nullptr));
        state.PauseTiming();
        channel = CDataChannel(3);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * (128 + 10LL * VALUES));
}
BENCHMARK(ReadWholeFile)->Unit(benchmark::kMillisecond);

// The worker's saving path, with a flush at the end of every device buffer of 1000 frames.
void RecordWithFileWrite(benchmark::State& state)
{
    const BenchFolder folder;
    CDataChannel channel(4);
    for (auto _ : state) {
        state.PauseTiming();
        channel.ClearChannelData();
        channel.SetOnlineBufferFilename(folder.Path());
        channel.CreateOnlineCircularBuffer(RING, 1);
        state.ResumeTiming();
        float raw = 0;
        int pos = 0;
        for (int i = 0; i < BATCH; ++i) {
            benchmark::DoNotOptimize(channel.WriteAndSaveDataToOnlineBuffer(raw, pos));
            raw += 1;
            if (++pos == RING)
                pos = 0;
            if (i % DEVICE_BUFFER == DEVICE_BUFFER - 1)
                channel.FlushBufferFile();
        }
        state.PauseTiming();
        channel.DeleteOnlineCircularBuffer();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * BATCH);
}
BENCHMARK(RecordWithFileWrite)->Unit(benchmark::kMillisecond);

// The stored values of a signal around zero (signs and zeros in no order) as an open
// decodes them, against copying the same bytes: the anchor of the same run.
std::vector<unsigned char> NoisyStoredValues()
{
    std::vector<unsigned char> bytes(static_cast<size_t>(VALUES) * CIeeeExtended::BYTES);
    std::mt19937 random(1);
    std::normal_distribution<double> noise(0, 30);
    for (size_t v = 0; v < static_cast<size_t>(VALUES); ++v)
        CIeeeExtended::Encode(std::round(noise(random)), &bytes[v * CIeeeExtended::BYTES]);
    return bytes;
}

void DecodeNoisyValues(benchmark::State& state)
{
    const std::vector<unsigned char> bytes = NoisyStoredValues();
    std::vector<float> samples(static_cast<size_t>(VALUES));
    for (auto _ : state) {
        for (size_t v = 0; v < samples.size(); ++v)
            samples[v] = static_cast<float>(CIeeeExtended::Decode(&bytes[v * CIeeeExtended::BYTES]) * 0.5 + 1.0);
        benchmark::DoNotOptimize(samples.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(DecodeNoisyValues)->Unit(benchmark::kMillisecond);

// The same values as an open decodes them now, a run at a time.
void DecodeNoisyValuesInRuns(benchmark::State& state)
{
    const std::vector<unsigned char> bytes = NoisyStoredValues();
    std::vector<float> samples(static_cast<size_t>(VALUES));
    for (auto _ : state) {
        CIeeeExtendedRun::DecodeScaled(bytes.data(), samples.size(), 0.5, 1.0, samples.data());
        benchmark::DoNotOptimize(samples.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(DecodeNoisyValuesInRuns)->Unit(benchmark::kMillisecond);

void CopyNoisyValuesAnchor(benchmark::State& state)
{
    const std::vector<unsigned char> bytes = NoisyStoredValues();
    std::vector<unsigned char> copy(bytes.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), bytes.data(), bytes.size());
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(CopyNoisyValuesAnchor)->Unit(benchmark::kMillisecond);

} // namespace

#include "WxBenchmarkMain.h"
