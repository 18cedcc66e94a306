// The input manager of the bio-amplifier inputs: fixed and user modes, what each control
// shows and saves, the list operations with their prompts, and what OK hands to a channel.
#include "../frame/FrameTestSupport.h"

#include "AppResources.h"
#include "CChannelUnitsSettings.h"
#include "CHardwareChannel.h"
#include "CInputManagerKXX.h"

#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/spinctrl.h>
#include <wx/testing.h>

#include <vector>

using zvotest::DialogRecord;
using zvotest::ExpectBox;
using zvotest::ExpectDriven;
using zvotest::ExpectTextEntry;

namespace {

constexpr int FIXED = CInputManagerKXX::NUM_FIXED_KXX_modes;

CChannelMode KxxMode(const wxString& name, int range, int hp, int lp, int type = 4)
{
    CChannelMode mode;
    mode.m_name = name;
    mode.m_mode_number = range;
    mode.m_hp_filter = hp;
    mode.m_lp_filter = lp;
    mode.m_mode_type = type;
    mode.m_usb_code = 0x1234;
    mode.m_options = 7;
    return mode;
}

// The recorder's 21 modes (mode k: range k % 9, 0.5 Hz to 30 Hz, "Fixed k"), then the user's.
std::vector<CChannelMode> KxxModes(const std::vector<CChannelMode>& user = {})
{
    std::vector<CChannelMode> modes;
    for (int k = 0; k < FIXED; ++k)
        modes.push_back(KxxMode(wxString::Format("Fixed %d", k), k % 9, 500, 30));
    modes.insert(modes.end(), user.begin(), user.end());
    return modes;
}

std::vector<wxString> KxxEntries(const wxComboBox& list)
{
    std::vector<wxString> entries;
    for (unsigned k = 0; k < list.GetCount(); ++k)
        entries.push_back(list.GetString(k));
    return entries;
}

void KxxSelect(CInputManagerKXX& dialog, int index)
{
    dialog.m_mode_combo->SetSelection(index);
    wxCommandEvent chosen(wxEVT_COMBOBOX, CInputManagerKXX::ID_INPUT_COMBOBOX);
    dialog.OnInputComboboxSelected(chosen);
}

void KxxClick(CInputManagerKXX& dialog, int id)
{
    wxCommandEvent click(wxEVT_BUTTON, id);
    dialog.ProcessWindowEvent(click);
}

bool KxxLocked(const CInputManagerKXX& dialog)
{
    return dialog.m_hp_spin->GetMin() == dialog.m_hp_spin->GetMax() &&
           dialog.m_lp_spin->GetMin() == dialog.m_lp_spin->GetMax();
}

} // namespace

// Each mode as the controls show it: a fixed mode locked with its one range, a user mode
// free with all nine, no filter as 0 Hz and 10000 Hz, another type not at all.
TEST(InputManagerKXX, ModesAreShownLockedOrFree)
{
    const struct
    {
        const char* name;
        int index;
        double hp_shown;
        int lp_shown;
        std::vector<wxString> ranges;
        const char* range_shown;
        bool locked;
        bool shown;
    } cases[] = {
        {"fixed", 4, 0.5, 30, {"200 mV"}, "200 mV", true, true},
        {"user without filters", FIXED, 0, 10000, {}, "400 mV", false, true},
        {"user beyond the high-pass range", FIXED + 1, 1000, 1, {}, "12 mV", false, true},
        {"another type", FIXED + 2, 0, 0, {}, "", false, false},
    };
    const std::vector<wxString> all_ranges = {"12 mV",  "25 mV",  "50 mV",   "100 mV", "200 mV",
                                              "400 mV", "800 mV", "1200 mV", "2400 mV"};
    const std::vector<CChannelMode> modes =
        KxxModes({KxxMode("Mine", 5, -1, -1), KxxMode("Wide", 0, 2000000, 0), KxxMode("Resistance", 2, 0, 10, 105)});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CInputManagerKXX dialog(nullptr);
        dialog.UpdateDialogWithData(modes, c.index, 4);
        EXPECT_EQ(dialog.m_selected_index, c.index);
        EXPECT_EQ(dialog.m_mode_combo->GetSelection(), c.index);
        EXPECT_EQ(dialog.m_range_combo->IsShown(), c.shown);
        EXPECT_EQ(dialog.m_hp_spin->IsShown(), c.shown);
        EXPECT_EQ(dialog.m_lp_spin->IsShown(), c.shown);
        if (!c.shown)
            continue;
        EXPECT_DOUBLE_EQ(dialog.m_hp_spin->GetValue(), c.hp_shown);
        EXPECT_EQ(dialog.m_lp_spin->GetValue(), c.lp_shown);
        EXPECT_EQ(KxxEntries(*dialog.m_range_combo), c.ranges.empty() ? all_ranges : c.ranges);
        EXPECT_EQ(dialog.m_range_combo->GetStringSelection(), c.range_shown);
        EXPECT_EQ(KxxLocked(dialog), c.locked);
    }
}

// Saving a user mode stores the range's place, its code word, the corners in thousandths of
// a hertz and whole hertz, and a cleared options word; 2.01 Hz stays 2010.
TEST(InputManagerKXX, SaveStoresTheRangeCodeWordAndCorners)
{
    const unsigned codes[9] = {0x460, 0x560, 0x660, 0x760, 0x860, 0x800, 0x830, 0x820, 0x810};
    for (int range = 0; range < 9; ++range) {
        SCOPED_TRACE(range);
        CInputManagerKXX dialog(nullptr);
        dialog.UpdateDialogWithData(KxxModes({KxxMode("Mine", 8, 0, 100)}), FIXED, 4);
        dialog.m_range_combo->SetSelection(range);
        dialog.m_hp_spin->SetValue(2.01);
        dialog.m_lp_spin->SetValue(250);
        KxxClick(dialog, CInputManagerKXX::ID_INPUT_SAVE_BUTTON);
        const CChannelMode& saved = dialog.m_modes[FIXED];
        EXPECT_EQ(saved.m_mode_number, range);
        EXPECT_EQ(saved.m_usb_code, codes[range]);
        EXPECT_EQ(saved.m_hp_filter, 2010);
        EXPECT_EQ(saved.m_lp_filter, 250);
        EXPECT_EQ(saved.m_options, 0u);
    }
}

// A fixed mode keeps its range and corners through a visit; another mode is saved when
// the user moves on, and a mode of another type is never touched.
TEST(InputManagerKXX, MovingBetweenModesSavesTheOneLeft)
{
    CInputManagerKXX dialog(nullptr);
    const CChannelMode other = KxxMode("Resistance", 2, 0, 10, 105);
    dialog.UpdateDialogWithData(KxxModes({KxxMode("Mine", 1, 0, 100), other}), 3, 4);
    KxxSelect(dialog, FIXED);
    EXPECT_EQ(dialog.m_modes[3].m_hp_filter, 500);
    EXPECT_EQ(dialog.m_modes[3].m_lp_filter, 30);
    EXPECT_EQ(dialog.m_modes[3].m_mode_number, 3);
    EXPECT_EQ(dialog.m_modes[3].m_usb_code, 0x760u);
    dialog.m_lp_spin->SetValue(400);
    KxxSelect(dialog, FIXED + 1);
    EXPECT_EQ(dialog.m_modes[FIXED].m_lp_filter, 400);
    KxxClick(dialog, CInputManagerKXX::ID_INPUT_SAVE_BUTTON);
    KxxSelect(dialog, 3);
    EXPECT_EQ(dialog.m_modes[FIXED + 1].m_usb_code, other.m_usb_code);
    EXPECT_EQ(dialog.m_modes[FIXED + 1].m_options, other.m_options);
    EXPECT_EQ(dialog.m_modes[FIXED + 1].m_lp_filter, other.m_lp_filter);
    EXPECT_TRUE(KxxLocked(dialog));
}

// Rename and New take the prompt's text; a cancelled prompt changes nothing.
TEST(InputManagerKXX, RenameAndNewFollowThePrompt)
{
    CInputManagerKXX dialog(nullptr);
    dialog.UpdateDialogWithData(KxxModes({KxxMode("Mine", 1, 0, 100)}), FIXED, 4);
    std::vector<wxString> seen;
    wxTEST_DIALOG(KxxClick(dialog, CInputManagerKXX::ID_INPUT_RENAME_BUTTON), ExpectTextEntry("Slow", &seen));
    EXPECT_EQ(seen, (std::vector<wxString>{"Rename Input Mode", "Mine"}));
    EXPECT_EQ(dialog.m_modes[FIXED].m_name, "Slow");
    EXPECT_EQ(dialog.m_mode_combo->GetString(FIXED), "Slow");
    wxTEST_DIALOG(KxxClick(dialog, CInputManagerKXX::ID_INPUT_RENAME_BUTTON), ExpectTextEntry(nullptr));
    EXPECT_EQ(dialog.m_modes[FIXED].m_name, "Slow");

    // New copies a fixed mode into an editable one.
    KxxSelect(dialog, 2);
    seen.clear();
    wxTEST_DIALOG(KxxClick(dialog, CInputManagerKXX::ID_INPUT_NEW_BUTTON), ExpectTextEntry("Copy", &seen));
    EXPECT_EQ(seen, (std::vector<wxString>{"Create Input Mode", "new mode"}));
    ASSERT_EQ(dialog.m_modes.size(), size_t(FIXED + 2));
    EXPECT_EQ(dialog.m_modes.back().m_name, "Copy");
    EXPECT_EQ(dialog.m_modes.back().m_mode_number, 2);
    EXPECT_EQ(dialog.m_modes.back().m_hp_filter, 500);
    EXPECT_EQ(dialog.m_selected_index, FIXED + 1);
    EXPECT_FALSE(KxxLocked(dialog));
    EXPECT_EQ(dialog.m_range_combo->GetStringSelection(), "50 mV");
    wxTEST_DIALOG(KxxClick(dialog, CInputManagerKXX::ID_INPUT_NEW_BUTTON), ExpectTextEntry(nullptr));
    EXPECT_EQ(dialog.m_modes.size(), size_t(FIXED + 2));
}

// With no mode shown (the channel was off) neither New nor Rename nor Delete acts.
TEST(InputManagerKXX, WithoutAShownModeTheListOperationsDoNothing)
{
    CInputManagerKXX dialog(nullptr);
    dialog.UpdateDialogWithData(KxxModes(), -1, 4);
    EXPECT_EQ(dialog.m_mode_combo->GetSelection(), wxNOT_FOUND);
    for (int id : {CInputManagerKXX::ID_INPUT_NEW_BUTTON, CInputManagerKXX::ID_INPUT_RENAME_BUTTON,
                   CInputManagerKXX::ID_INPUT_DELETE_BUTTON, CInputManagerKXX::ID_INPUT_SAVE_BUTTON})
        KxxClick(dialog, id);
    EXPECT_EQ(dialog.m_modes.size(), size_t(FIXED));
    EXPECT_EQ(dialog.m_modes[0].m_usb_code, 0x1234u);
}

// Only Yes deletes; the mode before the deleted one is shown next (the first when the first
// went), and the places keep their lock, not their modes.
TEST(InputManagerKXX, DeleteAsksAndSelectsTheModeBefore)
{
    const struct
    {
        const char* name;
        std::vector<CChannelMode> modes;
        int index;
        int answer;
        size_t size_after;
        int selected_after;
    } cases[] = {
        {"No", KxxModes({KxxMode("A", 0, 0, 1)}), FIXED, wxNO, FIXED + 1, FIXED},
        {"Cancel", KxxModes({KxxMode("A", 0, 0, 1)}), FIXED, wxCANCEL, FIXED + 1, FIXED},
        {"Yes, a user mode", KxxModes({KxxMode("A", 0, 0, 1), KxxMode("B", 0, 0, 1)}), FIXED + 1, wxYES, FIXED + 1,
         FIXED},
        {"Yes, the first of three",
         {KxxMode("A", 0, 0, 1), KxxMode("B", 0, 0, 1), KxxMode("C", 0, 0, 1)},
         0,
         wxYES,
         2,
         0},
        {"Yes, the only one", {KxxMode("A", 0, 0, 1)}, 0, wxYES, 0, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CInputManagerKXX dialog(nullptr);
        dialog.UpdateDialogWithData(c.modes, c.index, 4);
        const wxString name = c.modes[static_cast<size_t>(c.index)].m_name;
        DialogRecord boxes;
        wxTEST_DIALOG(KxxClick(dialog, CInputManagerKXX::ID_INPUT_DELETE_BUTTON), ExpectBox(&boxes, c.answer));
        EXPECT_EQ(boxes.messages, (std::vector<wxString>{"Are you sure you want to delete " + name + "?"}));
        EXPECT_EQ(boxes.captions, (std::vector<wxString>{"Delete Input Mode"}));
        EXPECT_EQ(dialog.m_modes.size(), c.size_after);
        EXPECT_EQ(dialog.m_selected_index, c.selected_after);
        EXPECT_EQ(dialog.m_mode_combo->GetSelection(), c.selected_after);
    }

    // Deleting a fixed mode moves the first user mode into the locked places.
    CInputManagerKXX dialog(nullptr);
    dialog.UpdateDialogWithData(KxxModes({KxxMode("Mine", 1, 0, 100)}), 0, 4);
    wxTEST_DIALOG(KxxClick(dialog, CInputManagerKXX::ID_INPUT_DELETE_BUTTON), ExpectBox(nullptr, wxYES));
    KxxSelect(dialog, FIXED - 1);
    EXPECT_EQ(dialog.m_modes[FIXED - 1].m_name, "Mine");
    EXPECT_TRUE(KxxLocked(dialog));
}

// Names lose their leading blanks in the list and in the modes themselves.
TEST(InputManagerKXX, LeadingBlanksOfNamesAreDropped)
{
    CInputManagerKXX dialog(nullptr);
    dialog.UpdateDialogWithData({KxxMode("  ECG", 0, 0, 1), KxxMode("\tEMG ", 0, 0, 1)}, 0, 4);
    EXPECT_EQ(KxxEntries(*dialog.m_mode_combo), (std::vector<wxString>{"ECG", "EMG "}));
    EXPECT_EQ(dialog.m_modes[0].m_name, "ECG");
}

namespace {

// A bio-amplifier input whose current mode is of `type`.
struct KxxBoundInput
{
    explicit KxxBoundInput(int type)
    {
        std::vector<CChannelMode> modes = {KxxMode("Own", 0, 0, 1, type)};
        input.SetChRecordingOptions(modes);
        input.SetCurrentChannelMode(0);
    }
    CHardwareChannel input;
};

} // namespace

// Type 4 opens the manager on the preset holder's list while the holder's input records
// bio-amplifier modes, else on the channel's own; OK hands the list to its owner and the
// channel, never to the hardware input, and makes the shown mode current. Cancel writes
// nothing.
TEST(InputManagerKXX, CustomInputModeEditsTheRightListAndOnlyOkWrites)
{
    const struct
    {
        const char* name;
        int holder_type; // 0: the holder is bound to no input
        int result;
        bool holder_list;
    } cases[] = {
        {"holder of type 4, OK", 4, wxID_OK, true},
        {"holder of type 4, Cancel", 4, wxID_CANCEL, true},
        {"holder of type 2, OK", 2, wxID_OK, false},
        {"holder unbound, OK", 0, wxID_OK, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KxxBoundInput holder_input(c.holder_type);
        CChannelUnitsSettings holder;
        if (c.holder_type)
            holder.SetHardwareChannel(&holder_input.input);
        std::vector<CChannelMode> holder_modes = KxxModes({KxxMode("Shared", 1, 0, 100)});
        holder.SetChannelModeVector(holder_modes, false);
        CChannelUnitsSettings channel;
        std::vector<CChannelMode> own = KxxModes({KxxMode("Own 1", 1, 0, 100), KxxMode("Own 2", 1, 0, 100)});
        channel.SetChannelModeVector(own, false);
        channel.m_mode_index = FIXED;
        const size_t holder_size = holder.m_channel_modes.size();
        const size_t own_size = channel.m_channel_modes.size();

        std::vector<wxString> listed;
        wxTEST_DIALOG(AppResources::CustomInputMode(nullptr, 4, &channel, &holder),
                      ExpectDriven<CInputManagerKXX>([&](CInputManagerKXX& dialog) {
                          EXPECT_EQ(dialog.GetTitle(), "Input Manager");
                          EXPECT_EQ(dialog.GetId(), 10397);
                          listed = KxxEntries(*dialog.m_mode_combo);
                          KxxSelect(dialog, 0);
                          return c.result;
                      }));
        EXPECT_EQ(listed[FIXED], c.holder_list ? "Shared" : "Own 1");
        const bool ok = c.result == wxID_OK;
        EXPECT_EQ(channel.m_mode_index, ok ? 0 : FIXED);
        // The edited list went to its owner and to the channel, with the saved code word.
        const size_t edited_size = c.holder_list ? holder_size : own_size;
        EXPECT_EQ(channel.m_channel_modes.size(), ok ? edited_size : own_size);
        EXPECT_EQ(channel.m_options.GetCount(), channel.m_channel_modes.size() + 1);
        EXPECT_EQ(holder.m_channel_modes.size(), holder_size);
        if (ok)
            EXPECT_EQ(channel.m_channel_modes[0].m_usb_code, 0x460u);
        else
            EXPECT_EQ(channel.m_channel_modes[0].m_usb_code, 0x1234u);
        EXPECT_EQ(holder.m_channel_modes[0].m_usb_code, ok && c.holder_list ? 0x460u : 0x1234u);
        // The hardware input keeps its own list: the opener applies the mode afterwards.
        EXPECT_EQ(holder_input.input.m_modes.size(), 1u);
    }
}
