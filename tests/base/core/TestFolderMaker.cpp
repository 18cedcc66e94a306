// Folders made with the folders above them, and the system's reason when they cannot be.
#include "CFolderMaker.h"

#include "ZvoTestSupport.h"

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <gtest/gtest.h>

#include <cerrno>

TEST(FolderMaker, MakesMissingFoldersOrSaysWhyNot)
{
    zvotest::TempDir root;
    // The temporary wxFFile closes at the end of this statement, so the plain file is on disk
    // before any case runs into it.
    wxFFile(root.File("plain"), "w").Write(wxString(wxT("not a folder")));
    struct Case
    {
        const char* what;
        const char* folder; // below the test's folder
        int reason;         // 0: made
    };
    const Case cases[] = {
        {"an existing folder", "", 0},        {"one missing level", "home", 0},
        {"three missing levels", "a/b/c", 0}, {"a trailing separator", "d/e/", 0},
        {"a plain file", "plain", ENOTDIR},   {"below a plain file", "plain/home/.plurimond", ENOTDIR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const wxString folder = root.File(wxString::FromUTF8(c.folder));
        // Starting from a non-empty text shows that a successful Make clears the reason rather
        // than leaving the caller's old one.
        wxString reason = wxT("left over");
        const bool made = CFolderMaker::Make(folder, reason);
        EXPECT_EQ(made, c.reason == 0);
        if (c.reason == 0) {
            EXPECT_TRUE(wxFileName::DirExists(folder));
            EXPECT_TRUE(reason.empty()) << reason;
        } else {
            // The expected text is built from the error number, so the check holds in whatever
            // language the system words its messages.
            EXPECT_EQ(reason, wxSysErrorMsgStr(c.reason));
        }
    }
    wxString reason;
    // An empty path must fail with some reason; its wording is left open.
    EXPECT_FALSE(CFolderMaker::Make(wxString(), reason));
    EXPECT_FALSE(reason.empty());
}
