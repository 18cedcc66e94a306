// The add-on's archive readers over outside bytes: the input as a zip archive, a tar
// archive and a gzip file, each extracted into a folder of its own, and as the data of a
// binary string. Whatever the input names, nothing may appear outside the extraction
// folder.
#include "ArchiveUtilities.h"
#include "FileUtilities.h"
#include "FuzzHarness.h"
#include "wxDataInputStreamEx.h"

#include <wx/dir.h>

#include <cstdlib>

namespace {

// Every path below the scratch folder.
wxArrayString Everything()
{
    wxArrayString found;
    wxDir::GetAllFiles(zvofuzz::ScratchFolder(), &found, wxString(), wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
    found.Sort();
    return found;
}

void ExtractInside(bool (*extract)(const wxString&, const wxString&, wxProgressDialog*), const wxString& archive)
{
    const wxString folder = zvofuzz::ScratchFolder() + "/out";
    FileUtilities::MkDirRecursively(folder);
    const wxArrayString before = Everything();
    extract(archive, folder, nullptr);
    for (const wxString& path : Everything())
        if (!path.StartsWith(folder + "/") && before.Index(path) == wxNOT_FOUND)
            std::abort();
    FileUtilities::RemoveDirRecursively(folder);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const wxString archive = zvofuzz::AsFile(data, size, "input.bin");
    ExtractInside(&ArchiveUtilities::UnzipTo, archive);
    ExtractInside(&ArchiveUtilities::UntarTo, archive);
    ArchiveUtilities::GUnzipTo(archive, zvofuzz::ScratchFolder() + "/gunzipped.bin");
    for (bool converter : {false, true}) {
        wxMemoryInputStream bytes = zvofuzz::Bytes(data, size);
        wxDataInputStreamEx reader(bytes);
        reader.ReadStringEx(converter);
    }
    return 0;
}
