// Cost of the channel buffer files: writing and reading a file of ten million values, and
// recording samples with the file write on the recording worker's path.
#include "CChannelUnitsSettings.h"
#include "CDataChannel.h"

#include <benchmark/benchmark.h>
#include <wx/filename.h>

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

} // namespace

#include "WxBenchmarkMain.h"
