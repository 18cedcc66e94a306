// The IMU set-up dialog: its rows, what it shows of the data module's IMU settings and
// channels, what OK writes back (Cancel nothing), and the IMU view's set-up through it.
#include "CChartDocumentHost.h"
#include "CIMUSetupDialog.h"
#include "CPlxChartDocument.h"
#include "CzvoIMUDisplayGC.h"
#include "PlurimondApp.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/testing.h>

#include <array>
#include <memory>
#include <vector>

namespace {

using Slots = std::array<int, IMU_Setup::NUM_CHANNELS>;

// Builds the settings of one IMU from a plain list, and SlotsOf turns them back, so that whole
// IMUs can be written in tables and compared with one EXPECT_EQ.
IMU_Setup ImuOf(const Slots& slots)
{
    IMU_Setup imu;
    for (int i = 0; i < IMU_Setup::NUM_CHANNELS; ++i)
        imu.m_channel_index[i] = slots[static_cast<size_t>(i)];
    return imu;
}

Slots SlotsOf(const IMU_Setup& imu)
{
    Slots slots;
    for (int i = 0; i < IMU_Setup::NUM_CHANNELS; ++i)
        slots[static_cast<size_t>(i)] = imu.m_channel_index[i];
    return slots;
}

// -1 stands for no channel. All the values must be spelled out, because a std::array fills missing
// ones with 0, and 0 is the index of the first channel.
const Slots IMU_NONE = {-1, -1, -1, -1, -1, -1, -1, -1, -1};

// The application's data module, with analog inputs 0 to inputs - 1 titled "Input 1" and
// so on, and the given IMU settings; both are put back after the test.
class IMUSetupDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The tests change the application's one data module, so copies are taken here by value.
        // References would follow the changes and leave nothing to restore.
        m_saved_settings = Module().GetAcquisitionSettings();
        m_saved_imu = Module().GetIMUSettings();
    }
    void TearDown() override
    {
        Module().SetAcquisitionSettings(m_saved_settings, false);
        Module().GetIMUSettings() = m_saved_imu;
        // The document's views follow the channels put back, as after every change of the
        // settings; else a later frame would draw the channels this test replaced.
        wxGetApp().GetDocument()->OnAcquisitionSettingsChanged();
    }
    // Returns the live data module, so whatever a test sets through it is what the dialog and the
    // views read.
    static CDataModule& Module() { return wxGetApp().GetDocument()->DataModule(); }
    static void Inputs(size_t inputs)
    {
        CAcquisitionSettings settings = Module().GetAcquisitionSettings();
        // All kinds of channels are emptied, not just the analog inputs, so that the inputs added
        // below are the only channels and have the mapped indexes 0, 1, 2 and so on.
        settings.m_ain_calibration.clear();
        settings.m_dac_calibration.clear();
        settings.m_din_calibration.clear();
        settings.m_comp_settings.clear();
        settings.m_comp_calibration.clear();
        for (size_t c = 0; c < inputs; ++c) {
            CChannelUnitsSettings units;
            units.m_mode_index = 0;
            units.SetTitle(wxString::Format("Input %zu", c + 1));
            settings.m_ain_calibration.push_back(units);
        }
        // A failed ASSERT leaves just this helper, which must return void for it to compile; the
        // calling test would run on.
        ASSERT_EQ(Module().SetAcquisitionSettings(settings, false), 0);
    }
    static void Imus(const std::vector<Slots>& units, int max_acceleration)
    {
        // Writes through the reference into the live settings and replaces the whole list, so IMUs
        // from an earlier case cannot remain.
        CIMUSettings& imu = Module().GetIMUSettings();
        imu.m_imu_vector.clear();
        for (const Slots& slots : units)
            imu.m_imu_vector.push_back(ImuOf(slots));
        imu.m_max_acceleration = max_acceleration;
    }
    // A dialog filled from the data module, as the IMU view makes it.
    static std::unique_ptr<CIMUSetupDialog> Dialog()
    {
        auto dialog = std::make_unique<CIMUSetupDialog>(&Module(), nullptr, CIMUSetupDialog::ID_CIMUSETUPDIALOG,
                                                        wxT("IMUSetupDialog"), wxDefaultPosition, wxSize(400, 300),
                                                        CIMUSetupDialog::SYMBOL_STYLE);
        // The constructor does not get the values on show; this call fills the controls. Channels
        // and IMU settings therefore have to be in place before Dialog() is called.
        dialog->UpdateDialogWithData();
        return dialog;
    }
    // Chooses the channel titled `title` ("None" for none) in a slot's choice.
    static void Choose(CIMUSetupDialog& dialog, int slot, const char* title)
    {
        wxChoice& choice = *dialog.m_ch_choice[slot];
        // The position in the list is not the channel index: "None" is at 0, so "Input 1" is at 1
        // and is stored as 0.
        const int position = choice.FindString(wxString::FromUTF8(title));
        ASSERT_NE(position, wxNOT_FOUND) << title;
        // SetSelection sends no event, so the dialog has to pick the choice up later, in
        // GetDataFromDialog.
        choice.SetSelection(position);
    }
    static std::vector<wxString> Items(const wxChoice& choice)
    {
        std::vector<wxString> items;
        for (unsigned i = 0; i < choice.GetCount(); ++i)
            items.push_back(choice.GetString(i));
        return items;
    }

    CAcquisitionSettings m_saved_settings;
    CIMUSettings m_saved_imu;
};

TEST_F(IMUSetupDialogTest, RowsShownAndHidden)
{
    Inputs(2);
    Imus({}, 1);
    std::unique_ptr<CIMUSetupDialog> dialog = Dialog();
    ASSERT_NE(dialog->m_max_acc_spin, nullptr);
    EXPECT_EQ(dialog->m_max_acc_spin->GetId(), 10001);
    EXPECT_EQ(dialog->m_max_acc_spin->GetMin(), 1);
    EXPECT_EQ(dialog->m_max_acc_spin->GetMax(), 100);
    // These two controls are declared in the dialog but not created, so code that uses them has to
    // expect null.
    EXPECT_EQ(dialog->m_num_imu_spin, nullptr);
    EXPECT_EQ(dialog->m_imu_sel_combo, nullptr);
    struct Row
    {
        int slot;
        int choice_id;
        int label_id;
        const char* label;
        bool shown;
    };
    // The rows are listed with Roll, slot 4, before Pitch, slot 3. The ids follow the slot and not
    // the row: a choice is 10003 plus the slot and its label 10013 plus the slot, so Roll has
    // 10007 and 10017.
    const Row rows[] = {
        {0, 10003, 10013, "X-Acceleration Channel", true}, {1, 10004, 10014, "Y-Acceleration Channel", true},
        {2, 10005, 10015, "Z-Acceleration Channel", true}, {4, 10007, 10017, "Roll Channel", false},
        {3, 10006, 10016, "Pitch Channel", false},         {5, 10008, 10018, "Yaw Channel", false},
        {6, 10009, 10019, "X-Magnetic Channel", false},    {7, 10010, 10020, "Y-Magnetic Channel", false},
        {8, 10011, 10021, "Z-Magnetic Channel", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        EXPECT_EQ(dialog->m_ch_choice[row.slot]->GetId(), row.choice_id);
        EXPECT_EQ(dialog->m_ch_label[row.slot]->GetId(), row.label_id);
        EXPECT_EQ(dialog->m_ch_label[row.slot]->GetLabel(), wxString::FromUTF8(row.label));
        // Only the three acceleration rows are visible. The others exist and are filled just the
        // same, which lets their stored channels pass through the dialog.
        EXPECT_EQ(dialog->m_ch_choice[row.slot]->IsShown(), row.shown);
        EXPECT_EQ(dialog->m_ch_label[row.slot]->IsShown(), row.shown);
        // Every choice lists "None" and the channels, in mapped index order.
        EXPECT_EQ(Items(*dialog->m_ch_choice[row.slot]),
                  (std::vector<wxString>{wxT("None"), wxT("Input 1"), wxT("Input 2")}));
    }
    EXPECT_NE(dialog->FindWindow(wxID_OK), nullptr);
    EXPECT_NE(dialog->FindWindow(wxID_CANCEL), nullptr);
    EXPECT_EQ(dialog->GetName(), wxT("dialog"));
    EXPECT_FALSE(dialog->GetBitmapResource(wxT("any")).IsOk());
    EXPECT_FALSE(dialog->GetIconResource(wxT("any")).IsOk());
    EXPECT_TRUE(CIMUSetupDialog::ShowToolTips());
}

TEST_F(IMUSetupDialogTest, WhatOkWritesBack)
{
    struct Case
    {
        const char* name;
        size_t inputs;
        std::vector<Slots> stored;
        int stored_max;
        // The choices made for X, Y and Z (null: left as shown).
        const char* x;
        const char* y;
        const char* z;
        std::vector<Slots> written;
        // Serves twice: the value the spin control shows and the one written back, because the
        // limits of 1 to 100 apply when the dialog is filled and OK stores what is shown.
        int shown_max;
    };
    // In the case with hidden slots there are two inputs, so indexes 0 and 1 are kept while 7 and
    // 9 have no entry in the list and come back as -1. A choice of "Input 3" is written as 2.
    // Several slots may name the same channel.
    const Case cases[] = {
        {"an empty list gains one IMU",
         3,
         {},
         3,
         "Input 1",
         "Input 3",
         "Input 2",
         {{0, 2, 1, -1, -1, -1, -1, -1, -1}},
         3},
        {"the first of three is edited, all three written",
         3,
         {{0, 1, 2, -1, -1, -1, -1, -1, -1}, {2, 2, 2, 0, 0, 0, -1, -1, -1}, {1, -1, -1, -1, -1, -1, -1, -1, 0}},
         5,
         "None",
         nullptr,
         nullptr,
         {{-1, 1, 2, -1, -1, -1, -1, -1, -1}, {2, 2, 2, 0, 0, 0, -1, -1, -1}, {1, -1, -1, -1, -1, -1, -1, -1, 0}},
         5},
        {"hidden slots keep listed channels, others become -1",
         2,
         {{0, 1, -1, 1, 7, 0, -1, 9, 1}},
         1,
         nullptr,
         nullptr,
         nullptr,
         {{0, 1, -1, 1, -1, 0, -1, -1, 1}},
         1},
        {"a maximum of 0 is shown and stored as 1", 2, {IMU_NONE}, 0, nullptr, nullptr, nullptr, {IMU_NONE}, 1},
        {"a maximum of 250 is shown and stored as 100", 2, {IMU_NONE}, 250, nullptr, nullptr, nullptr, {IMU_NONE}, 100},
        {"no channel: every slot -1", 0, {{0, 1, 2, 3, 4, 5, 6, 7, 8}}, 1, nullptr, nullptr, nullptr, {IMU_NONE}, 1},
        {"one input for all three", 3, {}, 1, "Input 3", "Input 3", "Input 3", {{2, 2, 2, -1, -1, -1, -1, -1, -1}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Inputs(c.inputs);
        Imus(c.stored, c.stored_max);
        std::unique_ptr<CIMUSetupDialog> dialog = Dialog();
        EXPECT_EQ(dialog->m_cur_imu, 0);
        EXPECT_EQ(dialog->m_max_acc_spin->GetValue(), c.shown_max);
        if (c.stored.empty()) {
            // With no IMU stored, each slot starts at position 0, "None", including the hidden
            // ones.
            for (wxChoice* choice : dialog->m_ch_choice)
                EXPECT_EQ(choice->GetSelection(), 0);
        }
        if (c.inputs == 0) {
            for (wxChoice* choice : dialog->m_ch_choice)
                EXPECT_EQ(Items(*choice), std::vector<wxString>{wxT("None")});
        }
        const char* choices[] = {c.x, c.y, c.z};
        for (int slot = 0; slot < 3; ++slot)
            if (choices[slot])
                Choose(*dialog, slot, choices[slot]);
        // Until OK nothing reaches the data module.
        EXPECT_EQ(Module().GetIMUSettings().m_imu_vector.size(), c.stored.size());
        // Called directly in place of pressing OK, since the dialog is never shown here.
        dialog->GetDataFromDialog();
        const CIMUSettings& written = Module().GetIMUSettings();
        // An ASSERT, because the loop below uses the same index in both lists and would run past
        // the end of a shorter one.
        ASSERT_EQ(written.m_imu_vector.size(), c.written.size());
        for (size_t i = 0; i < c.written.size(); ++i)
            EXPECT_EQ(SlotsOf(written.m_imu_vector[i]), c.written[i]) << "IMU " << i;
        EXPECT_EQ(written.m_max_acceleration, c.shown_max);
    }
}

TEST_F(IMUSetupDialogTest, MaximumAccelerationFromTheSpinControl)
{
    Inputs(1);
    Imus({IMU_NONE}, 2);
    std::unique_ptr<CIMUSetupDialog> dialog = Dialog();
    // SetValue sends no spin event, so the next lines send one to run whatever the dialog does on
    // a change.
    dialog->m_max_acc_spin->SetValue(42);
    // The change alone writes nothing.
    wxSpinEvent changed(wxEVT_SPINCTRL, CIMUSetupDialog::ID_MAX_ACC_SPINCTRL);
    dialog->GetEventHandler()->ProcessEvent(changed);
    EXPECT_EQ(Module().GetIMUSettings().m_max_acceleration, 2);
    // The dialog works on its own copy of the settings, and the change must not add to or empty
    // its list of IMUs.
    EXPECT_EQ(dialog->m_imu_settings.m_imu_vector.size(), 1u);
    dialog->GetDataFromDialog();
    // Now that the data has been fetched, the 42 replaces the 2 that was still stored above.
    EXPECT_EQ(Module().GetIMUSettings().m_max_acceleration, 42);
}

// Answers the dialog as the user would: X on "Input 2", then OK or Cancel.
class ExpectIMUSetup : public wxExpectModalBase<CIMUSetupDialog, ExpectIMUSetup>
{
public:
    // OnInvoked is const and cannot change a member, so the parent it finds is handed back through
    // this pointer. The variable it points to must outlive the expectation.
    ExpectIMUSetup(bool confirm, wxWindow** parent) : m_confirm(confirm), m_parent(parent) {}

protected:
    int OnInvoked(CIMUSetupDialog* dialog) const override
    {
        *m_parent = dialog->GetParent();
        EXPECT_EQ(dialog->GetId(), CIMUSetupDialog::ID_CIMUSETUPDIALOG);
        EXPECT_EQ(dialog->GetTitle(), wxT("IMUSetupDialog"));
        wxChoice& x = *dialog->m_ch_choice[0];
        x.SetSelection(x.FindString(wxT("Input 2")));
        // The edits are made for Cancel too, so that the test has real changes that must be
        // dropped.
        dialog->m_max_acc_spin->SetValue(8);
        // This becomes the result of ShowModal, as if the user had pressed the button.
        return m_confirm ? wxID_OK : wxID_CANCEL;
    }

private:
    bool m_confirm;
    wxWindow** m_parent;
};

// A frame whose displays show the given document.
class DocumentFrame : public wxFrame, public CChartDocumentHost
{
public:
    // The document is set in the constructor, so it is already there when a display is created as
    // a child of the frame. The frame keeps using it, so the document must live longer.
    explicit DocumentFrame(CChartDocument* document) : wxFrame(nullptr, wxID_ANY, "imu") { SetChartDocument(document); }
};

TEST_F(IMUSetupDialogTest, TheViewsSetupRunsTheDialog)
{
    Inputs(3);
    Imus({{0, 1, 2, -1, -1, -1, -1, -1, -1}}, 1);
    CPlxChartDocument document(*wxGetApp().GetDocument());
    // The view does not open the dialog by itself; it calls this hook with itself as the parent.
    // The data module is looked up when the hook runs, not when it is installed.
    CzvoIMUDisplayGC::InstallSetupDialogHook(
        [](wxWindow* parent) { return CIMUSetupDialog::ShowForDisplay(Module(), parent); });
    auto* frame = new DocumentFrame(&document);
    auto* view = new CzvoIMUDisplayGC(frame, 11195);

    wxWindow* parent = nullptr;
    // The Cancel run comes first: the X slot must still be 0 and the maximum 1, which gives the OK
    // run below a known start.
    wxTEST_DIALOG(view->Setup(false, false), ExpectIMUSetup(false, &parent));
    EXPECT_EQ(parent, view);
    EXPECT_EQ(SlotsOf(Module().GetIMUSettings().m_imu_vector.at(0))[0], 0);
    EXPECT_EQ(view->m_imu_settings.m_max_acceleration, 1);

    wxTEST_DIALOG(view->Setup(false, false), ExpectIMUSetup(true, &parent));
    // "Input 2" has mapped index 1, so the slot goes from 0 to 1.
    EXPECT_EQ(SlotsOf(Module().GetIMUSettings().m_imu_vector.at(0))[0], 1);
    EXPECT_EQ(Module().GetIMUSettings().m_max_acceleration, 8);
    // The view holds its own copy of the settings, and after OK that copy has to be refreshed too,
    // or the view would go on drawing with the old channels.
    EXPECT_EQ(view->m_imu_settings.m_max_acceleration, 8);
    EXPECT_EQ(view->m_imu_settings.m_imu_vector.at(0).m_channel_index[0], 1);

    // The hook is stored outside this test, so an empty one is put back; later tests then do not
    // open this dialog.
    CzvoIMUDisplayGC::InstallSetupDialogHook({});
    frame->Destroy();
    // The frame is deleted in idle processing, not by Destroy(). Running it here removes the frame
    // and its view while the local document still exists.
    wxTheApp->ProcessIdle();
}

} // namespace
