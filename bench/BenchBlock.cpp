// Cost of a block's display extraction (a window of a million samples into eight display
// channels, at rate ratios 1 and 2.5) and of cropping and down-sampling a block of four
// channels, against copying the same files.
#include "CBlock.h"
#include "CChannelUnitsSettings.h"
#include "CDisplayChannel.h"
#include "PlurimondDefines.h"
#include "wxCLocaleTextOutputStream.h"
#include "../tests/support/ZvoTestDisplayWindow.h"

#include <benchmark/benchmark.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/wfstream.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

namespace {

constexpr int64_t WINDOW = 1000000;
constexpr int DISPLAY_CHANNELS = 8;
constexpr int64_t BLOCK_SAMPLES = 10000000;
constexpr int64_t TEXT_ROWS = 1000000;
constexpr int BLOCK_CHANNELS = 4;
constexpr double SPEED = 1000;

wxString FileIn(const wxString& folder, const wxString& name)
{
    return folder + wxFILE_SEP_PATH + name;
}

// A fresh folder in the temporary folder (in the page cache), removed with its files.
class BenchFolder
{
public:
    explicit BenchFolder(const wxString& name)
        : m_path(wxFileName::GetTempDir() + wxString::Format("/zvobench_%s_%d", name, static_cast<int>(getpid())))
    {
        wxFileName::Mkdir(m_path, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    }
    ~BenchFolder() { wxFileName::Rmdir(m_path, wxPATH_RMDIR_RECURSIVE); }
    wxString Sub(const wxString& name) const
    {
        const wxString path = FileIn(m_path, name);
        wxFileName::Mkdir(path, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        return path;
    }

private:
    wxString m_path;
};

void DisplayWindow(benchmark::State& state)
{
    // Display rate 1000: a block at 1000 samples per second gives ratio 1, one at 400 gives 2.5.
    const double speed = static_cast<double>(state.range(0));
    std::vector<std::deque<float>> stores(DISPLAY_CHANNELS);
    CBlock block(0);
    block.m_acq_settings.m_speed = speed;
    block.m_acq_settings.m_num_points = WINDOW;
    block.m_display_data.assign(CBlock::NUM_MAPPED_CHANNELS, nullptr);
    std::vector<CDisplayChannel> channels(DISPLAY_CHANNELS, CDisplayChannel(TestDisplayWindow()));
    for (int c = 0; c < DISPLAY_CHANNELS; ++c) {
        for (int64_t i = 0; i < WINDOW; ++i)
            stores[c].push_back(static_cast<float>((i * (c + 1)) % 977));
        block.m_display_data[c] = &stores[c];
        channels[c].m_mapped_index = c;
    }
    std::vector<CMark> marks;
    for (int64_t i = 0; i < WINDOW; i += 10000)
        block.AddMark(wxT("m"), static_cast<long>(i), -1);
    for (auto _ : state) {
        state.PauseTiming();
        for (CDisplayChannel& channel : channels)
            channel.ReserveDataSize(0, 1);
        marks.clear();
        state.ResumeTiming();
        double start = 0;
        double time = static_cast<double>(WINDOW) / speed;
        int64_t points = 0;
        block.GetDataToDisplay(start, time, 1000.0f, channels, marks, points);
        benchmark::DoNotOptimize(points);
    }
    state.SetItemsProcessed(state.iterations() * WINDOW * DISPLAY_CHANNELS);
}
BENCHMARK(DisplayWindow)->Arg(1000)->Arg(400)->Unit(benchmark::kMillisecond);

// The block to crop and down-sample: four channels of BLOCK_SAMPLES samples in buffer files
// (or TEXT_ROWS rows of the text data file), with a few hundred marks.
struct SourceBlock
{
    explicit SourceBlock(bool text) : root(text ? "text_block" : "buffer_block"), folder(root.Sub("blk")), block(0)
    {
        CAcquisitionSettings& s = block.m_acq_settings;
        s.m_speed = SPEED;
        s.m_num_points = text ? TEXT_ROWS : BLOCK_SAMPLES;
        CChannelUnitsSettings units;
        units.m_slope = 0.5;
        units.m_offset = 1;
        s.m_ain_calibration.assign(BLOCK_CHANNELS, units);
        s.m_ain_used.reset();
        for (int c = 0; c < BLOCK_CHANNELS; ++c)
            s.m_ain_used.set(static_cast<size_t>(c));
        block.m_block_folder = folder;
        block.SetupDataChannels();
        for (CDataChannel* channel : block.m_all_channels) {
            for (int64_t i = 0; i < s.m_num_points; ++i)
                channel->AppendToOfflineDisplayData(static_cast<double>(i % 4096));
        }
        for (int64_t i = 0; i < s.m_num_points; i += s.m_num_points / 300)
            block.AddMark(wxT("m"), static_cast<long>(i), -1);
        if (text) {
            wxFileOutputStream file(FileIn(folder, DATA_FILE));
            s.WriteAcquisitionHeader(file);
            std::string rows;
            for (int64_t i = 0; i < s.m_num_points; ++i) {
                for (int c = 0; c < BLOCK_CHANNELS; ++c)
                    rows += wxCLocaleTextOutputStream::FormatDouble(static_cast<double>(i % 4096)).ToStdString() + "\t";
                rows += "\n";
            }
            file.Write(rows.data(), rows.size());
        } else {
            for (CDataChannel* channel : block.m_all_channels)
                channel->SaveChannelData(folder, false);
        }
    }
    // Copies of the block's files in target.
    void CopyFiles(const wxString& target) const
    {
        namespace fs = std::filesystem;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder.ToStdString())) {
            if (entry.is_regular_file())
                fs::copy_file(entry.path(), fs::path(target.ToStdString()) / entry.path().filename(),
                              fs::copy_options::overwrite_existing);
        }
    }
    BenchFolder root;
    wxString folder;
    CBlock block;
};

SourceBlock& Source(bool text)
{
    static std::unique_ptr<SourceBlock> sources[2];
    std::unique_ptr<SourceBlock>& source = sources[text ? 1 : 0];
    if (!source)
        source = std::make_unique<SourceBlock>(text);
    return *source;
}

// Every timed run starts with the page cache written back, so that no run pays for the
// writes of the one before.
void WriteBack(benchmark::State& state)
{
    state.PauseTiming();
    sync();
    state.ResumeTiming();
}

void CopyBlockFiles(benchmark::State& state)
{
    SourceBlock& source = Source(state.range(0) != 0);
    const wxString target = source.root.Sub("copy");
    for (auto _ : state) {
        WriteBack(state);
        source.CopyFiles(target);
    }
}
BENCHMARK(CopyBlockFiles)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// Keeps nine tenths of the block: from a tenth of its time to its end.
void Crop(benchmark::State& state)
{
    SourceBlock& source = Source(state.range(0) != 0);
    const double t1 = static_cast<double>(source.block.m_acq_settings.m_num_points) / SPEED / 10;
    for (auto _ : state) {
        state.PauseTiming();
        auto work = std::make_unique<CBlock>(0);
        work->CopyBlockData(source.block);
        sync();
        state.ResumeTiming();
        benchmark::DoNotOptimize(work->CropData(nullptr, 2, t1, 0, "_c"));
        state.PauseTiming();
        work.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(Crop)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// To half the speed, in a copy of the block's folder.
void DownSample(benchmark::State& state)
{
    SourceBlock& source = Source(state.range(0) != 0);
    const wxString folder = source.root.Sub("down");
    for (auto _ : state) {
        state.PauseTiming();
        source.CopyFiles(folder);
        auto work = std::make_unique<CBlock>(0);
        work->CopyBlockData(source.block);
        work->m_block_folder = folder;
        sync();
        state.ResumeTiming();
        benchmark::DoNotOptimize(work->DownSample(static_cast<float>(SPEED / 2), nullptr));
        state.PauseTiming();
        work.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(DownSample)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

#include "WxBenchmarkMain.h"
#include "../tests/support/ZvoTestDisplayWindow.h"
