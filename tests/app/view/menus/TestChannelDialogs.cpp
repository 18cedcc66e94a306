// The channel set-up calls of the chart windows and preference pages reach the dialogs the
// program installed, each call its own dialog with the caller's arguments, and the answers
// come back to the caller. The program's own dialogs are installed from the start.
#include "AppResources.h"
#include "CAcquisitionSettings.h"
#include "CChannelDialogs.h"
#include "CChannelUnitsSettings.h"
#include "CProgramChannelDialogs.h"
#include "Dspl_Channel_info.h"
#include "PlurimondApp.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <string>
#include <vector>

namespace {

// Records each call with what it was given; answers OK with changed values.
class RecordingDialogs : public CChannelDialogs
{
public:
    void FunctionSetup(CAcquisitionSettings* settings, int mapped_index, wxWindow* parent,
                       CPlxDocument* document) override
    {
        // The name goes into the list before the arguments are stored, so the list alone gives the
        // order of the calls.
        calls.push_back("function");
        last_settings = settings;
        last_index = mapped_index;
        last_parent = parent;
        last_document = document;
    }
    void SetOnlineDocument(CPlxDocument* document) override
    {
        calls.push_back("online");
        last_document = document;
    }
    void InputModes(wxWindow* parent, int mode_type, CChannelUnitsSettings* channel,
                    CChannelUnitsSettings* preset_holder) override
    {
        calls.push_back("modes");
        last_parent = parent;
        last_index = mode_type;
        last_units = channel;
        last_holder = preset_holder;
    }
    // The meter information is ignored; only the changed title and the result show that the answer
    // gets back to the caller.
    bool MeterSettings(CPlxDocument* document, wxWindow* parent, Dspl_Channel_info&, wxString& title) override
    {
        calls.push_back("meter");
        last_document = document;
        last_parent = parent;
        title = wxT("edited");
        return true;
    }
    void Normalization(wxWindow* parent, CDisplayChannel*) override
    {
        calls.push_back("normalization");
        last_parent = parent;
    }
    bool ArtifactLimits(wxWindow* parent, float& upper, float& lower) override
    {
        calls.push_back("artifact");
        last_parent = parent;
        // Opposite changes to the two limits show that they are not swapped on the way: 5 and -5
        // come back as 6 and -6.
        upper += 1;
        lower -= 1;
        return true;
    }

    std::vector<std::string> calls;
    // These fields hold the latest call that set them, and calls share them: last_index is a
    // channel index after FunctionSetup and a mode type after InputModes. A test has to read them
    // before the next call overwrites them.
    CAcquisitionSettings* last_settings = nullptr;
    CPlxDocument* last_document = nullptr;
    CChannelUnitsSettings* last_units = nullptr;
    CChannelUnitsSettings* last_holder = nullptr;
    wxWindow* last_parent = nullptr;
    int last_index = 0;
};

class ChannelDialogsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The installed dialogs are remembered before they are replaced, as TearDown needs them to
        // put the program back.
        program = CChannelDialogs::Installed();
        CChannelDialogs::Install(&dialogs);
        parent = new wxFrame(nullptr, wxID_ANY, wxT("Parent"));
    }
    void TearDown() override
    {
        // The recorder is a member of the fixture and dies with it, so the program's dialogs must
        // be back in place before that.
        CChannelDialogs::Install(program);
        parent->Destroy();
    }

    CChannelDialogs* program = nullptr;
    RecordingDialogs dialogs;
    wxFrame* parent = nullptr;
};

TEST_F(ChannelDialogsTest, TheProgramInstallsItsOwnDialogs)
{
    // Installed() would return the recorder by now, so the pointer saved in SetUp is examined. A
    // null pointer fails too, since its cast is null.
    EXPECT_NE(dynamic_cast<CProgramChannelDialogs*>(program), nullptr);
}

TEST_F(ChannelDialogsTest, EachCallReachesItsOwnDialogWithTheCallersArguments)
{
    // Plain local objects are enough, because the recorder keeps only their addresses and opens no
    // window.
    CAcquisitionSettings settings;
    CChannelUnitsSettings channel;
    CChannelUnitsSettings holder;
    CPlxDocument* document = wxGetApp().GetDocument();
    Dspl_Channel_info meter;
    wxString title;
    float upper = 5;
    float lower = -5;

    AppResources::OnFnSetup(&settings, 130, parent, document);
    EXPECT_EQ(dialogs.last_settings, &settings);
    EXPECT_EQ(dialogs.last_index, 130);
    EXPECT_EQ(dialogs.last_document, document);
    AppResources::CustomInputMode(parent, 4, &channel, &holder);
    EXPECT_EQ(dialogs.last_index, 4);
    EXPECT_EQ(dialogs.last_units, &channel);
    EXPECT_EQ(dialogs.last_holder, &holder);
    EXPECT_TRUE(AppResources::GetVoltmeterSettings(document, parent, meter, title));
    EXPECT_EQ(title, "edited");
    AppResources::NormalizationSetup(parent, nullptr);
    EXPECT_TRUE(AppResources::ArtifactLimits(parent, upper, lower));
    EXPECT_EQ(upper, 6);
    EXPECT_EQ(lower, -6);
    // The meter call left the application's document in last_document, so the null read next has
    // come through this call.
    AppResources::InstallOnlineDocument(nullptr);
    EXPECT_EQ(dialogs.last_document, nullptr);

    // One entry per call, in calling order: a call that reached another dialog, or reached its own
    // twice, would change the list.
    const std::vector<std::string> expected = {"function", "modes", "meter", "normalization", "artifact", "online"};
    EXPECT_EQ(dialogs.calls, expected);
    // The last call that takes a parent is ArtifactLimits, as the online document call has none.
    EXPECT_EQ(dialogs.last_parent, parent);
}

} // namespace
