// "selection_probe write <folder>": the test document saved whole as <folder>/run.zvodata and
// its span from 2.5 s for 2 s as <folder>/span.zvodata; prints the two paths.
// "selection_probe read <file> <folder>": opens the file in a new document whose user folder
// is <folder>; prints "result <code>", then per block "block <number> <points> <marks>".
#include "../ProbeMain.h"
#include "CPlxDocument.h"
#include "DataFileDocument.h"
#include "DocumentUiRecorder.h"

#include <cstdio>
#include <memory>

namespace {

int WriteSelection(const wxString& folder)
{
    CPlxDocument doc;
    doc.SetUi(std::make_unique<zvotest::DocumentUiRecorder>());
    zvotest::FillDocument(doc, folder + "/user");
    const wxString whole = folder + "/run.zvodata";
    wxString span = folder + "/span.zvodata";
    if (doc.SaveFile(whole, false, true) != 0)
        return 1;
    doc.SetDisplayStart(2.5);
    doc.SetDisplayTimeValue(2.0);
    if (doc.SaveSelection(span) != 0)
        return 1;
    std::printf("%s\n%s\n", static_cast<const char*>(whole.utf8_str()), static_cast<const char*>(span.utf8_str()));
    return 0;
}

int ReadSelection(const wxString& path, const wxString& folder)
{
    CPlxDocument doc;
    doc.SetUi(std::make_unique<zvotest::DocumentUiRecorder>());
    zvotest::UseUserFolder(doc.DataModule(), folder);
    bool mismatch = true;
    std::printf("result %d\n", doc.LoadFile(path, mismatch, true, false));
    for (const auto& block : CDataModuleTestPeer::m_block_list(doc.DataModule()))
        std::printf("block %d %lld %zu\n", block->m_block_number,
                    static_cast<long long>(block->m_acq_settings.m_num_points), block->m_marks.size());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return probe::Run(argc, argv, "selection_probe", WriteSelection, ReadSelection);
}
