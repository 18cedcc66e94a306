// The data file as a whole: the bytes are a .zvodata file in the scratch folder, opened by a
// document whose user folder lies there too, with the CRC-sum check and every entry reader.
// After each input the harness checks that nothing was written outside the scratch folder
// (the one place a harmful entry name would have put a file is checked by name).
#include "DataFileDocument.h"
#include "FuzzHarness.h"

#include <wx/filefn.h>

namespace {

// One document for the process: each open replaces what the last one read, as it does for
// the user. Its own user folder stays empty, so it saves no settings of its own.
zvotest::TestDocument& FuzzDocument()
{
    static zvotest::TestDocument* test = [] {
        auto* made = new zvotest::TestDocument(zvofuzz::ScratchFolder() + "/work/user");
        made->doc.SetUserFolder({});
        return made;
    }();
    return *test;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const wxString path = zvofuzz::AsFile(data, size, wxT("input.zvodata"));
    bool mismatch = false;
    zvotest::TestDocument& test = FuzzDocument();
    test.doc.LoadFile(path, mismatch, true, false);
    test.ui->messages.clear();
    test.ui->boxes.clear();
    // The seeds hold entries named "../../escape.txt" and the like: none may arrive.
    const wxString scratch = zvofuzz::ScratchFolder();
    if (wxFileExists(scratch + "/escape.txt") || wxFileExists(scratch + "/work/escape.txt") ||
        wxFileExists(wxFileName::GetTempDir() + "/escape.txt") || wxFileExists("/escape.txt"))
        std::abort();
    return 0;
}
