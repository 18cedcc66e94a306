// The document's data file and settings file.
#include "CPlxDocument.h"

namespace {

// The shared result code "Error: Opening File for Writing".
constexpr int FILE_NOT_WRITTEN = 15;

} // namespace

int CPlxDocument::SaveFile(wxString /*path*/, bool /*settings_only*/, bool /*with_sequences*/)
{
    // The archive writer is not part of the document yet: nothing is written.
    return FILE_NOT_WRITTEN;
}
