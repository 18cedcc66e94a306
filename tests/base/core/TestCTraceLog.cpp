// The trace log: lines appended as text while a file name is set.
#include "CTraceLog.h"
#include "ZvoTestSupport.h"

#include <wx/ffile.h>

namespace {

std::string FileText(const wxString& path)
{
    wxString text;
    wxFFile file(path, "r");
    if (file.IsOpened())
        file.ReadAll(&text, wxConvUTF8);
    return text.ToStdString(wxConvUTF8);
}

} // namespace

TEST(CTraceLog, AppendsLinesAsTextOnlyWhileAFileIsNamed)
{
    zvotest::TempDir dir;
    const wxString path = dir.File("zarvo.log");
    log_filename.clear();
    CTraceLog::Append("not written\n");
    EXPECT_FALSE(wxFileExists(path));
    log_filename = path;
    CTraceLog::Append("CDevice::FindDevice() entered\n");
    CTraceLog::Append(wxString::FromUTF8("a %s %d %% \xC3\xBC line\n"));
    EXPECT_EQ(FileText(path), "CDevice::FindDevice() entered\na %s %d %% \xC3\xBC line\n");
    // A file that cannot be opened is skipped.
    log_filename = dir.File("missing/folder/zarvo.log");
    CTraceLog::Append("lost\n");
    log_filename.clear();
}
