// "write <folder>": exports recorded blocks into folder as the outside checks read them.
// Block 0: 10 s at 100/s, marks "m0" and "m4"; block 1: 4 s at 62.5/s, mark "m125"; two
// channels "Input 1" and "Input 2" in mV. Files: run.mat (everything), red.mat (0.1 s, a
// mean of 3), run1.dat and run2.dat, red1.dat (0.1 s, a mean of 3), run1.edf and run2.edf,
// and many.mat (300 blocks, 1,200 marks).
#include "../ProbeMain.h"
#include "RecordedBlocks.h"

#include "CExportParameters.h"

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
    CBlock::p_mark_vector = nullptr;
    if (code == 0) {
        std::unique_ptr<CDataModule> many = Recording(folder + wxT("/many"), 298);
        code = Export(*many, folder + wxT("/many.mat"), 0, -1, 1);
        many.reset();
        CBlock::p_mark_vector = nullptr;
    }
    return code;
}

int Read(const wxString&, const wxString&)
{
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    return probe::Run(argc, argv, "export_probe", Write, Read);
}
