// Entry point of the GUI tests: the toolkit's application object is started once, then
// every test runs on the GUI thread with a display (xvfb in CI).
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>

namespace {

class CGuiTestApp : public wxApp
{
public:
    bool OnInit() override { return true; }
};

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(CGuiTestApp);

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (!wxEntryStart(argc, argv))
        return 1;
    int result = 1;
    if (wxTheApp && wxTheApp->CallOnInit()) {
        result = RUN_ALL_TESTS();
        wxTheApp->OnExit();
    }
    wxEntryCleanup();
    return result;
}
