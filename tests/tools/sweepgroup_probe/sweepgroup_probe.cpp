// "sweepgroup_probe write <folder>": the test document with sweep groups whose names hold
// colons, carriage returns and line feeds, saved as <folder>/groups.zvodata; prints the path.
// "sweepgroup_probe read <file> <folder>": opens the file in a new document whose user
// folder is <folder>; prints "result <code>", then one line per group: its name in
// brackets and its sweep numbers.
#include "../ProbeMain.h"
#include "CPlxDocument.h"
#include "DataFileDocument.h"
#include "DocumentUiRecorder.h"
#include "PreferencesTables.h"

#include <cstdio>
#include <memory>

namespace {

int WriteSweepGroups(const wxString& folder)
{
    CPlxDocument doc;
    doc.SetUi(std::make_unique<zvotest::DocumentUiRecorder>());
    zvotest::FillDocument(doc, folder + "/user");
    CDataModuleTestPeer::m_sweep_groups(doc.DataModule()) = {
        zvotest::Group("Control: baseline", {0, 1}), zvotest::Group("two\nlines", {1}),
        zvotest::Group("dos\r\nline end", {}), zvotest::Group("Drug:5:mg", {0}), zvotest::Group("Washout", {1, 0, 5})};
    const wxString data = folder + "/groups.zvodata";
    if (doc.SaveFile(data, false, true) != 0)
        return 1;
    std::printf("%s\n", static_cast<const char*>(data.utf8_str()));
    return 0;
}

int ReadSweepGroups(const wxString& path, const wxString& folder)
{
    CPlxDocument doc;
    doc.SetUi(std::make_unique<zvotest::DocumentUiRecorder>());
    zvotest::UseUserFolder(doc.DataModule(), folder);
    bool mismatch = true;
    std::printf("result %d\n", doc.LoadFile(path, mismatch, true, false));
    for (const CSweepGroup& group : CDataModuleTestPeer::m_sweep_groups(doc.DataModule())) {
        std::printf("[%s]", static_cast<const char*>(group.m_name.utf8_str()));
        for (int sweep : group.m_sweeps)
            std::printf(" %d", sweep);
        std::printf("\n");
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return probe::Run(argc, argv, "sweepgroup_probe", WriteSweepGroups, ReadSweepGroups);
}
