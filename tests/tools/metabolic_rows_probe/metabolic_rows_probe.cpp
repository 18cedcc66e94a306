// "metabolic_rows_probe <samples> <rate> <mode> <folder>": <samples> holds five channels of
// little-endian 32-bit floats one after the other (O2 %, CO2 %, volume, heart rate, work
// rate), all of one length; they become the one recorded block of a document working in
// <folder>, shown whole. Prints the block's metabolic rows in the mode (1 breath by breath, 0
// mixing chamber) with the settings of a new analysis, each "raw" and its values; the same
// rows after the analysis's volume correction, each "row" and its values; and "ranges" with
// the rows' ranges and peaks as the analysis takes them.
#include "DataModuleTestPeer.h"
#include "CMetabolicColumns.h"
#include "CMetabolicRowRanges.h"
#include "CMetabolicSetupRecord.h"
#include "DataFileDocument.h"
#include "RecordedBlocks.h"

#include <wx/app.h>
#include <wx/ffile.h>
#include <wx/init.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr size_t NUM_CHANNELS = 5;

class ProbeApp : public wxAppConsole
{
public:
    int OnRun() override { return 0; }
};

bool ReadSamples(const wxString& path, std::vector<float>& samples)
{
    wxFFile file(path, "rb");
    if (!file.IsOpened())
        return false;
    const wxFileOffset size = file.Length();
    if (size <= 0 || size % wxFileOffset(NUM_CHANNELS * sizeof(float)) != 0)
        return false;
    samples.resize(size_t(size) / sizeof(float));
    return file.Read(samples.data(), size_t(size)) == size_t(size);
}

void LoadBlock(CDataModule& module, const std::vector<float>& samples, double rate)
{
    const int64_t points = int64_t(samples.size() / NUM_CHANNELS);
    CAcquisitionSettings settings = module.GetAcquisitionSettings();
    zvotest::RecordedSettings(settings, rate, points, NUM_CHANNELS);
    auto block = std::make_unique<COnlineBlock>();
    block->m_block_number = 0;
    block->m_acq_settings = settings;
    block->SetupDataChannels();
    for (size_t c = 0; c < NUM_CHANNELS; ++c)
        for (int64_t i = 0; i < points; ++i)
            block->m_analog_channels[c].AppendToOfflineDisplayData(samples[c * size_t(points) + size_t(i)]);
    CDataModuleTestPeer::m_block_list(module).push_back(std::move(block));
    module.SetAcquisitionSettings(settings, false);
    module.UpdateBlockList();
    double start = 0;
    double time = double(points) / rate;
    module.GetDataToDisplay(start, time);
}

void PrintRows(const char* tag, const std::vector<std::vector<double>>& rows)
{
    for (const std::vector<double>& row : rows) {
        std::printf("%s", tag);
        for (double v : row)
            std::printf(" %.17g", v);
        std::printf("\n");
    }
}

int Probe(const wxString& path, double rate, int mode, const wxString& folder)
{
    std::vector<float> samples;
    if (!ReadSamples(path, samples))
        return 1;
    zvotest::TestDocument test(folder);
    CDataModule& module = test.Module();
    LoadBlock(module, samples, rate);
    // The record a new analysis stores at its first Calculate, with the channels in order.
    COfflineCalcData record;
    record.m_analysis_type = mode == 1 ? 3 : 4;
    CMetabolicSetup setup;
    CMetabolicSetupRecord::Load(record, setup);
    setup.m_o2 = 0;
    setup.m_co2 = 1;
    setup.m_volume = 2;
    setup.m_heart_rate = 3;
    setup.m_energy = 4;
    CMetabolicSetupRecord::Save(setup, record);
    std::vector<std::vector<double>> rows;
    std::vector<wxString> texts;
    wxDateTime start;
    const int result = module.CalculateMetabolicOutput(record, rows, texts, start, mode, nullptr);
    if (result != 0)
        return 1;
    PrintRows("raw", rows);
    CMetabolicColumns::ApplyVolumeFactor(rows, mode, CMetabolicColumns::DEFAULT_VOLUME_FACTOR);
    PrintRows("row", rows);
    const CMetabolicRowRanges r = CMetabolicRowRanges::Scan(rows, CMetabolicColumns::ForMode(mode));
    std::printf("ranges %.17g %.17g %.17g %.17g %.17g %.17g %.17g %.17g %.17g %.17g %d %d %d %d %d %d %d\n", r.max_vo2,
                r.min_vo2, r.max_vco2, r.min_vco2, r.max_ve, r.min_ve, r.max_watts, r.min_watts, r.max_ree, r.min_ree,
                r.min_hr, r.peak_hr, r.peak_hr_row, r.max_fat_pct, r.max_carb_pct, r.exercise_rows,
                r.has_watts ? 1 : 0);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: metabolic_rows_probe <samples> <rate> <mode> <folder>\n");
        return 2;
    }
    wxInitializer initializer;
    ProbeApp app;
    wxAppConsole::SetInstance(&app);
    const int code =
        Probe(wxString::FromUTF8(argv[1]), std::atof(argv[2]), std::atoi(argv[3]), wxString::FromUTF8(argv[4]));
    wxAppConsole::SetInstance(nullptr);
    return code;
}
