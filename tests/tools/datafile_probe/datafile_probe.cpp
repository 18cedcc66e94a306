// "datafile_probe write <folder>": the test document saved as <folder>/run.zvodata (with the
// output sequences), <folder>/setup.zvoset and, as the current settings, cur_set.zvoset
// in its user folder <folder>/user; prints the three paths.
// "datafile_probe read <file> <folder>": opens the file in a new document whose user folder
// is <folder>; prints "result <code> mismatch <0|1>", then per block "block <number>
// <speed> <points> <channels> <marks>" and per channel its samples on one line.
#include "../ProbeMain.h"
#include "DataFileDocument.h"
#include "QuietDocument.h"

#include <cstdio>
#include <memory>

namespace {

int WriteDataFile(const wxString& folder)
{
    CPlxDocument doc;
    zvotest::QuietDocument(doc);
    zvotest::FillDocument(doc, folder + "/user");
    const wxString data = folder + "/run.zvodata";
    const wxString settings = folder + "/setup.zvoset";
    if (doc.SaveFile(data, false, true) != 0 || doc.SaveFile(settings, true, false) != 0)
        return 1;
    doc.SaveCurrentSettings();
    std::printf("%s\n%s\n%s\n", static_cast<const char*>(data.utf8_str()),
                static_cast<const char*>(settings.utf8_str()),
                static_cast<const char*>((folder + "/user/" + CURSET_FILE).utf8_str()));
    return 0;
}

int ReadDataFile(const wxString& path, const wxString& folder)
{
    CPlxDocument doc;
    zvotest::QuietDocument(doc);
    zvotest::UseUserFolder(doc.DataModule(), folder);
    bool mismatch = true;
    const int result = doc.LoadFile(path, mismatch, true, false);
    std::printf("result %d mismatch %d\n", result, mismatch ? 1 : 0);
    for (const auto& block : CDataModuleTestPeer::m_block_list(doc.DataModule())) {
        std::printf("block %d %g %lld %zu %zu\n", block->m_block_number, block->m_acq_settings.m_speed,
                    static_cast<long long>(block->m_acq_settings.m_num_points), block->m_all_channels.size(),
                    block->m_marks.size());
        for (const CDataChannel* channel : block->m_all_channels) {
            for (uint64_t i = 0; i < channel->GetNumPointsInChannel(); ++i)
                std::printf("%s%.9g", i == 0 ? "" : " ", channel->GetData(static_cast<long>(i)));
            std::printf("\n");
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return probe::Run(argc, argv, "datafile_probe", WriteDataFile, ReadDataFile);
}
