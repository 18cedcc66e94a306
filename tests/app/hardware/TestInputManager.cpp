// The generic input manager: the lists filled once, the range stored as a gain, the driven
// ground as bit 0 of the options word, names kept as stored, and the list handed back as
// stored.
#include "../frame/FrameTestSupport.h"

#include "CInputManager.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/testing.h>

#include <memory>
#include <vector>

using zvotest::ExpectTextEntry;

namespace {

CChannelMode GenericMode(const wxString& name, int gain, int hp, int lp, unsigned options = 0)
{
    CChannelMode mode;
    mode.m_name = name;
    mode.m_mode_number = gain;
    mode.m_hp_filter = hp;
    mode.m_lp_filter = lp;
    mode.m_options = options;
    mode.m_usb_code = 0x99;
    return mode;
}

std::unique_ptr<CInputManager> GenericDialog(const std::vector<CChannelMode>& modes, int current)
{
    auto dialog = std::make_unique<CInputManager>(nullptr);
    dialog->UpdateDialogWithData(modes, current);
    return dialog;
}

void GenericSelectMode(CInputManager& dialog, int index)
{
    dialog.m_mode_combo->SetSelection(index);
    wxCommandEvent chosen(wxEVT_COMBOBOX, CInputManager::ID_INPUT_COMBOBOX);
    dialog.ProcessWindowEvent(chosen);
}

void GenericSave(CInputManager& dialog)
{
    wxCommandEvent click(wxEVT_BUTTON, CInputManager::ID_INPUT_SAVE_BUTTON);
    dialog.ProcessWindowEvent(click);
}

} // namespace

TEST(InputManager, ListsAreFilledOnceWithTheFirstEntriesChosen)
{
    CInputManager dialog(nullptr);
    EXPECT_EQ(dialog.m_range_combo->GetCount(), 8u);
    EXPECT_EQ(dialog.m_range_combo->GetString(5), "12.5");
    EXPECT_EQ(dialog.m_range_combo->GetStringSelection(), "1000.0");
    EXPECT_EQ(dialog.m_hp_combo->GetString(0), "DC");
    EXPECT_EQ(dialog.m_hp_combo->GetString(1), "0.03");
    EXPECT_EQ(dialog.m_hp_combo->GetCount(), 4u);
    EXPECT_EQ(dialog.m_lp_combo->GetCount(), 30u);
    EXPECT_EQ(dialog.m_lp_combo->GetStringSelection(), "10");
    EXPECT_FALSE(dialog.m_driven_ground->GetValue());
    EXPECT_EQ(dialog.m_driven_ground->GetLabel(), "Driven Ground");
    std::unique_ptr<wxObject> made(wxCreateDynamicObject("CInputManager"));
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->IsKindOf(wxCLASSINFO(wxDialog)));
}

// Each range is stored as the gain 1000 divided by it, and each gain shows its range again.
TEST(InputManager, RangesAreStoredAsGains)
{
    const struct
    {
        const char* range;
        int gain;
    } cases[] = {{"1000.0", 1}, {"250.0", 4}, {"125.0", 8}, {"50.0", 20},
                 {"25.0", 40},  {"12.5", 80}, {"5.0", 200}, {"2.5", 400}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.range);
        auto dialog = GenericDialog({GenericMode("A", 1, 0, 10), GenericMode("B", c.gain, 0, 10)}, 0);
        dialog->m_range_combo->SetStringSelection(c.range);
        GenericSave(*dialog);
        EXPECT_EQ(dialog->GetDataFromDialog()[0].m_mode_number, c.gain);
        GenericSelectMode(*dialog, 1);
        EXPECT_EQ(dialog->m_range_combo->GetStringSelection(), c.range);
    }
}

// A gain no range gives (0, 3, negative) and an unknown corner leave the previous choice,
// which a Save then stores.
TEST(InputManager, UnknownValuesLeaveThePreviousChoice)
{
    auto dialog = GenericDialog({GenericMode("A", 20, 300, 500), GenericMode("B", 3, 7, 15),
                                 GenericMode("C", 0, 30, 20000), GenericMode("D", -4, 3000, 10)},
                                0);
    GenericSelectMode(*dialog, 1);
    EXPECT_EQ(dialog->m_range_combo->GetStringSelection(), "50.0");
    EXPECT_EQ(dialog->m_hp_combo->GetStringSelection(), "0.3");
    EXPECT_EQ(dialog->m_lp_combo->GetStringSelection(), "500");
    GenericSave(*dialog);
    const CChannelMode saved = dialog->GetDataFromDialog()[1];
    EXPECT_EQ(saved.m_mode_number, 20);
    EXPECT_EQ(saved.m_hp_filter, 300);
    EXPECT_EQ(saved.m_lp_filter, 500);
    for (int k : {2, 3}) {
        GenericSelectMode(*dialog, k);
        EXPECT_EQ(dialog->m_range_combo->GetStringSelection(), "50.0") << k;
    }
}

TEST(InputManager, DrivenGroundIsBitZeroOfTheOptionsWord)
{
    auto dialog = GenericDialog({GenericMode("A", 1, 0, 10, 5), GenericMode("B", 1, 0, 10, 6)}, 0);
    EXPECT_TRUE(dialog->m_driven_ground->GetValue());
    GenericSave(*dialog);
    EXPECT_EQ(dialog->GetDataFromDialog()[0].m_options, 1u);
    GenericSelectMode(*dialog, 1);
    EXPECT_FALSE(dialog->m_driven_ground->GetValue());
    dialog->m_driven_ground->SetValue(true);
    GenericSelectMode(*dialog, 0);
    EXPECT_EQ(dialog->GetDataFromDialog()[1].m_options, 1u);
    dialog->m_driven_ground->SetValue(false);
    GenericSave(*dialog);
    EXPECT_EQ(dialog->GetDataFromDialog()[0].m_options, 0u);
    EXPECT_EQ(dialog->GetDataFromDialog()[0].m_usb_code, 0x99u);
}

// The list comes back as stored: a change on screen is in it only after Save or a switch.
TEST(InputManager, TheListComesBackAsStored)
{
    auto dialog = GenericDialog({GenericMode("A", 1, 0, 10)}, 0);
    dialog->m_lp_combo->SetStringSelection("900");
    EXPECT_EQ(dialog->GetDataFromDialog()[0].m_lp_filter, 10);
    GenericSave(*dialog);
    EXPECT_EQ(dialog->GetDataFromDialog()[0].m_lp_filter, 900);
}

// Names are listed as stored, leading blanks and all; a cancelled New appends nothing.
TEST(InputManager, NamesAreKeptAsStored)
{
    auto dialog = GenericDialog({GenericMode("  ECG", 1, 0, 10)}, 0);
    EXPECT_EQ(dialog->m_mode_combo->GetString(0), "  ECG");
    wxCommandEvent click(wxEVT_BUTTON, CInputManager::ID_INPUT_NEW_BUTTON);
    wxTEST_DIALOG(dialog->ProcessWindowEvent(click), ExpectTextEntry(" Copy"));
    ASSERT_EQ(dialog->GetDataFromDialog().size(), 2u);
    EXPECT_EQ(dialog->m_mode_combo->GetString(1), " Copy");
    EXPECT_EQ(dialog->GetDataFromDialog()[0].m_name, "  ECG");
    wxTEST_DIALOG(dialog->ProcessWindowEvent(click), ExpectTextEntry(nullptr));
    EXPECT_EQ(dialog->GetDataFromDialog().size(), 2u);
}
