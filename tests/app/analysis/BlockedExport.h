// The check every averaged export shares: a folder that is a file cannot take the export.
#pragma once

#include "../document/DataFileDocument.h"
#include "../frame/FrameTestSupport.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/log.h>

#include <functional>

namespace zvotest {

// Writes a file named "plain" into folder, then exports through it as if it were a folder:
// the writer must tell the user through the log and leave no file.
inline void ExpectBlockedExportReported(const wxString& folder, const std::function<void(wxString&)>& export_to)
{
    const wxString plain = folder + wxT("/plain");
    WriteBytes(plain, "not a folder\n");
    auto* log = new RecordingLog;
    wxLog* previous = wxLog::SetActiveTarget(log);
    wxString blocked = plain + wxT("/avg.csv");
    export_to(blocked);
    wxLog::FlushActive();
    wxLog::SetActiveTarget(previous);
    EXPECT_FALSE(log->messages.empty());
    EXPECT_FALSE(wxFileExists(blocked));
    delete log;
}

} // namespace zvotest
