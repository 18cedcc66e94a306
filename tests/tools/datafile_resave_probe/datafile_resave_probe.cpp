// "datafile_resave_probe read <file> <folder>": the program's document, with its user
// folder <folder>/user, opens the file and saves it again through its Save as
// <folder>/program.zvodata (with the output sequences); prints "result <open> <save>" and
// the saved path. "write" is not offered.
#include "../ProbeMain.h"
#include "CPlxDocument.h"
#include "DocumentUiRecorder.h"
#include "RecordedBlocks.h"

#include <cstdio>
#include <memory>

namespace {

int NoWrite(const wxString&)
{
    std::fprintf(stderr, "datafile_resave_probe: only read is offered\n");
    return 2;
}

int OpenAndSave(const wxString& path, const wxString& folder)
{
    CPlxDocument doc;
    doc.SetUi(std::make_unique<zvotest::DocumentUiRecorder>());
    zvotest::UseUserFolder(doc.DataModule(), folder + "/user");
    doc.SetUserFolder(folder + "/user");
    bool mismatch = true;
    const int opened = doc.LoadFile(path, mismatch, true, false);
    const wxString target = folder + "/program.zvodata";
    const int saved = doc.SaveFile(target, false, true);
    std::printf("result %d %d\n%s\n", opened, saved, static_cast<const char*>(target.utf8_str()));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return probe::Run(argc, argv, "datafile_resave_probe", NoWrite, OpenAndSave);
}
