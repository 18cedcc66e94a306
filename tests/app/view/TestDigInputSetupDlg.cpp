// The digital-input set-up: what it shows of a stored definition, what OK stores, the
// legend, the reset row, and what it never touches.
#include "../frame/FrameTestSupport.h"

#include "CAcquisitionSettings.h"
#include "CCompChannelSettings.h"
#include "CDigInputSetupDlg.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/testing.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

// Used as input alone: NaN compares unequal even to itself, so an expected value can't be NaN.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// A settings record whose computed channel 1 is a digital-input channel; channel 0 and 2
// are there so that the index matters.
CAcquisitionSettings Settings(double p1, double p2, double p3, double p4, int subtype)
{
    CAcquisitionSettings settings;
    settings.m_comp_settings.resize(3);
    CCompChannelSettings& channel = settings.m_comp_settings[1];
    channel.m_function_type = 14;
    channel.m_subtype = subtype;
    channel.m_title = wxT("Pedal");
    channel.m_source_channels[0] = 96;
    // Parameter 0 isn't set by the dialog. A value other than the default shows whether OK leaves
    // it alone.
    channel.m_parameters[0] = 1000;
    channel.m_parameters[1] = p1;
    channel.m_parameters[2] = p2;
    channel.m_parameters[3] = p3;
    channel.m_parameters[4] = p4;
    return settings;
}

// The bit boxes from bit 15 down to bit 0, as the dialog shows them: 'x' checked, '~'
// third state, '.' unchecked.
std::string Bits(const CDigInputSetupDlg& dlg)
{
    std::string bits;
    // Runs downwards so that the text reads like a binary number, with bit 15 on the left.
    for (int bit = CDigInputSetupDlg::NUM_BITS - 1; bit >= 0; --bit) {
        const wxCheckBoxState state = dlg.m_bit_checkboxes[bit]->Get3StateValue();
        bits += state == wxCHK_CHECKED ? 'x' : state == wxCHK_UNDETERMINED ? '~' : '.';
    }
    return bits;
}

std::vector<double> Parameters(const CCompChannelSettings& channel)
{
    // Copied into a vector, which compares element by element and is printed when a check fails.
    return std::vector<double>(channel.m_parameters, channel.m_parameters + CCompChannelSettings::NUM_PARAMETERS);
}

class DigInputSetup : public ::testing::Test
{
protected:
    void SetUp() override { dlg = new CDigInputSetupDlg(nullptr); }
    // wxWidgets windows are destroyed through Destroy() and not by delete, since events for them
    // may still be pending.
    void TearDown() override { dlg->Destroy(); }

    // Answers for the whole row: the spin control decides, and both labels must agree with it or
    // the test fails here.
    bool ResetRowShown()
    {
        const bool shown = dlg->m_reset_time_spin->IsShown();
        for (int id : {CDigInputSetupDlg::ID_DIN_RESET_LABEL, CDigInputSetupDlg::ID_DIN_RESET_SEC_LABEL})
            EXPECT_EQ(dlg->FindWindow(id)->IsShown(), shown) << id;
        return shown;
    }

    // The legend boxes with the state each one shows.
    std::vector<std::pair<wxCheckBox*, wxCheckBoxState>> Legend() const
    {
        return {{dlg->m_legend_sel_checkbox, wxCHK_CHECKED},
                {dlg->m_legend_complement_checkbox, wxCHK_UNDETERMINED},
                {dlg->m_legend_unsel_checkbox, wxCHK_UNCHECKED}};
    }

    CDigInputSetupDlg* dlg = nullptr;
};

TEST_F(DigInputSetup, TheControlsAsBuilt)
{
    EXPECT_EQ(dlg->GetId(), 16757);
    EXPECT_EQ(dlg->GetTitle(), "Digital Inputs");
    EXPECT_FALSE(ResetRowShown());
    EXPECT_EQ(static_cast<wxStaticText*>(dlg->FindWindow(16760))->GetLabel(), "Reset After");
    EXPECT_EQ(static_cast<wxStaticText*>(dlg->FindWindow(16762))->GetLabel(), "sec");
    // These limits are also where stored seconds outside them end up when a definition is loaded.
    EXPECT_EQ(dlg->m_reset_time_spin->GetMin(), 1);
    EXPECT_EQ(dlg->m_reset_time_spin->GetMax(), 1000);
    EXPECT_EQ(dlg->m_reset_time_spin->GetValue(), 1);
    ASSERT_EQ(dlg->m_any_all_combo->GetCount(), 2u);
    EXPECT_EQ(dlg->m_any_all_combo->GetString(0), "Any Bit is Set");
    EXPECT_EQ(dlg->m_any_all_combo->GetString(1), "All Bits are Set");
    EXPECT_EQ(dlg->m_any_all_combo->GetValue(), "Any Bit is Set");
    EXPECT_TRUE(dlg->m_any_all_combo->HasFlag(wxCB_READONLY));
    for (int bit = 0; bit < CDigInputSetupDlg::NUM_BITS; ++bit) {
        SCOPED_TRACE(bit);
        EXPECT_EQ(dlg->m_bit_labels[bit]->GetId(), 16799 + bit);
        EXPECT_EQ(dlg->m_bit_labels[bit]->GetLabel(), std::to_string(bit));
        EXPECT_EQ(dlg->m_bit_checkboxes[bit]->GetId(), 16766 + bit);
        // The user can reach the third state by clicking a bit box. The legend boxes below can
        // show that state too, but clicks can't choose it.
        EXPECT_TRUE(dlg->m_bit_checkboxes[bit]->Is3rdStateAllowedForUser());
    }
    EXPECT_EQ(Bits(*dlg), "................");
    const std::vector<std::pair<wxCheckBox*, wxCheckBoxState>> legend = Legend();
    for (const auto& [box, state] : legend) {
        EXPECT_TRUE(box->Is3State());
        EXPECT_FALSE(box->Is3rdStateAllowedForUser());
        EXPECT_EQ(box->Get3StateValue(), state);
    }
    EXPECT_EQ(dlg->m_legend_sel_checkbox->GetLabel(), "Select Input");
    EXPECT_EQ(dlg->m_legend_complement_checkbox->GetLabel(), "Complement Input before selecting");
    EXPECT_EQ(dlg->m_legend_unsel_checkbox->GetLabel(), "Unselected Inputs");
}

// Parameter 1 is the mask of checked bits and parameter 2 that of third-state bits, and a bit in
// both counts as checked. With 0x8005 and 0x4006, bit 2 is in both, so the second mask is stored
// as 0x4002.
TEST_F(DigInputSetup, WhatItShowsAndWhatOkStores)
{
    struct Case
    {
        const char* what;
        double p1, p2, p3, p4;
        int subtype;
        const char* bits; // bit 15 first
        int choice;
        int seconds;
        // In the table the row is shown for subtypes 6 and 7 and hidden for the others, 0 to 5.
        // The seconds are loaded and stored either way.
        bool reset_row;
        double stored1, stored2;
    };
    // Far outside the int range. Such a value is held at the nearest int limit before its low 16
    // bits are taken: the largest int gives 0xFFFF, the smallest gives 0.
    const double huge = 1e12;
    const std::vector<Case> cases = {
        {"a new channel", 0, 0, 0, 0, 1, "................", 0, 1, false, 0, 0},
        {"both kinds of bits", 0x8005, 0x4006, 1, 30, 6, "x~...........x~x", 1, 30, true, 0x8005, 0x4002},
        {"bits above 15", 0x30001, 0x50002, 0, 1, 0, "..............~x", 0, 1, false, 1, 2},
        {"fractions dropped", 3.9, 4.99, 0.7, 2.7, 7, ".............~xx", 0, 2, true, 3, 4},
        {"parameter 3 of 2 means all", 0, 0, 2, 1000, 5, "................", 1, 1000, false, 0, 0},
        {"negative parameter 3", 0, 0, -1, 5000, 3, "................", 1, 1000, false, 0, 0},
        {"NaN everywhere", NaN, NaN, NaN, NaN, 6, "................", 0, 1, true, 0, 0},
        {"beyond the int range", huge, 0, huge, huge, 6, "xxxxxxxxxxxxxxxx", 1, 1000, true, 0xFFFF, 0},
        {"below the int range", 0, -huge, -huge, -huge, 2, "................", 1, 1, false, 0, 0},
        {"negative masks", -1, 0, 0, 1, 4, "xxxxxxxxxxxxxxxx", 0, 1, false, 0xFFFF, 0},
    };
    // One dialog serves all rows, so loading a record must overwrite everything that the previous
    // row left in the controls.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CAcquisitionSettings settings = Settings(c.p1, c.p2, c.p3, c.p4, c.subtype);
        const CCompChannelSettings before = settings.m_comp_settings[1];
        dlg->SetDialogParameters(&settings, 1);
        EXPECT_EQ(Bits(*dlg), c.bits);
        // Parameter 3 is cut to an integer first, and anything but 0 then means "All": 0.7 selects
        // entry 0, while 2 and -1 select entry 1. NaN counts as 0.
        EXPECT_EQ(dlg->m_any_all_combo->GetSelection(), c.choice);
        // The seconds are cut and then held between 1 and 1000: 2.7 gives 2, 0 gives 1 and 5000
        // gives 1000.
        EXPECT_EQ(dlg->m_reset_time_spin->GetValue(), c.seconds);
        EXPECT_EQ(ResetRowShown(), c.reset_row);
        EXPECT_EQ(dlg->m_cur_ch_index, 1);
        // Compared as bytes, because the NaN row would fail a comparison by value even with
        // nothing changed.
        EXPECT_EQ(
            std::memcmp(settings.m_comp_settings[1].m_parameters, before.m_parameters, sizeof before.m_parameters), 0)
            << "nothing written before OK";

        // No index is passed here; the dialog writes to the channel it remembered in
        // SetDialogParameters.
        dlg->GetSettings(&settings);
        const CCompChannelSettings& after = settings.m_comp_settings[1];
        // What is stored is what the controls show, not the original input: a record of 5000
        // seconds comes back as 1000 even if the user touched nothing.
        EXPECT_EQ(Parameters(after),
                  (std::vector<double>{1000, c.stored1, c.stored2, double(c.choice), double(c.seconds)}));
        EXPECT_EQ(after.m_subtype, c.subtype);
        EXPECT_EQ(after.m_function_type, 14);
        EXPECT_EQ(after.m_title, "Pedal");
        EXPECT_EQ(after.m_source_channels[0], 96);
        // The neighbours must still equal a freshly built record, which would catch a write to the
        // wrong index.
        EXPECT_EQ(Parameters(settings.m_comp_settings[0]), Parameters(CCompChannelSettings()));
        EXPECT_EQ(Parameters(settings.m_comp_settings[2]), Parameters(CCompChannelSettings()));
    }
}

TEST_F(DigInputSetup, OkStoresTheBoxesAsTheUserLeftThem)
{
    log_filename.clear();
    // Declared before the trace file, so it is destroyed after it and the folder outlives the file
    // kept inside.
    zvotest::TempDir dir;
    zvotest::TraceFile trace(dir.File("zarvo.log"));
    CAcquisitionSettings settings = Settings(0, 0, 0, 0, 1);
    dlg->SetDialogParameters(&settings, 1);
    dlg->m_bit_checkboxes[0]->Set3StateValue(wxCHK_CHECKED);
    dlg->m_bit_checkboxes[15]->Set3StateValue(wxCHK_UNDETERMINED);
    dlg->m_bit_checkboxes[7]->Set3StateValue(wxCHK_UNDETERMINED);
    dlg->m_any_all_combo->SetSelection(1);
    dlg->m_reset_time_spin->SetValue(12);
    dlg->GetSettings(&settings);
    // Bits 15 and 7 make 0x8080, that is 32768 + 128 = 32896, the number in the trace text below.
    EXPECT_EQ(Parameters(settings.m_comp_settings[1]), (std::vector<double>{1000, 1, 0x8080, 1, 12}));
    EXPECT_EQ(trace.Text(), "CDigInputSetupDlg::GetSettings: m_cur_ch_index = 1 \n"
                            "\t: param1 = 1.000000 param2 = 32896.000000 param3 = 1.000000 param4 = 12.000000\n");
}

TEST_F(DigInputSetup, LegendClicksLeaveTheLegendAsItWas)
{
    const std::vector<std::pair<wxCheckBox*, wxCheckBoxState>> legend = Legend();
    for (const auto& [box, state] : legend) {
        SCOPED_TRACE(box->GetLabel().utf8_string());
        // All three states are tried, so for each box two of them differ from what it must show
        // afterwards.
        for (wxCheckBoxState clicked : {wxCHK_CHECKED, wxCHK_UNCHECKED, wxCHK_UNDETERMINED}) {
            // What the toolkit does on a click: the new state first, then the event.
            box->Set3StateValue(clicked);
            wxCommandEvent click(wxEVT_CHECKBOX, box->GetId());
            click.SetEventObject(box);
            click.SetInt(clicked);
            // The handlers have run by the time this call returns, so the state can be checked at
            // once.
            box->ProcessWindowEvent(click);
            EXPECT_EQ(box->Get3StateValue(), state);
        }
    }
}

// The dispatcher's use: parameters written only when the dialog ends with OK.
class ExpectDigInputs : public wxExpectModalBase<CDigInputSetupDlg, ExpectDigInputs>
{
public:
    explicit ExpectDigInputs(int answer) : m_answer(answer) {}

protected:
    // Runs in place of the dialog's modal loop, when the dialog would be shown. It plays the
    // user's edits, and its return value becomes the result of ShowModal().
    int OnInvoked(CDigInputSetupDlg* dialog) const override
    {
        dialog->m_bit_checkboxes[3]->Set3StateValue(wxCHK_CHECKED);
        dialog->m_any_all_combo->SetSelection(1);
        dialog->m_reset_time_spin->SetValue(9);
        return m_answer;
    }

private:
    int m_answer;
};

TEST(DigInputSetupDispatcher, CancelLeavesTheRecord)
{
    // Both answers follow the same edits, so the answer alone decides whether the record changes.
    for (int answer : {wxID_CANCEL, wxID_OK}) {
        SCOPED_TRACE(answer);
        CAcquisitionSettings settings = Settings(0x11, 0x2, 0, 5, 6);
        CDigInputSetupDlg dialog(nullptr, 16757, _("Digital Inputs"), wxDefaultPosition, wxSize(400, 300),
                                 wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
        dialog.SetDialogParameters(&settings, 1);
        int result = 0;
        wxTEST_DIALOG(result = dialog.ShowModal(), ExpectDigInputs(answer));
        if (result == wxID_OK)
            dialog.GetSettings(&settings);
        // After OK the checked bit 3 joins the loaded mask: 0x11 + 0x08 = 0x19. The third-state
        // mask 0x2 wasn't edited and returns as it was.
        const std::vector<double> expected =
            answer == wxID_OK ? std::vector<double>{1000, 0x19, 0x2, 1, 9} : std::vector<double>{1000, 0x11, 0x2, 0, 5};
        EXPECT_EQ(Parameters(settings.m_comp_settings[1]), expected);
    }
}

} // namespace
