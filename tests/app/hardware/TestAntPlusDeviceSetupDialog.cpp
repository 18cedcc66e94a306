// The set-up of an ANT+ sensor device: its controls, the sticks it lists and the numbers
// they carry, the stored port's selection, and what OK and Cancel hand back.
#include "../../base/devices/ant/AntTestSupport.h"
#include "../frame/FrameTestSupport.h"

#include "CAntPlusDeviceSetupDialog.h"
#include "ZvoTestCatalog.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/stattext.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using zvotest::ExpectDriven;
using zvotest::ScopedAntHost;

// Exercises the ANT+ set-up dialog against a host whose sticks the test chooses. A case puts a
// ScopedAntHost in place first, then builds a SetupDialog and calls SetDialogParameters, which
// fills the port list from the sticks found. Results are read from the list's texts, from the
// numbers attached to them and from GetDialogParameters. The modal road runs through AskForDevice,
// with a callback standing in for the user. Dialog members are read directly, so the tests depend
// on their names as well as on the window ids.
constexpr long SETUP_STYLE = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL;

// The dialog as the devices make it; destroyed with the object.
struct SetupDialog
{
    SetupDialog()
        : dialog(new CAntPlusDeviceSetupDialog(nullptr, CAntPlusDeviceSetupDialog::ID_ANT_SETUP_DIALOG,
                                               wxT("Ant Plus Device Setup Dialog"), wxDefaultPosition, wxSize(400, 300),
                                               SETUP_STYLE))
    {
    }
    // Destroy on a top-level window merely queues it for deletion; the idle pass then frees it, so
    // that no dialog of one case is still alive in the next.
    ~SetupDialog()
    {
        dialog->Destroy();
        wxTheApp->ProcessIdle();
    }
    // A copy would hold the same pointer and destroy the dialog a second time.
    SetupDialog(const SetupDialog&) = delete;
    SetupDialog& operator=(const SetupDialog&) = delete;

    std::vector<wxString> Entries() const
    {
        std::vector<wxString> entries;
        for (unsigned k = 0; k < dialog->m_port_chooser->GetCount(); ++k)
            entries.push_back(dialog->m_port_chooser->GetString(k));
        return entries;
    }
    // The client data is no address: the port number itself is stored in the pointer's bits. Going
    // through intptr_t keeps the sign, so the -1 of the "No Ant+ Device" entry comes back as -1.
    std::vector<int> Carried() const
    {
        std::vector<int> carried;
        for (unsigned k = 0; k < dialog->m_port_chooser->GetCount(); ++k)
            carried.push_back(static_cast<int>(reinterpret_cast<intptr_t>(dialog->m_port_chooser->GetClientData(k))));
        return carried;
    }

    // A raw pointer, because wx windows are freed through Destroy and not by a smart pointer's
    // delete.
    CAntPlusDeviceSetupDialog* dialog;
};

} // namespace

TEST(AntPlusDeviceSetupDialog, ControlsAtCreation)
{
    SetupDialog made;
    CAntPlusDeviceSetupDialog& dialog = *made.dialog;
    EXPECT_EQ(dialog.GetTitle(), "Ant Plus Device Setup Dialog");
    EXPECT_EQ(dialog.GetId(), 10000);
    EXPECT_TRUE(dialog.GetExtraStyle() & wxWS_EX_BLOCK_EVENTS);
    auto* enable = wxDynamicCast(dialog.FindWindow(10006), wxCheckBox);
    ASSERT_NE(enable, nullptr);
    EXPECT_EQ(enable, dialog.m_enable_checkbox);
    EXPECT_EQ(enable->GetLabel(), "Enable Ant+ Heart Rate Monitor");
    EXPECT_TRUE(enable->GetValue());
    auto* port_label = wxDynamicCast(dialog.FindWindow(wxID_STATIC), wxStaticText);
    ASSERT_NE(port_label, nullptr);
    EXPECT_EQ(port_label->GetLabel(), "Port:");
    auto* ports = wxDynamicCast(dialog.FindWindow(10002), wxComboBox);
    ASSERT_NE(ports, nullptr);
    EXPECT_EQ(ports, dialog.m_port_chooser);
    EXPECT_TRUE(ports->HasFlag(wxCB_READONLY));
    // The list stays empty until SetDialogParameters runs; creating the dialog looks for no
    // sticks.
    EXPECT_EQ(ports->GetCount(), 0u);
    wxButton* ok = nullptr;
    wxButton* cancel = nullptr;
    // A fatal failure inside a helper only leaves the helper; the macro makes it end this test
    // too.
    ASSERT_NO_FATAL_FAILURE(zvotest::ExpectOkAndCancelButtons(dialog, ok, cancel));
    EXPECT_TRUE(dialog.ShowToolTips());

    // Created by name as well.
    std::unique_ptr<wxObject> by_name(wxCreateDynamicObject(wxT("CAntPlusDeviceSetupDialog")));
    // An object made by name has had no window created yet, so the unique_ptr may delete it
    // directly.
    EXPECT_NE(wxDynamicCast(by_name.get(), CAntPlusDeviceSetupDialog), nullptr);
}

TEST(AntPlusDeviceSetupDialog, TheSticksThatAnswerAndTheStoredPort)
{
    struct Case
    {
        const char* name;
        std::set<int> sticks;
        // Number of the stick opened before the dialog looks for sticks; -1 opens none.
        int held;
        int stored;
        std::vector<wxString> entries;
        std::vector<int> carried;
        // Position in the list, not a port number.
        int selected;
    };
    // With sticks 0 and 2, stored port 2 is found at position 1. Stored port 1 matches neither
    // number, so position 0 is selected and port 0 is read back.
    const Case cases[] = {
        {"no stick", {}, -1, 0, {"No Ant+ Device"}, {-1}, 0},
        {"sticks 0 and 2, port 2 stored", {0, 2}, -1, 2, {"USB Port 0", "USB Port 2"}, {0, 2}, 1},
        {"sticks 0 and 2, port 1 stored", {0, 2}, -1, 1, {"USB Port 0", "USB Port 2"}, {0, 2}, 0},
        {"sticks 0 and 2, no port stored", {0, 2}, -1, -1, {"USB Port 0", "USB Port 2"}, {0, 2}, 0},
        {"stick 3", {3}, -1, 0, {"USB Port 3"}, {3}, 0},
        {"stick 2 held by a device", {0, 2}, 2, 2, {"USB Port 2"}, {2}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedAntHost ant(c.sticks);
        // Once stick 2 is open, the list is expected to hold that stick alone, although stick 0 is
        // present too.
        if (c.held >= 0)
            ASSERT_TRUE(ANT_Init(static_cast<uint8_t>(c.held), ANT_BAUD_RATE));
        SetupDialog made;
        made.dialog->SetDialogParameters(wxT("Ant+ Bike Power Monitor"), c.stored, true);
        EXPECT_EQ(made.Entries(), c.entries);
        EXPECT_EQ(made.Carried(), c.carried);
        EXPECT_EQ(made.dialog->m_port_chooser->GetSelection(), c.selected);
        // The stored number is kept even when the selection fell back to another entry.
        EXPECT_EQ(made.dialog->m_port, c.stored);
        // Both start at values no case expects, so an output left unwritten shows up.
        int port = 99;
        bool enable = false;
        made.dialog->GetDialogParameters(port, enable);
        // Without a stick this is -1, the number of the placeholder entry, and not the stored 0.
        EXPECT_EQ(port, c.carried[static_cast<size_t>(c.selected)]);
        EXPECT_TRUE(enable);
    }
}

TEST(AntPlusDeviceSetupDialog, TheLabelNamesTheDevice)
{
    ScopedAntHost ant({});
    SetupDialog made;
    made.dialog->SetDialogParameters(wxT("Ant+ Muscle Oxygen Monitor"), 0, false);
    EXPECT_EQ(made.dialog->m_enable_checkbox->GetLabel(), "Enable Ant+ Muscle Oxygen Monitor");
    EXPECT_FALSE(made.dialog->m_enable_checkbox->GetValue());
}

// The number handed back is the one the selected entry carries, not its position.
TEST(AntPlusDeviceSetupDialog, OkHandsBackTheCarriedNumberAndCancelNothing)
{
    struct Case
    {
        int answer;
        // For Cancel these are the values handed in, port 0 and a ticked box.
        int port;
        bool enable;
        bool result;
    };
    // Position 1 carries port 2, so handing back the position by mistake would give 1 and fail.
    for (const Case& c : {Case{wxID_OK, 2, false, true}, Case{wxID_CANCEL, 0, true, false}}) {
        SCOPED_TRACE(c.answer);
        ScopedAntHost ant({0, 2});
        int port = 0;
        bool enable = true;
        // Starts as the opposite of what is expected, so the call has to set it.
        bool result = !c.result;
        wxTEST_DIALOG(result = CAntPlusDeviceSetupDialog::AskForDevice(wxT("Ant+ Bike Power Monitor"), port, enable),
                      ExpectDriven<CAntPlusDeviceSetupDialog>([&](CAntPlusDeviceSetupDialog& dialog) {
                          EXPECT_EQ(dialog.GetTitle(), "Ant Plus Device Setup Dialog");
                          EXPECT_EQ(dialog.GetId(), 10000);
                          EXPECT_EQ(dialog.m_enable_checkbox->GetLabel(), "Enable Ant+ Bike Power Monitor");
                          // Both controls are changed under either answer; the Cancel round thus
                          // proves that edits are dropped.
                          dialog.m_port_chooser->SetSelection(1);
                          dialog.m_enable_checkbox->SetValue(false);
                          return c.answer;
                      }));
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(port, c.port);
        EXPECT_EQ(enable, c.enable);
    }
}

TEST(AntPlusDeviceSetupDialog, TextsUnderTheCatalogue)
{
    // Has to be in force before the dialog is built, or its texts would be fetched in the source
    // language.
    zvotest::ScopedTestCatalog german;
    if (!german.Loaded())
        GTEST_SKIP() << "the test catalogue is not built";
    for (const std::set<int>& sticks : {std::set<int>{}, std::set<int>{1}}) {
        ScopedAntHost ant(sticks);
        SetupDialog made;
        made.dialog->SetDialogParameters(wxT("Ant+ Heart Rate Monitor"), 0, true);
        // The first word is translated, while the device name is the caller's text and passes
        // through unchanged.
        EXPECT_EQ(made.dialog->m_enable_checkbox->GetLabel(), "Aktivieren Ant+ Heart Rate Monitor");
        auto* port_label = wxDynamicCast(made.dialog->FindWindow(wxID_STATIC), wxStaticText);
        ASSERT_NE(port_label, nullptr);
        EXPECT_EQ(port_label->GetLabel(), "Anschluss:");
        EXPECT_EQ(made.Entries(), std::vector<wxString>{sticks.empty() ? wxString::FromUTF8("Kein Ant+-Gerät")
                                                                       : wxString(wxT("USB-Anschluss 1"))});
    }
}
