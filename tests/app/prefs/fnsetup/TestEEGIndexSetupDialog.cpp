// The EEG index set-up: each stored type as shown, the presets' bands and equations, custom
// band sets from the lists, Gamma, what OK stores and the dispatcher.
#include "FnSetupHarness.h"

#include "CEEGIndexSetupDialog.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/stattext.h>

#include <cmath>
#include <string>
#include <vector>

using namespace zvotest::fnsetup;

namespace {

using Fields = std::vector<std::string>;
using Items = std::vector<int>;

CCompChannelSettings IndexRecord(double p1, double p2, double p3)
{
    CCompChannelSettings record;
    record.m_function_type = 12;
    record.m_subtype = 16;
    record.m_parameters[0] = 256;
    record.m_parameters[1] = p1;
    record.m_parameters[2] = p2;
    record.m_parameters[3] = p3;
    return record;
}

Items Selected(const wxListBox* list)
{
    wxArrayInt selected;
    list->GetSelections(selected);
    return Items(selected.begin(), selected.end());
}

// The user's click on a list item with the control key held: the item toggled, then the
// list's event.
void ToggleItem(wxListBox* list, int item)
{
    if (list->IsSelected(item))
        list->Deselect(item);
    else
        list->SetSelection(item);
    wxCommandEvent event(wxEVT_LISTBOX, list->GetId());
    event.SetEventObject(list);
    event.SetInt(item);
    list->ProcessWindowEvent(event);
}

void ChooseType(wxChoice* choice, int type)
{
    choice->SetSelection(type);
    wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
    event.SetEventObject(choice);
    event.SetInt(type);
    choice->ProcessWindowEvent(event);
}

} // namespace

// Each stored type: the choice, the lists' selections and state, the equation, and what OK
// then stores; a type outside 0 to 4 opens as Relaxation, a custom index with its stored
// bands (bits beyond the four bands ignored).
TEST(EEGIndexSetupDialog, StoredTypeShownAndStoredAgain)
{
    struct Case
    {
        double p1, p2, p3;
        int type;
        Items numerator, denominator;
        const char* numerator_text;
        const char* denominator_text;
        double stored_p1, stored_p2;
    };
    const Case cases[] = {
        {0, 0, 51, 1, {0}, {1}, "Alpha Power", "Beta Power", 1, 2},
        {0, 0, 1, 1, {0}, {1}, "Alpha Power", "Beta Power", 1, 2},
        {7, 7, 2, 2, {1}, {0}, "Beta Power", "Alpha Power", 2, 1},
        {0, 0, 3.7, 3, {1}, {0, 2}, "Beta Power", "Alpha Power + Theta Power", 2, 5},
        {0, 0, -1, 1, {0}, {1}, "Alpha Power", "Beta Power", 1, 2},
        {0, 0, 4, 1, {0}, {1}, "Alpha Power", "Beta Power", 1, 2},
        {12, 19, 0, 0, {2, 3}, {0, 1}, "Theta Power + Delta Power", "Alpha Power + Beta Power", 12, 3},
        {15, 0, 0.5, 0, {0, 1, 2, 3}, {}, "Alpha Power + Beta Power + Theta Power + Delta Power", "", 15, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p3 << " " << c.p1 << "/" << c.p2);
        CCompChannelSettings record = IndexRecord(c.p1, c.p2, c.p3);
        CEEGIndexSetupDialog dialog(nullptr);
        dialog.SetDialogParameters(&record);
        EXPECT_EQ(dialog.m_type_choice->GetSelection(), c.type);
        EXPECT_EQ(Selected(dialog.m_numerator_list), c.numerator);
        EXPECT_EQ(Selected(dialog.m_denominator_list), c.denominator);
        EXPECT_EQ(dialog.m_numerator_list->IsEnabled(), c.type == 0);
        EXPECT_EQ(dialog.m_denominator_list->IsEnabled(), c.type == 0);
        EXPECT_EQ(dialog.m_numerator_text->GetLabel(), c.numerator_text);
        EXPECT_EQ(dialog.m_denominator_text->GetLabel(), c.denominator_text);
        dialog.GetCompChSettingsFromDialog(&record);
        EXPECT_EQ(record.m_parameters[1], c.stored_p1);
        EXPECT_EQ(record.m_parameters[2], c.stored_p2);
        EXPECT_EQ(record.m_parameters[3], c.type);
    }
}

// From Relaxation to Custom: the lists become editable with Alpha and Beta still selected
// and the equation blank; clicks in any order give the bands in list order; Gamma adds no
// band and no label; an empty denominator is stored as 0.
TEST(EEGIndexSetupDialog, CustomBandsFollowTheLists)
{
    CCompChannelSettings record = IndexRecord(0, 0, 51);
    CEEGIndexSetupDialog dialog(nullptr);
    dialog.SetDialogParameters(&record);
    ChooseType(dialog.m_type_choice, 0);
    EXPECT_TRUE(dialog.m_numerator_list->IsEnabled());
    EXPECT_EQ(Selected(dialog.m_numerator_list), Items({0}));
    EXPECT_EQ(Selected(dialog.m_denominator_list), Items({1}));
    EXPECT_EQ(dialog.m_numerator_text->GetLabel(), "");
    EXPECT_EQ(dialog.m_denominator_text->GetLabel(), "");
    for (const int item : {3, 4, 1, 2})
        ToggleItem(dialog.m_numerator_list, item);
    ToggleItem(dialog.m_denominator_list, 1);
    ToggleItem(dialog.m_denominator_list, 4);
    EXPECT_EQ(dialog.m_numerator_text->GetLabel(), "Alpha Power + Beta Power + Theta Power + Delta Power");
    EXPECT_EQ(dialog.m_denominator_text->GetLabel(), "");
    EXPECT_EQ(dialog.m_numerator_bands, 15u);
    EXPECT_EQ(dialog.m_denominator_bands, 0u);
    dialog.GetCompChSettingsFromDialog(&record);
    EXPECT_EQ(record.m_parameters[1], 15);
    EXPECT_EQ(record.m_parameters[2], 0);
    EXPECT_EQ(record.m_parameters[3], 0);

    // Back to a preset: Alpha to Delta deselected, Gamma left alone.
    ChooseType(dialog.m_type_choice, 3);
    EXPECT_EQ(Selected(dialog.m_numerator_list), Items({1, 4}));
    EXPECT_EQ(Selected(dialog.m_denominator_list), Items({0, 2, 4}));
    EXPECT_FALSE(dialog.m_numerator_list->IsEnabled());
    dialog.GetCompChSettingsFromDialog(&record);
    EXPECT_EQ(record.m_parameters[1], 2);
    EXPECT_EQ(record.m_parameters[2], 5);
    EXPECT_EQ(record.m_parameters[3], 3);
}

// Through the dispatcher: Cancel after edits writes nothing, OK the three parameters.
TEST(EEGIndexSetupDialog, DispatcherOpensItAndOnlyOkWrites)
{
    for (const int result : {wxID_CANCEL, wxID_OK}) {
        SCOPED_TRACE(result);
        CAcquisitionSettings settings =
            SettingsBuilder().Speed(256).Input(0).Computed(12, 16, "Index", 0, {256, 0, 0, 51}).Build();
        const auto outcome = RunFnSetup<CEEGIndexSetupDialog>(settings, 0, nullptr, [&](CEEGIndexSetupDialog& dialog) {
            EXPECT_EQ(dialog.GetTitle(), "EEGIndexSetupDialog");
            EXPECT_TRUE(dialog.HasFlag(wxRESIZE_BORDER));
            ChooseType(dialog.m_type_choice, 2);
            return result;
        });
        ExpectOnlyOkWrote(outcome, result, Fields{"param1", "param2", "param3"});
    }
}
