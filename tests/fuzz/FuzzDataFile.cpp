// The data file as a whole: the bytes are a .zvodata file in the scratch folder, opened by a
// document whose user folder lies there too, with the CRC-sum check and every entry reader.
// After each input the harness checks that nothing was written outside the scratch folder
// (the one place a harmful entry name would have put a file is checked by name).
#include "DataFileDocument.h"
#include "FuzzHarness.h"

#include <wx/filefn.h>

namespace {

wxString& FuzzUserFolder()
{
    static wxString folder;
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    zvofuzz::StartToolkit();
    FuzzUserFolder() = zvofuzz::ScratchFolder() + "/work/user";
    wxFileName::Mkdir(FuzzUserFolder(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const wxString path = zvofuzz::AsFile(data, size, wxT("input.zvodata"));
    {
        zvotest::TestDocument test(FuzzUserFolder());
        bool mismatch = false;
        test.doc.LoadFile(path, mismatch, true, false);
        // A document that goes saves the settings in use into its user folder; the
        // harness tests reading, and that save would cost each input a synced write.
        test.doc.m_user_folder.clear();
    }
    // The seeds hold entries named "../../escape.txt" and the like: none may arrive.
    const wxString scratch = zvofuzz::ScratchFolder();
    if (wxFileExists(scratch + "/escape.txt") || wxFileExists(scratch + "/work/escape.txt") ||
        wxFileExists(wxFileName::GetTempDir() + "/escape.txt") || wxFileExists("/escape.txt"))
        std::abort();
    return 0;
}
