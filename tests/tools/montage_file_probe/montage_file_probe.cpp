// "montage_file_probe write <folder>": a data module with one recorded block, three user
// montages (one without channels, a title holding "^", labels with blanks), the current
// montage 24, the reference channel 3 and head-map settings with fractions, saved as
// <folder>/montages.zvodata by the engine's writer; prints the path.
// "montage_file_probe read <file> <folder>": reads the file with the data module alone
// and prints the montage list: "montages <count> <built-ins> <current> <reference>",
// "map <type> <start 1-4> <stop 1-4>", then per montage "montage <type> <y range>
// <channels>|<title>" and per channel "channel <active>|<reference>".
#include "../ProbeMain.h"
#include "CDataFileReader.h"
#include "CDataFileWriter.h"
#include "CDataModule.h"
#include "RecordedBlocks.h"

#include <cstdio>
#include <string>

namespace {

using P = CDataModuleTestPeer;

std::string Utf8(const wxString& text)
{
    return text.utf8_string();
}

int WriteMontages(const wxString& folder)
{
    CDataModule module;
    zvotest::UseUserFolder(module, folder + "/user");
    zvotest::AddRecordedBlock(module, 0, 100, 300, 2, {});
    std::vector<CMontageData>& montages = P::m_eeg_montages(module);
    CMontageData first;
    first.m_title = wxT("Left ^ side");
    first.m_y_range = 0.125;
    first.m_channels = {CMontageChannelData(wxT("FP1"), wxT("F7")), CMontageChannelData(wxT("Left ear"), wxT("Gnd"))};
    CMontageData empty;
    empty.m_title = wxT("Nothing yet");
    CMontageData third;
    third.m_title = wxT("Gr\u00fc\u00dfe");
    third.m_y_range = 2;
    third.m_channels = {CMontageChannelData(wxT("C3"), wxT("Ref"))};
    montages.insert(montages.end(), {first, empty, third});
    P::m_current_montage(module) = 24;
    module.SetMontageReferenceChannel(3);
    const float values[8] = {100.75f, -20.5f, 300, 0.25f, 250.9f, 300, 400, 1e6f};
    std::copy(std::begin(values), std::end(values), P::m_erp_topo_values(module));
    P::m_erp_topo_setting(module) = 3;
    CDataFileExtras extras;
    const wxString target = folder + "/montages.zvodata";
    const int written = CDataFileWriter(module, extras).Write(target, CDataFileWriter::Content::DATA, false);
    std::printf("result %d\n%s\n", written, Utf8(target).c_str());
    return written;
}

int ReadMontages(const wxString& path, const wxString& folder)
{
    CDataModule module;
    zvotest::UseUserFolder(module, folder + "/user");
    CDataFileExtras extras;
    CDataFileReader reader(module, true, false);
    const int read = reader.Open(path) ? reader.Read(extras) : 16;
    std::printf("result %d\n", read);
    const std::vector<CMontageData>& montages = module.GetEEGMontageData();
    std::printf("montages %zu %d %d %d\n", montages.size(), P::m_num_default_montages(module),
                P::m_current_montage(module), module.GetMontageReferenceChannel());
    std::printf("map %d", P::m_erp_topo_setting(module));
    for (int k = 0; k < 8; ++k)
        std::printf(" %.9g", P::m_erp_topo_values(module)[k]);
    std::printf("\n");
    for (const CMontageData& montage : montages) {
        std::printf("montage %d %.17g %zu|%s\n", montage.m_montage_type, montage.m_y_range, montage.m_channels.size(),
                    Utf8(montage.m_title).c_str());
        for (const CMontageChannelData& channel : montage.m_channels)
            std::printf("channel %s|%s\n", Utf8(channel.m_active_label).c_str(),
                        Utf8(channel.m_reference_label).c_str());
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return probe::Run(argc, argv, "montage_file_probe", WriteMontages, ReadMontages);
}
