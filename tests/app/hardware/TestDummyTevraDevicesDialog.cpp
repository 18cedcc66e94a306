// The chooser of emulated modules: its choosers and entries, the letters it hands back, its
// end without OK, and the engine's emulated host asking it through the application's hook.
#include "../../gui/RealModalRuns.h"
#include "../frame/FrameTestSupport.h"

#include "CDeviceFactory.h"
#include "CDummyTevraDevicesDialog.h"
#include "CModuleHostDevice.h"
#include "CTevraChooserHook.h"
#include "CTevraDev.h"
#include "CTevraHelper.h"
#include "ZvoTestCatalog.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/stattext.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using zvotest::ExpectDriven;

// Checks the emulated-module chooser alone and then as the engine uses it. The first tests build
// it with MakeChooser, set selections and compare GetDialogData with the expected letters,
// releasing the window through Dispose. The last test installs ChooseModules in the hook, creates
// emulated devices and reads the chosen modules from the device's name. This table and
// TEVRA_LETTERS run in parallel: an entry's position is also its letter's position, so the two
// must change together.
const char* const TEVRA_ENTRIES[] = {
    "None",        "Tevra K7V",
    "Tevra ECG12", "Tevra VYR8",
    "Tevra VYR4",  "Tevra PO2-560",
    "Tevra GA1",   "Tevra GA2",
    "Tevra AM",    "Tevra IMS3",
    "DREVO-ECG",   "DREVO ECG with Acceleration",
    "DREVO B1",    "DREVO B1 with Acceleration",
    "DREVO B2",    "DREVO B2 with Acceleration",
};
// The letters cannot be computed from the position: they have gaps after 'l', and 'w' stands
// before 'u'. Position 7, "Tevra GA2", gives 'j'; position 13, "DREVO B1 with Acceleration", gives
// 'w'.
const char TEVRA_LETTERS[] = "cdefghijkloqswuy";

// The caller owns the dialog and ends it with Dispose.
CDummyTevraDevicesDialog* MakeChooser(int ports)
{
    return new CDummyTevraDevicesDialog(ports, nullptr, CDummyTevraDevicesDialog::ID_DUMMY_TEVRA_DEVICES_DIALOG,
                                        wxT("CDummyTevraDevicesDialog"), wxDefaultPosition, wxSize(400, 300),
                                        wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
}

// The idle pass carries out the deletion that Destroy queues, so the pointer must not be used
// after this call.
void Dispose(wxDialog* dialog)
{
    dialog->Destroy();
    wxTheApp->ProcessIdle();
}

TEST(DummyTevraDevicesDialog, OneChooserPerPortWithTheSixteenEntries)
{
    for (int ports : {2, 4}) {
        SCOPED_TRACE(ports);
        CDummyTevraDevicesDialog* dialog = MakeChooser(ports);
        EXPECT_EQ(dialog->GetTitle(), "CDummyTevraDevicesDialog");
        EXPECT_EQ(dialog->GetId(), 10557);
        EXPECT_TRUE(dialog->GetExtraStyle() & wxWS_EX_BLOCK_EVENTS);
        auto* prompt = wxDynamicCast(dialog->FindWindow(wxID_STATIC), wxStaticText);
        ASSERT_NE(prompt, nullptr);
        EXPECT_EQ(prompt->GetLabel(), "Tevra Devices to emulate");
        // Runs over all slots, not just the ports asked for, to see that the unused ones hold null
        // and have no window.
        for (int k = 0; k < CDummyTevraDevicesDialog::MAX_PORTS; ++k) {
            SCOPED_TRACE(k);
            wxComboBox* box = dialog->m_port_choosers[k];
            if (k >= ports) {
                EXPECT_EQ(box, nullptr);
                EXPECT_EQ(dialog->FindWindow(10558 + k), nullptr);
                continue;
            }
            ASSERT_NE(box, nullptr);
            // Ids follow the slot: chooser 0 has 10558 and chooser 3 has 10561, directly after the
            // dialog's own 10557.
            EXPECT_EQ(dialog->FindWindow(10558 + k), box);
            EXPECT_TRUE(box->HasFlag(wxCB_READONLY));
            // Fatal on purpose, since the loop below reads 16 entries without checking the count
            // again.
            ASSERT_EQ(box->GetCount(), 16u);
            for (unsigned e = 0; e < 16; ++e) {
                EXPECT_EQ(box->GetString(e), TEVRA_ENTRIES[e]) << e;
                EXPECT_EQ(reinterpret_cast<intptr_t>(box->GetClientData(e)), TEVRA_LETTERS[e]) << e;
            }
            // The first chooser starts on "Tevra K7V", the others on "None".
            EXPECT_EQ(box->GetSelection(), k == 0 ? 1 : 0);
        }
        // For four ports this makes d, c, c, c, the letters of the starting selections.
        std::vector<int> defaults(static_cast<size_t>(ports), 'c');
        defaults[0] = 'd';
        EXPECT_EQ(dialog->GetDialogData(), defaults);
        EXPECT_EQ(wxDynamicCast(dialog->FindWindow(wxID_OK), wxButton)->GetLabel(), "&OK");
        EXPECT_EQ(dialog->FindWindow(wxID_CANCEL), nullptr);
        // The 400 by 300 passed in does not last; the dialog is fitted to its contents.
        EXPECT_EQ(dialog->GetSize(), dialog->GetBestSize());
        EXPECT_TRUE(CDummyTevraDevicesDialog::ShowToolTips());
        Dispose(dialog);
    }
    std::unique_ptr<wxObject> made(wxCreateDynamicObject(wxT("CDummyTevraDevicesDialog")));
    auto* unmade = wxDynamicCast(made.get(), CDummyTevraDevicesDialog);
    ASSERT_NE(unmade, nullptr);
    // Made by name, the object has no controls yet. Its slots must already be null, and
    // GetDialogData must give an empty list instead of following them.
    EXPECT_EQ(unmade->m_port_choosers[0], nullptr);
    EXPECT_TRUE(unmade->GetDialogData().empty());
}

struct ChooserRow
{
    // The number asked for, which may exceed the choosers made: 6 yields four.
    int ports;
    std::vector<int> entries; // per chooser
    std::vector<int> letters;
};

TEST(DummyTevraDevicesDialog, TheLettersOfTheSelectedEntries)
{
    const ChooserRow rows[] = {
        {2, {0, 7}, {'c', 'j'}},
        {2, {13, 14}, {'w', 'u'}},
        {4, {1, 5, 9, 15}, {'d', 'h', 'l', 'y'}},
        {4, {10, 11, 12, 0}, {'o', 'q', 's', 'c'}},
        {4, {2, 3, 4, 8}, {'e', 'f', 'g', 'k'}},
        // More ports than a host has are not offered; none gives no chooser.
        {6, {6, 6, 6, 6}, {'i', 'i', 'i', 'i'}},
        {0, {}, {}},
    };
    for (const ChooserRow& row : rows) {
        SCOPED_TRACE(row.ports);
        CDummyTevraDevicesDialog* dialog = MakeChooser(row.ports);
        // Counts by the row's entries and not by its ports; with 6 ports the latter would run past
        // the four choosers.
        for (size_t k = 0; k < row.entries.size(); ++k)
            dialog->m_port_choosers[k]->SetSelection(row.entries[k]);
        EXPECT_EQ(dialog->GetDialogData(), row.letters);
        Dispose(dialog);
    }
}

// Closing the chooser ends it without OK.
TEST(DummyTevraDevicesDialog, ClosingEndsWithoutOk)
{
    CDummyTevraDevicesDialog* dialog = MakeChooser(2);
    zvotest::RealModalRuns real_run;
    // Queued before ShowModal so that it runs inside the modal loop; a direct Close here would
    // come before there is a run to end.
    dialog->CallAfter([dialog] {
        dialog->Close();
        // Should closing not have ended it, this does, with an answer of its own.
        dialog->CallAfter([dialog] {
            // EndModal is valid only during a modal run. The differing answer turns a close that
            // does nothing into a failed comparison instead of a test that hangs.
            if (dialog->IsModal())
                dialog->EndModal(wxID_HELP);
        });
    });
    EXPECT_EQ(dialog->ShowModal(), wxID_CANCEL);
    Dispose(dialog);
}

// Under another language the caption's text and the prompt are translated; the entries stay.
TEST(DummyTevraDevicesDialog, EntryLabelsStayAsWritten)
{
    zvotest::ScopedTestCatalog german;
    ASSERT_TRUE(german.Loaded());
    // Proves that the catalogue does translate "None", so the untranslated entry below is the
    // dialog's doing and not a gap in the catalogue.
    ASSERT_EQ(_("None"), "Keines");
    CDummyTevraDevicesDialog* dialog = MakeChooser(2);
    EXPECT_EQ(wxDynamicCast(dialog->FindWindow(wxID_STATIC), wxStaticText)->GetLabel(),
              wxString::FromUTF8("Zu emulierende Tevra-Ger\u00e4te"));
    EXPECT_EQ(dialog->m_port_choosers[1]->GetString(0), "None");
    EXPECT_EQ(dialog->m_port_choosers[1]->GetString(10), "DREVO-ECG");
    Dispose(dialog);
}

struct EmulatedHostRow
{
    int model;
    std::vector<int> entries; // the choosers' entries; empty: as they come
    int answer;
    const char* name;
    // The port count the chooser is expected to be opened with for this model.
    int ports_shown;
};

// An emulated host asks the application's chooser for its modules.
TEST(DummyTevraDevicesDialog, AnEmulatedHostAsksTheChooser)
{
    // Untouched choosers answered with OK give one K7V, from the first chooser's starting entry.
    // Cancel on model 28 gives a K7V in all four places instead, and on model 33 none. A "None"
    // drops out of the name: {10, 5, 0, 9} names three modules.
    const EmulatedHostRow rows[] = {
        {22, {}, wxID_OK, "ZV-TA & Tevra-K7V", 2},
        {28, {}, wxID_CANCEL, "ZV-RA & Tevra-K7V & Tevra-K7V & Tevra-K7V & Tevra-K7V", 4},
        {32, {0, 0}, wxID_OK, "Zarvo Ambor", 2},
        {33, {}, wxID_CANCEL, "Zarvo AmborPro", 2},
        {28, {10, 5, 0, 9}, wxID_OK, "ZV-RA & TevraD-ECG & Tevra-PO2 & Tevra-IMS3", 4},
        {22, {0, 7}, wxID_OK, "ZV-TA & Tevra-GA2", 2},
    };
    CTevraChooserHook::Install(&CDummyTevraDevicesDialog::ChooseModules);
    for (const EmulatedHostRow& row : rows) {
        SCOPED_TRACE(row.name);
        // Stays -1 if the device is created without the chooser appearing.
        int shown = -1;
        std::unique_ptr<CDevice> made;
        wxTEST_DIALOG(made = CDeviceFactory::CreateEmulatedDevice(row.model, -1),
                      ExpectDriven<CDummyTevraDevicesDialog>([&](CDummyTevraDevicesDialog& d) {
                          EXPECT_EQ(d.GetId(), 10557);
                          EXPECT_EQ(d.GetTitle(), "CDummyTevraDevicesDialog");
                          EXPECT_FALSE(d.GetParent());
                          EXPECT_TRUE(d.HasFlag(wxCLOSE_BOX));
                          EXPECT_TRUE(d.HasFlag(wxRESIZE_BORDER));
                          shown = d.m_num_ports;
                          // A row without entries leaves the starting selections as they are.
                          for (size_t k = 0; k < row.entries.size(); ++k)
                              d.m_port_choosers[k]->SetSelection(row.entries[k]);
                          return row.answer;
                      }));
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->GetDeviceName(), row.name);
        EXPECT_EQ(shown, row.ports_shown);
        // A cast to a reference throws when the type is wrong, so a device of another class fails
        // the test here.
        auto& host = dynamic_cast<CModuleHostDevice&>(*made);
        // An emulated gas module never makes a base unit a gas analyser.
        EXPECT_EQ(host.m_is_gas_analyser, row.model == 32 || row.model == 33);
    }
    CTevraChooserHook::Uninstall();
}

} // namespace
