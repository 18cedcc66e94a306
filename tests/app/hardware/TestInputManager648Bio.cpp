// The input manager of the mode types with fixed tables: what fixed and user modes show,
// what Save stores (and what it keeps), the DC switch of the 648 recorder's inputs, the list
// operations through the dialog, and what OK hands to the two channels.
#include "../frame/FrameTestSupport.h"

#include "AppResources.h"
#include "CChannelUnitsSettings.h"
#include "CHardwareChannel.h"
#include "CInputManager648Bio.h"

#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/stattext.h>
#include <wx/testing.h>

#include <memory>
#include <vector>

using zvotest::DialogRecord;
using zvotest::ExpectBox;
using zvotest::ExpectDriven;
using zvotest::ExpectTextEntry;

namespace {

// Corners use different units: hp is in thousandths of a hertz (500 shows as "0.5") and lp in
// whole hertz. The range is a place in the mode type's range table, not a voltage. The code word
// 0x1234, the options word 7 and the unit "mV" act as markers: a store turns the 7 into 0 and must
// leave the other two alone.
CChannelMode BioMode(const wxString& name, int range, int hp, int lp)
{
    CChannelMode mode;
    mode.m_name = name;
    mode.m_mode_number = range;
    mode.m_hp_filter = hp;
    mode.m_lp_filter = lp;
    mode.m_usb_code = 0x1234;
    mode.m_options = 7;
    mode.m_unit = "mV";
    return mode;
}

// `fixed` recorder modes (range k, 0.5 Hz, 30 Hz), then the user's.
std::vector<CChannelMode> BioModes(int fixed, const std::vector<CChannelMode>& user = {})
{
    std::vector<CChannelMode> modes;
    // The range wraps at four so that it also exists in the shortest range tables used here, those
    // of types 5 and 6 with four entries. With five fixed modes the last one therefore has range 0
    // again.
    for (int k = 0; k < fixed; ++k)
        modes.push_back(BioMode(wxString::Format("Fixed %d", k), k % 4, 500, 30));
    modes.insert(modes.end(), user.begin(), user.end());
    return modes;
}

// Returns the labels in list order, so comparing the result checks order and count as well as
// content; an empty list gives an empty vector.
std::vector<wxString> BioEntries(const wxComboBox& list)
{
    std::vector<wxString> entries;
    for (unsigned k = 0; k < list.GetCount(); ++k)
        entries.push_back(list.GetString(k));
    return entries;
}

// The dialog has no parent window, so the returned pointer is its sole owner. `current` is the
// index of the mode to show, with -1 for a channel that is off.
std::unique_ptr<CInputManager648Bio> BioDialog(const std::vector<CChannelMode>& modes, int current, int type)
{
    auto dialog = std::make_unique<CInputManager648Bio>(nullptr);
    dialog->UpdateDialogWithData(modes, current, type);
    return dialog;
}

// Setting a selection in code sends no event, so the handler has to be run by hand. The selection
// must be set first, because the list already shows the new mode when a real user's event arrives.
void BioSelectMode(CInputManager648Bio& dialog, int index)
{
    dialog.m_mode_combo->SetSelection(index);
    wxCommandEvent chosen(wxEVT_COMBOBOX, CInputManager648Bio::ID_INPUT_COMBOBOX);
    dialog.ProcessWindowEvent(chosen);
}

void BioChooseHighPass(CInputManager648Bio& dialog, const wxString& label)
{
    // A label missing from the list fails here. The ASSERT leaves just this helper, so the calling
    // test goes on without the event having been sent.
    ASSERT_TRUE(dialog.m_hp_combo->SetStringSelection(label)) << label;
    wxCommandEvent chosen(wxEVT_COMBOBOX, CInputManager648Bio::ID_INPUT_HP_COMBOBOX);
    dialog.ProcessWindowEvent(chosen);
}

// The handler runs before this returns. A click that opens a prompt must therefore be wrapped in
// wxTEST_DIALOG with the expected answer.
void BioClick(CInputManager648Bio& dialog, int id)
{
    wxCommandEvent click(wxEVT_BUTTON, id);
    dialog.ProcessWindowEvent(click);
}

// The low-pass labels expected for a type 2 user mode, whether its high-pass is DC or not.
const std::vector<wxString> LOW_PASS_30 = {"10",   "20",   "30",   "40",   "50",    "60",   "70",   "80",
                                           "90",   "100",  "150",  "200",  "300",   "400",  "500",  "600",
                                           "700",  "800",  "900",  "1000", "2000",  "3000", "4000", "5000",
                                           "6000", "7000", "8000", "9000", "10000", "20000"};

} // namespace

// A fixed mode shows its own single values; a user mode every entry with its values chosen.
TEST(InputManager648Bio, FixedModesShowTheirOwnValuesUserModesEveryEntry)
{
    // Each row gives a mode, the entries its three lists should hold and the choice shown in each.
    // Type 2 has two range tables: place 1 is "500" when the high-pass is 0 (DC) and "250" when it
    // is 300.
    const struct
    {
        const char* name;
        int type;
        CChannelMode mode;
        bool fixed;
        // An empty lp means the low-pass entries are not compared; the type 3 user row checks just
        // the chosen label.
        std::vector<wxString> hp, lp, ranges;
        const char *hp_shown, *lp_shown, *range_shown, *units;
    } cases[] = {
        {"type 3, fixed", 3, BioMode("ECG1", 4, 500, 30), true, {"0.5"}, {"30"}, {"12.5"}, "0.5", "30", "12.5", "mV"},
        {"type 3, user",
         3,
         BioMode("Mine", 1, 5000, 5),
         false,
         {"0.05", "0.5", "5", "30", "100"},
         {},
         {"250", "125", "50", "25", "12.5", "5", "2.5"},
         "5",
         "5",
         "125",
         "mV"},
        {"type 2, fixed DC", 2, BioMode("DC", 1, 0, 1000), true, {"DC"}, {"1000"}, {"500"}, "DC", "1000", "500", "mV"},
        {"type 2, fixed 0.3",
         2,
         BioMode("AC", 1, 300, 1000),
         true,
         {"0.3"},
         {"1000"},
         {"250"},
         "0.3",
         "1000",
         "250",
         "mV"},
        {"type 2, user DC",
         2,
         BioMode("Mine", 2, 0, 100),
         false,
         {"DC", "0.03", "0.3", "3"},
         LOW_PASS_30,
         {"1000", "500", "200", "100", "50", "20", "10"},
         "DC",
         "100",
         "200",
         "mV"},
        {"type 2, user 3 Hz",
         2,
         BioMode("Mine", 7, 3000, 20000),
         false,
         {"DC", "0.03", "0.3", "3"},
         LOW_PASS_30,
         {"1000", "250", "125", "50", "25", "12.5", "5", "2.5"},
         "3",
         "20000",
         "2.5",
         "mV"},
        {"type 5, user",
         5,
         BioMode("Mine", 3, 10000, 150),
         false,
         {"0.5", "5", "10", "100"},
         {"5", "25", "150", "2000", "10000"},
         {"100", "200", "500", "1000"},
         "10",
         "150",
         "1000",
         ""},
        {"type 6, user",
         6,
         BioMode("Mine", 0, 0, 25),
         false,
         {"0"},
         {"5", "25", "150", "2000", "10000"},
         {"1", "2", "5", "10"},
         "0",
         "25",
         "1",
         "Volts"},
        {"type 7, fixed",
         7,
         BioMode("Fish", 6, 50, 2000),
         true,
         {"0.05"},
         {"2000"},
         {"500"},
         "0.05",
         "2000",
         "500",
         "uV"},
    };
    // Indexed by mode type: the number of leading places in the list that are locked. Type 6 has
    // none, so its user mode sits at index 0.
    const int fixed_counts[8] = {4, 4, 4, 5, 4, 3, 0, 1};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int fixed = fixed_counts[c.type];
        // Whether a mode is fixed depends on its place alone. A fixed case goes to the front, at
        // index 0; a user case takes the first place after the locked ones, for example index 5
        // for type 3.
        const int index = c.fixed ? 0 : fixed;
        std::vector<CChannelMode> modes = BioModes(fixed, {c.mode});
        if (c.fixed)
            modes.insert(modes.begin(), c.mode);
        auto dialog = BioDialog(modes, index, c.type);
        EXPECT_EQ(dialog->m_mode_combo->GetSelection(), index);
        EXPECT_EQ(BioEntries(*dialog->m_hp_combo), c.hp);
        if (!c.lp.empty())
            EXPECT_EQ(BioEntries(*dialog->m_lp_combo), c.lp);
        EXPECT_EQ(BioEntries(*dialog->m_range_combo), c.ranges);
        EXPECT_EQ(dialog->m_hp_combo->GetStringSelection(), c.hp_shown);
        EXPECT_EQ(dialog->m_lp_combo->GetStringSelection(), c.lp_shown);
        EXPECT_EQ(dialog->m_range_combo->GetStringSelection(), c.range_shown);
        EXPECT_EQ(dialog->m_units_text->GetLabel(), c.units);
    }
}

// Save stores the chosen range's place, the corners and a cleared options word; the other
// fields stay.
TEST(InputManager648Bio, SaveStoresTheChosenValues)
{
    // Type 3 locks places 0 to 4, so "Mine" at 5 can be edited. The range and low-pass are set
    // before the high-pass event is sent, so the checks also show that this event leaves those two
    // choices alone.
    auto dialog = BioDialog(BioModes(5, {BioMode("Mine", 0, 50, 10)}), 5, 3);
    dialog->m_range_combo->SetStringSelection("2.5");
    dialog->m_lp_combo->SetStringSelection("2000");
    BioChooseHighPass(*dialog, "30");
    BioClick(*dialog, CInputManager648Bio::ID_INPUT_SAVE_BUTTON);
    // The list is read directly because GetDataFromDialog stores the shown mode itself and would
    // hide a Save that did nothing.
    const CChannelMode& saved = dialog->m_list.Modes()[5];
    // "2.5" is the seventh entry of the type 3 range table, so its place is 6.
    EXPECT_EQ(saved.m_mode_number, 6);
    EXPECT_EQ(saved.m_lp_filter, 2000);
    EXPECT_EQ(saved.m_hp_filter, 30000);
    EXPECT_EQ(saved.m_options, 0u);
    EXPECT_EQ(saved.m_usb_code, 0x1234u);
    EXPECT_EQ(saved.m_unit, "mV");
}

// Type 2: the range's place stays when the high-pass goes to DC and back (1 shows 500 with
// DC, 250 with 0.3); the last place of the normal table becomes the last DC one.
TEST(InputManager648Bio, DcSwitchKeepsTheRangePlace)
{
    auto dialog = BioDialog(BioModes(4, {BioMode("Mine", 1, 300, 100), BioMode("Fine", 7, 300, 100)}), 4, 2);
    EXPECT_EQ(dialog->m_range_combo->GetStringSelection(), "250");
    BioChooseHighPass(*dialog, "DC");
    EXPECT_EQ(dialog->m_range_combo->GetStringSelection(), "500");
    EXPECT_EQ(dialog->m_range_combo->GetCount(), 7u);
    BioChooseHighPass(*dialog, "0.3");
    EXPECT_EQ(dialog->m_range_combo->GetStringSelection(), "250");
    BioChooseHighPass(*dialog, "DC");
    // No Save comes before this switch: leaving "Mine" is what stores its place 1 and its
    // high-pass 0.
    BioSelectMode(*dialog, 5);
    EXPECT_EQ(dialog->m_list.Modes()[4].m_mode_number, 1);
    EXPECT_EQ(dialog->m_list.Modes()[4].m_hp_filter, 0);

    // "Fine" has place 7, the last of the eight normal ranges. The DC table ends at place 6, so
    // the switch to DC must pull the place back to 6, shown as "10", and Save then stores 6.
    EXPECT_EQ(dialog->m_range_combo->GetStringSelection(), "2.5");
    BioChooseHighPass(*dialog, "DC");
    EXPECT_EQ(dialog->m_range_combo->GetStringSelection(), "10");
    BioClick(*dialog, CInputManager648Bio::ID_INPUT_SAVE_BUTTON);
    EXPECT_EQ(dialog->m_list.Modes()[5].m_mode_number, 6);
}

// The recorder's own modes are never rewritten: not by Save, a mode switch, OK or a
// high-pass choice, whatever their stored values.
TEST(InputManager648Bio, FixedModesAreNeverStored)
{
    std::vector<CChannelMode> modes = BioModes(4, {BioMode("Mine", 3, 30, 50)});
    // Range 12 lies past both type 2 range tables, and neither the 2 Hz high-pass nor the 7 Hz
    // low-pass is among the type's labels.
    modes[0] = BioMode("Odd", 12, 2000, 7);
    auto dialog = BioDialog(modes, 0, 2);
    // A code the table lacks is shown as it is; a range past the table shows none.
    EXPECT_EQ(BioEntries(*dialog->m_hp_combo), (std::vector<wxString>{"2"}));
    EXPECT_EQ(BioEntries(*dialog->m_range_combo), std::vector<wxString>{});
    EXPECT_EQ(BioEntries(*dialog->m_lp_combo), (std::vector<wxString>{"7"}));
    // Choosing the single entry again still sends the event that refills the ranges; the list must
    // stay empty for the unknown place 12.
    BioChooseHighPass(*dialog, "2");
    EXPECT_EQ(dialog->m_range_combo->GetCount(), 0u);
    BioClick(*dialog, CInputManager648Bio::ID_INPUT_SAVE_BUTTON);
    BioSelectMode(*dialog, 1);
    BioChooseHighPass(*dialog, "0.5");
    EXPECT_EQ(dialog->m_range_combo->GetCount(), 1u);
    // Going to the user mode and back makes the dialog leave fixed mode 1 after a high-pass
    // choice, which is where a user mode would be stored.
    BioSelectMode(*dialog, 4);
    BioSelectMode(*dialog, 1);
    // The result is dropped on purpose: the call is made because it stores the shown mode, here
    // fixed mode 1.
    dialog->GetDataFromDialog();
    for (int k : {0, 1}) {
        SCOPED_TRACE(k);
        const CChannelMode& kept = dialog->m_list.Modes()[static_cast<size_t>(k)];
        // The telling check: a store clears the options word even if the other values come out the
        // same, so a 7 here proves that none took place.
        EXPECT_EQ(kept.m_options, 7u);
        EXPECT_EQ(kept.m_mode_number, modes[static_cast<size_t>(k)].m_mode_number);
        EXPECT_EQ(kept.m_hp_filter, modes[static_cast<size_t>(k)].m_hp_filter);
        EXPECT_EQ(kept.m_lp_filter, modes[static_cast<size_t>(k)].m_lp_filter);
    }
}

// A stored value no entry offers shows no choice and is kept until the user makes one.
TEST(InputManager648Bio, UnmatchedStoredValuesAreKept)
{
    // The first row has no match in any of the three lists. The other two have corners their type
    // offers and only a range outside the table, one above it and one below zero.
    const struct
    {
        const char* name;
        CChannelMode mode;
        int type;
    } cases[] = {
        {"low-pass 7, high-pass 20, range 12", BioMode("Odd", 12, 20, 7), 2},
        {"range past the table", BioMode("Odd", 9, 50, 5), 3},
        {"negative range", BioMode("Odd", -1, 500, 10000), 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Taking the count from the tables puts the odd mode in the first unlocked place, where it
        // can be stored.
        const int fixed = CInputModeTables::ForModeType(c.type).num_fixed;
        auto dialog = BioDialog(BioModes(fixed, {c.mode}), fixed, c.type);
        // The ranges 12, 9 and -1 all give false, so each row expects an empty choice.
        const bool range_known = c.mode.m_mode_number >= 0 && c.mode.m_mode_number < 7;
        EXPECT_EQ(dialog->m_range_combo->GetSelection() != wxNOT_FOUND, range_known);
        const std::vector<CChannelMode> edited = dialog->GetDataFromDialog();
        // This refers into `edited`, a local copy of the list that has to outlive it.
        const CChannelMode& kept = edited[static_cast<size_t>(fixed)];
        EXPECT_EQ(kept.m_mode_number, c.mode.m_mode_number);
        EXPECT_EQ(kept.m_hp_filter, c.mode.m_hp_filter);
        EXPECT_EQ(kept.m_lp_filter, c.mode.m_lp_filter);
        // The cleared options word shows that the mode really was stored, so the odd values
        // survived a store rather than being skipped.
        EXPECT_EQ(kept.m_options, 0u);
    }
    // A choice made replaces the kept value.
    auto dialog = BioDialog(BioModes(4, {BioMode("Odd", 12, 20, 7)}), 4, 2);
    dialog->m_lp_combo->SetStringSelection("300");
    dialog->m_range_combo->SetSelection(2);
    const CChannelMode chosen = dialog->GetDataFromDialog()[4];
    EXPECT_EQ(chosen.m_lp_filter, 300);
    EXPECT_EQ(chosen.m_mode_number, 2);
    // Keeping works field by field: the high-pass was not chosen, so its 20 stays beside the new
    // low-pass and range.
    EXPECT_EQ(chosen.m_hp_filter, 20);
}

// Rename and New take the prompt's text, leading blanks dropped at the reload; a cancelled
// prompt changes nothing; a deleted fixed mode lets the next one into the locked places.
TEST(InputManager648Bio, ListOperationsThroughTheDialog)
{
    auto dialog = BioDialog(BioModes(4, {BioMode("Mine", 1, 0, 100)}), 4, 2);
    std::vector<wxString> seen;
    // Only leading blanks go: "  Slow " becomes "Slow ", with its trailing blank, in both the list
    // box and the stored mode.
    wxTEST_DIALOG(BioClick(*dialog, CInputManager648Bio::ID_INPUT_RENAME_BUTTON), ExpectTextEntry("  Slow ", &seen));
    EXPECT_EQ(seen, (std::vector<wxString>{"Rename Input Mode", "Mine"}));
    EXPECT_EQ(dialog->m_mode_combo->GetString(4), "Slow ");
    EXPECT_EQ(dialog->m_list.Modes()[4].m_name, "Slow ");
    wxTEST_DIALOG(BioClick(*dialog, CInputManager648Bio::ID_INPUT_RENAME_BUTTON), ExpectTextEntry(nullptr));
    EXPECT_EQ(dialog->m_list.Modes()[4].m_name, "Slow ");

    seen.clear();
    wxTEST_DIALOG(BioClick(*dialog, CInputManager648Bio::ID_INPUT_NEW_BUTTON), ExpectTextEntry("Copy", &seen));
    EXPECT_EQ(seen, (std::vector<wxString>{"Create Input Mode", "new mode"}));
    ASSERT_EQ(dialog->m_list.Modes().size(), 6u);
    EXPECT_EQ(dialog->m_mode_combo->GetSelection(), 5);
    // New copies the shown mode, high-pass included: place 1 reads "500" only with DC and would
    // read "250" otherwise.
    EXPECT_EQ(dialog->m_range_combo->GetStringSelection(), "500");
    wxTEST_DIALOG(BioClick(*dialog, CInputManager648Bio::ID_INPUT_NEW_BUTTON), ExpectTextEntry(nullptr));
    EXPECT_EQ(dialog->m_list.Modes().size(), 6u);

    // Fixed modes can't be edited but can be deleted, and any answer other than Yes must leave all
    // six modes.
    BioSelectMode(*dialog, 0);
    DialogRecord boxes;
    wxTEST_DIALOG(BioClick(*dialog, CInputManager648Bio::ID_INPUT_DELETE_BUTTON), ExpectBox(&boxes, wxCANCEL));
    EXPECT_EQ(boxes.messages, (std::vector<wxString>{"Are you sure you want to delete Fixed 0?"}));
    EXPECT_EQ(dialog->m_list.Modes().size(), 6u);
    wxTEST_DIALOG(BioClick(*dialog, CInputManager648Bio::ID_INPUT_DELETE_BUTTON), ExpectBox(nullptr, wxYES));
    EXPECT_EQ(dialog->m_mode_combo->GetSelection(), 0);
    EXPECT_EQ(dialog->m_mode_combo->GetString(0), "Fixed 1");
    // "Slow " is now in the fourth fixed place: one entry per list.
    BioSelectMode(*dialog, 3);
    EXPECT_EQ(dialog->m_mode_combo->GetStringSelection(), "Slow ");
    EXPECT_EQ(dialog->m_hp_combo->GetCount(), 1u);
    EXPECT_EQ(dialog->m_range_combo->GetStringSelection(), "500");
}

// A channel that is off: no mode shown, the lists as created, and New, Rename, Delete and
// Save do nothing.
TEST(InputManager648Bio, AChannelThatIsOffShowsTheCreatedLists)
{
    auto dialog = BioDialog(BioModes(4), -1, 2);
    EXPECT_EQ(dialog->m_mode_combo->GetSelection(), wxNOT_FOUND);
    // These are the lists' initial choices, not values of a mode. The range labels carry a decimal
    // ("1000.0"), unlike the type 2 table's "1000", which shows that no table was loaded.
    EXPECT_EQ(dialog->m_hp_combo->GetStringSelection(), "0.03");
    EXPECT_EQ(dialog->m_lp_combo->GetStringSelection(), "50");
    EXPECT_EQ(BioEntries(*dialog->m_range_combo),
              (std::vector<wxString>{"1000.0", "250.0", "125.0", "50.0", "25.0", "12.5", "5.0", "2.5"}));
    // The clicks have no wxTEST_DIALOG around them because none of these buttons may open a prompt
    // while no mode is shown.
    for (int id : {CInputManager648Bio::ID_INPUT_NEW_BUTTON, CInputManager648Bio::ID_INPUT_RENAME_BUTTON,
                   CInputManager648Bio::ID_INPUT_DELETE_BUTTON, CInputManager648Bio::ID_INPUT_SAVE_BUTTON})
        BioClick(*dialog, id);
    EXPECT_EQ(dialog->m_list.Modes().size(), 4u);
}

// Creation by name needs the class in the toolkit's run-time class table and a default
// constructor; an unknown name gives null.
TEST(InputManager648Bio, IsRegisteredWithTheToolkit)
{
    std::unique_ptr<wxObject> made(wxCreateDynamicObject("CInputManager648Bio"));
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->IsKindOf(wxCLASSINFO(wxDialog)));
}

namespace {

// A model-17 input bound to the reference channel, with its own one-mode table.
struct BioChannels
{
    BioChannels()
    {
        // The input's own list has a single mode of a different name, so a write of the edited
        // list to the input would show in both its size and its name.
        std::vector<CChannelMode> own = {BioMode("Hardware", 0, 50, 5)};
        own[0].m_mode_type = 3;
        input.SetChRecordingOptions(own);
        input.SetCurrentChannelMode(0);
        reference.SetHardwareChannel(&input);
        // Seven modes: fixed at 0 to 4, "Mine" at 5 and "Last" at 6. The channel uses 5 and the
        // reference 6, so deleting 6 affects the reference's current mode alone.
        std::vector<CChannelMode> shared = BioModes(5, {BioMode("Mine", 1, 500, 100), BioMode("Last", 1, 500, 100)});
        reference.SetChannelModeVector(shared, false);
        reference.m_mode_index = 6;
        channel.SetChannelModeVector(shared, false);
        channel.m_mode_index = 5;
    }
    // Declared before `reference`, which is given its address, so that it is destroyed after it.
    CHardwareChannel input;
    CChannelUnitsSettings reference;
    CChannelUnitsSettings channel;
};

} // namespace

// OK hands equal copies to both channels (not to the hardware input) and makes the shown
// mode the channel's; the reference channel's mode, deleted, is off. Cancel writes nothing.
TEST(InputManager648Bio, CustomInputModeWritesBothChannelsOnlyOnOk)
{
    for (int result : {wxID_OK, wxID_CANCEL}) {
        SCOPED_TRACE(result);
        BioChannels c;
        wxTEST_DIALOG(AppResources::CustomInputMode(nullptr, 3, &c.channel, &c.reference),
                      ExpectDriven<CInputManager648Bio>([&](CInputManager648Bio& dialog) {
                          EXPECT_EQ(dialog.GetTitle(), "Input Manager");
                          EXPECT_EQ(dialog.GetWindowStyleFlag() & wxRESIZE_BORDER, wxRESIZE_BORDER);
                          // The manager opens on the channel's mode, 5, not on the reference's 6.
                          EXPECT_EQ(dialog.m_mode_combo->GetSelection(), 5);
                          dialog.m_lp_combo->SetStringSelection("400");
                          // Moving to mode 6 stores the 400 in mode 5 without a Save; deleting 6
                          // then leaves 5 as the shown mode.
                          BioSelectMode(dialog, 6);
                          wxTEST_DIALOG(BioClick(dialog, CInputManager648Bio::ID_INPUT_DELETE_BUTTON),
                                        ExpectBox(nullptr, wxYES));
                          return result;
                      }));
        const bool ok = result == wxID_OK;
        EXPECT_EQ(c.channel.m_channel_modes.size(), ok ? 6u : 7u);
        EXPECT_EQ(c.reference.m_channel_modes.size(), ok ? 6u : 7u);
        // The option labels start with "Off", so there is one more than there are modes: 7 for 6
        // modes, 8 for 7.
        EXPECT_EQ(c.channel.m_options.GetCount(), ok ? 7u : 8u);
        EXPECT_EQ(c.channel.m_options[0], "Off");
        EXPECT_EQ(c.channel.m_channel_modes[5].m_lp_filter, ok ? 400 : 100);
        EXPECT_EQ(c.reference.m_channel_modes[5].m_lp_filter, ok ? 400 : 100);
        EXPECT_EQ(c.channel.m_mode_index, 5);
        // After OK the list ends at index 5, so the reference's 6 no longer exists and becomes -1,
        // which means off.
        EXPECT_EQ(c.reference.m_mode_index, ok ? -1 : 6);
        ASSERT_EQ(c.input.m_modes.size(), 1u);
        EXPECT_EQ(c.input.m_modes[0].m_name, "Hardware");
    }
}
