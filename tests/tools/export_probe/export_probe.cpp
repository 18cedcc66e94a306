// "write <folder>": exports recorded blocks into folder as the outside checks read them.
// Block 0: 10 s at 100/s, marks "m0" and "m4"; block 1: 4 s at 62.5/s, mark "m125"; two
// channels "Input 1" and "Input 2" in mV. Files: run.mat (everything), red.mat (0.1 s, a
// mean of 3), run1.dat and run2.dat, red1.dat (0.1 s, a mean of 3), run1.edf and run2.edf,
// and many.mat (300 blocks, 1,200 marks).
// "read <csv> <folder>": a recording of a time column and two channels (the first line their
// titles) as one block at the rate of its time column, with a third channel of a pressure
// wave the check computes, exported as <folder>/recording1.edf; prints the channels' titles.
#include "../ProbeMain.h"
#include "RecordedBlocks.h"

#include "CExportParameters.h"

#include <wx/ffile.h>
#include <wx/tokenzr.h>

#include <cmath>
#include <memory>

namespace {

std::unique_ptr<CDataModule> Recording(const wxString& folder, int extra_blocks)
{
    auto module = std::make_unique<CDataModule>();
    zvotest::UseUserFolder(*module, folder + wxT("/user"));
    COnlineBlock& first = zvotest::AddRecordedBlock(*module, 0, 100, 1000, 2, {0, 4});
    zvotest::AddRecordedBlock(*module, 1, 62.5, 250, 2, {125});
    for (int b = 0; b < extra_blocks; ++b)
        zvotest::AddRecordedBlock(*module, b + 2, 100, 10, 2, {});
    if (extra_blocks > 0) {
        for (long index = 1; index < 1000; ++index) {
            if (index != 4)
                first.AddMark(wxString::Format("many %ld", index), index, -1);
        }
        for (long index = 0; index < 199; ++index)
            CDataModuleTestPeer::m_block_list(*module).back()->AddMark(wxT("x"), index % 10, -1);
    }
    zvotest::RecordedSettings(module->GetAcquisitionSettings(), 100, 0, 2);
    module->OnAcquisitionSettingsChanged(false);
    module->UpdateBlockList();
    return module;
}

int Export(CDataModule& module, const wxString& path, double start, double duration, int per_value)
{
    std::vector<CDisplayChannel*> channels;
    for (int c = 0; c < 2; ++c) {
        channels.push_back(module.FindDsplChannelByMappedIndex(c));
        if (!channels.back())
            return 1;
        channels.back()->m_units = wxT("mV");
    }
    CExportParameters params;
    params.m_points_per_value = per_value;
    params.m_value_type = per_value > 1 ? CExportParameters::MEAN_VALUE : CExportParameters::VALUE_AT;
    wxString name = path;
    int count = 0;
    return module.Export(name, count, channels, start, duration, params);
}

int Write(const wxString& folder)
{
    std::unique_ptr<CDataModule> module = Recording(folder, 0);
    int code = Export(*module, folder + wxT("/run.mat"), 0, -1, 1);
    code = code ? code : Export(*module, folder + wxT("/red.mat"), 0, 0.1, 3);
    code = code ? code : Export(*module, folder + wxT("/run.dat"), 0, -1, 1);
    code = code ? code : Export(*module, folder + wxT("/red.dat"), 0, 0.1, 3);
    code = code ? code : Export(*module, folder + wxT("/run.edf"), 0, -1, 1);
    module.reset();
    if (code == 0) {
        std::unique_ptr<CDataModule> many = Recording(folder + wxT("/many"), 298);
        code = Export(*many, folder + wxT("/many.mat"), 0, -1, 1);
        many.reset();
    }
    return code;
}

// The third channel's title: a lab's signs, and more than an EDF label holds.
const char* const PRESSURE_TITLE = "Pressure \xc2\xb5-tip \xc2\xb0" "C catheter";

double Pressure(int64_t i, double rate)
{
    return 100.0 + 20.0 * std::sin(2 * M_PI * 1.2 * static_cast<double>(i) / rate);
}

struct CsvRecording
{
    std::vector<wxString> titles;
    std::vector<std::vector<double>> columns;
    double rate = 0;
};

bool ReadCsv(const wxString& path, CsvRecording& csv)
{
    wxString text;
    if (!wxFFile(path, "rb").ReadAll(&text, wxConvUTF8))
        return false;
    std::vector<double> times;
    for (const wxString& line : wxStringTokenize(text, "\r\n")) {
        const wxArrayString fields = wxStringTokenize(line, ",");
        if (fields.size() < 3)
            continue;
        if (csv.titles.empty()) {
            csv.titles = {fields[1], fields[2]};
            csv.columns.resize(2);
            continue;
        }
        double t = 0;
        double a = 0;
        double b = 0;
        if (!fields[0].ToCDouble(&t) || !fields[1].ToCDouble(&a) || !fields[2].ToCDouble(&b))
            return false;
        times.push_back(t);
        csv.columns[0].push_back(a);
        csv.columns[1].push_back(b);
    }
    if (times.size() < 2)
        return false;
    csv.rate = std::round(static_cast<double>(times.size() - 1) / (times.back() - times.front()));
    return true;
}

int Read(const wxString& path, const wxString& folder)
{
    CsvRecording csv;
    if (!ReadCsv(path, csv))
        return 3;
    const int64_t points = static_cast<int64_t>(csv.columns[0].size());
    auto module = std::make_unique<CDataModule>();
    zvotest::UseUserFolder(*module, folder + wxT("/user"));
    COnlineBlock& block = zvotest::AddRecordedBlock(*module, 0, csv.rate, 0, 3, {});
    block.m_acq_settings.m_num_points = points;
    for (size_t c = 0; c < 2; ++c)
        block.m_analog_channels[c].AppendToOfflineDisplayData(csv.columns[c].data(), csv.columns[c].size());
    for (int64_t i = 0; i < points; ++i)
        block.m_analog_channels[2].AppendToOfflineDisplayData(Pressure(i, csv.rate));
    for (CDataChannel* channel : block.m_all_channels)
        channel->SaveChannelData(block.m_block_folder, false);
    CAcquisitionSettings& settings = module->GetAcquisitionSettings();
    zvotest::RecordedSettings(settings, csv.rate, 0, 3);
    settings.m_ain_calibration[0].SetTitle(csv.titles[0]);
    settings.m_ain_calibration[1].SetTitle(csv.titles[1]);
    settings.m_ain_calibration[2].SetTitle(wxString::FromUTF8(PRESSURE_TITLE));
    module->OnAcquisitionSettingsChanged(false);
    module->UpdateBlockList();
    std::vector<CDisplayChannel*> channels;
    for (int c = 0; c < 3; ++c) {
        channels.push_back(module->FindDsplChannelByMappedIndex(c));
        if (!channels.back())
            return 1;
        channels.back()->m_units = c < 2 ? wxT("mV") : wxT("mmHg");
        // A display range narrower than the recording: the export widens it.
        channels.back()->SetYMin(c < 2 ? -1 : 90);
        channels.back()->SetYMax(c < 2 ? 1 : 110);
        probe::PrintLine(channels.back()->GetTitle());
    }
    wxString name = folder + wxT("/recording.edf");
    int count = 0;
    double start = 0;
    double duration = -1;
    const int code = module->Export(name, count, channels, start, duration, CExportParameters());
    module.reset();
    return code;
}

} // namespace

int main(int argc, char** argv)
{
    return probe::Run(argc, argv, "export_probe", Write, Read);
}
