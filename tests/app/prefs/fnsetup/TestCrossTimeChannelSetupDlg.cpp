// The cross-time set-up: the channels offered, the trigger views, the measure table as
// stored and as written back, the expression's check and its keypad, and the dispatcher.
#include "FnSetupHarness.h"

#include "CCrossTimeChannelSetupDlg.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

using namespace zvotest::fnsetup;

namespace {

using Fields = std::vector<std::string>;

// Inputs 1 (in use) and 2 (displayed only), input 3 off, an output and a digital input,
// then computed channels 0 to 2, the last two cross-time channels.
SettingsBuilder CrossTimeChannels()
{
    return SettingsBuilder()
        .Speed(1000)
        .MixedRawChannels()
        .Computed(1, 0, "Rate")
        .Computed(15, 0, "Cross A", 0, {0, 2, 1, -1, 1})
        .Computed(15, 0, "Cross B", 0, {0, 2, 1, -1, 1});
}

// A measure table of 13 values: row k measure code codes[k], window k + 0.25 to k + 1.5,
// to-level 4.5.
std::vector<double> CrossTimeTable(const std::vector<double>& codes)
{
    std::vector<double> table;
    for (size_t k = 0; k < 4; ++k) {
        table.push_back(codes[k]);
        table.push_back(static_cast<double>(k) + 0.25);
        table.push_back(static_cast<double>(k) + 1.5);
    }
    table.push_back(4.5);
    return table;
}

struct TriggerViews
{
    bool mark, from_label, from, to_label, to;
};

TriggerViews ViewsOf(const CCrossTimeChannelSetupDlg& dialog)
{
    return {dialog.m_mark_text->IsShown(), dialog.m_from_label->IsShown(), dialog.m_from_spin->IsShown(),
            dialog.m_to_label->IsShown(), dialog.m_to_spin->IsShown()};
}

void ExpectMarkView(const CCrossTimeChannelSetupDlg& dialog)
{
    const TriggerViews views = ViewsOf(dialog);
    EXPECT_TRUE(views.mark);
    EXPECT_FALSE(views.from_label || views.from || views.to_label || views.to);
}

void ExpectCrossingView(const CCrossTimeChannelSetupDlg& dialog)
{
    const TriggerViews views = ViewsOf(dialog);
    EXPECT_FALSE(views.mark);
    EXPECT_TRUE(views.from_label && views.from && views.to_label && views.to);
}

std::multimap<wxString, int> CrossTimeKeys(const CCrossTimeChannelSetupDlg& dialog)
{
    return zvotest::fnsetup::KeysByCaption(dialog, CCrossTimeChannelSetupDlg::ID_CROSS_TIME_FIRST_KEY,
                                           dialog.m_keypad.NextId());
}

// A dialog on computed channel j of the settings, shown without a modal loop.
struct ShownCrossTime
{
    ShownCrossTime(CAcquisitionSettings& settings, int j) : dialog(nullptr)
    {
        dialog.SetDialogParameters(&settings, j);
        dialog.Show();
    }
    CCrossTimeChannelSetupDlg dialog;
};

// A parser that compiles nothing: it reports the text's length + 1, as the program's parser
// does when a checked text cannot be compiled.
class CUncompilableCrossTimeDlg : public CCrossTimeChannelSetupDlg
{
public:
    CUncompilableCrossTimeDlg() : CCrossTimeChannelSetupDlg(nullptr) {}

protected:
    int ParseExpression(const wxString& expression) override { return static_cast<int>(expression.length()) + 1; }
};

} // namespace

// Computed channel 0 is offered the raw channels only, channel n also computed channels 0 to
// n − 1 and never itself; the trigger list starts with "Mark contains ".
TEST(CrossTimeChannelSetupDlg, OffersTheChannelsBeforeThisOne)
{
    for (const int j : {1, 2, 0}) {
        SCOPED_TRACE(j);
        CAcquisitionSettings settings = CrossTimeChannels().Build();
        if (j == 0)
            settings.m_comp_settings[0].m_function_type = 15;
        CCrossTimeChannelSetupDlg dialog(nullptr);
        dialog.SetDialogParameters(&settings, j);
        for (int k = 0; k < CCrossTimeChannelSetupDlg::NUM_ROWS; ++k)
            EXPECT_TRUE(OffersChannelsBefore(*dialog.m_source_combo[k], settings, j)) << "row " << k;
        ASSERT_GE(dialog.m_trigger_combo->GetCount(), 1u);
        EXPECT_EQ(dialog.m_trigger_combo->GetString(0), "Mark contains ");
        std::vector<int> triggers = ListedChannels(*dialog.m_trigger_combo);
        EXPECT_EQ(triggers.front(), -1);
        triggers.erase(triggers.begin());
        EXPECT_EQ(triggers, ListedChannels(*dialog.m_source_combo[0]));
        const std::vector<int> wanted =
            j == 0 ? std::vector<int>{0, 1, 65, 96}
                   : (j == 1 ? std::vector<int>{0, 1, 65, 96, 128} : std::vector<int>{0, 1, 65, 96, 128, 129});
        EXPECT_EQ(ListedChannels(*dialog.m_source_combo[0]), wanted);
    }
}

// Each row's source selected where it is offered, none where it is not; the trigger views
// follow the stored trigger and the user's choice.
TEST(CrossTimeChannelSetupDlg, SourcesAndTriggerAsStored)
{
    struct Case
    {
        const char* name;
        double trigger;
        int selected;        // trigger entry, -1 none
        bool mark, crossing; // the views shown
    };
    const Case cases[] = {
        {"mark trigger", -1, 0, true, false},
        {"displayed input", 1, 2, false, true},
        {"computed channel before", 128, 5, false, true},
        {"input that is off", 2, -1, false, false},
        {"this channel", 130, -1, false, false},
        {"no channel at all", 77, -1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CAcquisitionSettings settings = CrossTimeChannels().Build();
        CCompChannelSettings& entry = settings.m_comp_settings[2];
        entry.m_source_channels[0] = 0;
        entry.m_source_channels[1] = 129;
        entry.m_source_channels[2] = -1;
        entry.m_source_channels[3] = 2;
        entry.m_parameters[3] = c.trigger;
        CCrossTimeChannelSetupDlg dialog(nullptr);
        dialog.SetDialogParameters(&settings, 2);
        EXPECT_EQ(dialog.m_source_combo[0]->GetSelection(), 0);
        EXPECT_EQ(dialog.m_source_combo[1]->GetSelection(), 5);
        EXPECT_EQ(dialog.m_source_combo[2]->GetSelection(), wxNOT_FOUND);
        EXPECT_EQ(dialog.m_source_combo[3]->GetSelection(), wxNOT_FOUND);
        EXPECT_EQ(dialog.m_trigger_combo->GetSelection(), c.selected);
        const TriggerViews views = ViewsOf(dialog);
        EXPECT_EQ(views.mark, c.mark);
        EXPECT_EQ(views.from_label && views.from && views.to_label && views.to, c.crossing);
        EXPECT_EQ(views.from_label || views.from || views.to_label || views.to, c.crossing);
    }
    // The user's choice turns the views round, and back.
    CAcquisitionSettings settings = CrossTimeChannels().Build();
    CCrossTimeChannelSetupDlg dialog(nullptr);
    dialog.SetDialogParameters(&settings, 2);
    ExpectMarkView(dialog);
    ChooseEntry(dialog.m_trigger_combo, 3);
    ExpectCrossingView(dialog);
    ChooseEntry(dialog.m_trigger_combo, 0);
    ExpectMarkView(dialog);
}

// The measure table is shown only with exactly 13 values; a stored measure the list does not
// hold shows "Mean". Title, units, duration, delay, from-level, expression (caret at its
// end) and mark text as stored.
TEST(CrossTimeChannelSetupDlg, FillShowsTheMeasureTableOfThirteenValues)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        const char* name;
        std::vector<double> extra;
        std::vector<int> measures;
        bool shown;
    };
    std::vector<double> twelve = CrossTimeTable({1, 2, 3, 4});
    twelve.pop_back();
    std::vector<double> fourteen = CrossTimeTable({1, 2, 3, 4});
    fourteen.push_back(9);
    const Case cases[] = {
        {"13 values", CrossTimeTable({1, 2, 3, 4}), {1, 2, 3, 4}, true},
        {"codes the list lacks", CrossTimeTable({7, -1, nan, 4.9}), {0, 0, 0, 4}, true},
        {"12 values", twelve, {0, 0, 0, 0}, false},
        {"14 values", fourteen, {0, 0, 0, 0}, false},
        {"none", {}, {0, 0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CAcquisitionSettings settings = CrossTimeChannels().Build();
        CCompChannelSettings& entry = settings.m_comp_settings[2];
        entry.m_extra_parameters = c.extra;
        entry.m_parameters[1] = 2.5;
        entry.m_parameters[2] = 0.75;
        entry.m_parameters[4] = 3.25;
        entry.m_expression = wxT("(A+B)/2");
        entry.m_mark_string = wxT("stim");
        settings.m_comp_calibration[2].m_units = wxT("mmHg");
        settings.m_comp_calibration[2].SetTitle(wxT("Peak"));
        const CAcquisitionSettings stored = settings;
        CCrossTimeChannelSetupDlg dialog(nullptr);
        dialog.SetDialogParameters(&settings, 2);
        for (int k = 0; k < CCrossTimeChannelSetupDlg::NUM_ROWS; ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(dialog.m_measure_combo[k]->GetSelection(), c.measures[static_cast<size_t>(k)]);
            EXPECT_DOUBLE_EQ(dialog.m_start_spin[k]->GetValue(), c.shown ? k + 0.25 : 0);
            EXPECT_DOUBLE_EQ(dialog.m_end_spin[k]->GetValue(), c.shown ? k + 1.5 : 0);
        }
        EXPECT_DOUBLE_EQ(dialog.m_to_spin->GetValue(), c.shown ? 4.5 : 1);
        EXPECT_DOUBLE_EQ(dialog.m_duration_spin->GetValue(), 2.5);
        EXPECT_DOUBLE_EQ(dialog.m_delay_spin->GetValue(), 0.75);
        EXPECT_DOUBLE_EQ(dialog.m_from_spin->GetValue(), 3.25);
        EXPECT_EQ(dialog.m_expression_text->GetValue(), "(A+B)/2");
        EXPECT_EQ(dialog.m_expression_text->GetInsertionPoint(), 7);
        EXPECT_EQ(dialog.m_mark_text->GetValue(), "stim");
        EXPECT_EQ(dialog.m_units_text->GetValue(), "mmHg");
        EXPECT_EQ(dialog.m_title_text->GetValue(), "Peak");
        EXPECT_TRUE(zvotest::fnsetup::ChangedFields(stored.m_comp_settings[2], settings.m_comp_settings[2]).empty());
    }
}

// What GetSettings writes: every field as the controls show it, the table as 13 values
// whatever was stored, the title and units into the channel's units record; a list without a
// selection keeps the stored source or trigger; FUNCTION and the speed stay. Two trace lines.
TEST(CrossTimeChannelSetupDlg, GetSettingsWritesTheControls)
{
    zvotest::TempDir folder;
    zvotest::TraceFile trace(folder.File("trace.log"));
    for (const size_t stored_count : {size_t{12}, size_t{13}, size_t{14}, size_t{0}}) {
        SCOPED_TRACE(stored_count);
        CAcquisitionSettings settings = CrossTimeChannels().Build();
        CCompChannelSettings& entry = settings.m_comp_settings[2];
        entry.m_subtype = 3;
        entry.m_parameters[0] = 1000;
        entry.m_source_channels[0] = 0;
        entry.m_source_channels[1] = 2;  // an input that is off: not offered
        entry.m_source_channels[2] = -1; // unused
        entry.m_source_channels[3] = 129;
        entry.m_parameters[3] = 77; // no such channel: no trigger selected
        entry.m_extra_parameters.assign(stored_count, 2.0);
        CCrossTimeChannelSetupDlg dialog(nullptr);
        dialog.SetDialogParameters(&settings, 2);
        ChooseChannel(*dialog.m_source_combo[0], 65);
        dialog.m_measure_combo[1]->SetSelection(3);
        dialog.m_start_spin[1]->SetValue(0.5);
        dialog.m_end_spin[1]->SetValue(2.25);
        dialog.m_to_spin->SetValue(7.5);
        dialog.m_from_spin->SetValue(2);
        dialog.m_duration_spin->SetValue(5);
        dialog.m_delay_spin->SetValue(1.5);
        dialog.m_expression_text->ChangeValue(wxT("A-B"));
        dialog.m_mark_text->ChangeValue(wxT("hidden text"));
        dialog.m_title_text->ChangeValue(wxT("Drop"));
        dialog.m_units_text->ChangeValue(wxT("mV"));
        dialog.GetSettings(&settings);

        EXPECT_EQ(entry.m_source_channels[0], 65);
        EXPECT_EQ(entry.m_source_channels[1], 2);
        EXPECT_EQ(entry.m_source_channels[2], -1);
        EXPECT_EQ(entry.m_source_channels[3], 129);
        EXPECT_EQ(entry.m_parameters[3], 77);
        EXPECT_EQ(entry.m_parameters[0], 1000);
        EXPECT_EQ(entry.m_parameters[1], 5);
        EXPECT_EQ(entry.m_parameters[2], 1.5);
        EXPECT_EQ(entry.m_parameters[4], 2);
        EXPECT_EQ(entry.m_function_type, 15);
        EXPECT_EQ(entry.m_subtype, 3);
        EXPECT_EQ(entry.m_title, "Cross B");
        EXPECT_EQ(entry.m_expression, "A-B");
        EXPECT_EQ(entry.m_mark_string, "hidden text");
        const std::vector<double> shown_rows =
            stored_count == 13 ? std::vector<double>{2, 2, 2} : std::vector<double>{0, 0, 0};
        const std::vector<double> wanted = {
            shown_rows[0], shown_rows[1], shown_rows[2], 3,  0.5, 2.25, shown_rows[0], shown_rows[1], shown_rows[2],
            shown_rows[0], shown_rows[1], shown_rows[2], 7.5};
        EXPECT_EQ(entry.m_extra_parameters, wanted);
        EXPECT_EQ(settings.m_comp_calibration[2].GetTitle(), "Drop");
        EXPECT_EQ(settings.m_comp_calibration[2].m_units, "mV");
        EXPECT_EQ(settings.m_comp_calibration[1].GetTitle(), "Cross A");
    }
    EXPECT_TRUE(trace.Holds("CCrossTimeChannelSetupDlg::GetSettings: m_cur_ch_index = 2 \n")) << trace.Text();
    EXPECT_TRUE(trace.Holds("\t: ch1 = 65 ch2 = 2 ch3 = -1 ch4 = 129 fn_str = A-B\n")) << trace.Text();
}

// The check of the expression: a valid one passes in silence (Check says "Function OK!"), an
// empty one is refused without a word, an invalid one gets the message with the text before
// the error and the caret there; OK closes the dialog only on a valid expression.
TEST(CrossTimeChannelSetupDlg, ExpressionCheckedBeforeOkIsAccepted)
{
    const ExpressionCase cases[] = {
        {"A", -1, nullptr},    {"(A+B)*sqrt(C)-D/2", -1, nullptr},
        {"", 0, nullptr},      {"*A", 0, ""},
        {"A+*B", 2, "A+"},     {"A + E", 4, "A + "},
        {"sin(A", 5, "sin(A"},
    };
    for (const ExpressionCase& c : cases) {
        SCOPED_TRACE(c.expression);
        CAcquisitionSettings settings = CrossTimeChannels().Build();
        ShownCrossTime shown(settings, 2);
        zvotest::fnsetup::ExpectExpressionCheck(shown.dialog, shown.dialog.m_expression_text,
                                                CCrossTimeChannelSetupDlg::ID_MATH_CHECK_BUTTON, c);
    }
}

// A text the parser checks but cannot compile is reported past its end: the caret stands at
// the end of the text and the message shows all of it.
TEST(CrossTimeChannelSetupDlg, AnUncompilableExpressionPutsTheCaretAtItsEnd)
{
    CAcquisitionSettings settings = CrossTimeChannels().Build();
    CUncompilableCrossTimeDlg dialog;
    dialog.SetDialogParameters(&settings, 2);
    dialog.m_expression_text->ChangeValue(wxT("A+B"));
    DialogRecord boxes;
    int result = 0;
    wxTEST_DIALOG(result = dialog.CheckFunction(), ExpectBox(&boxes, wxOK));
    EXPECT_EQ(result, 3);
    EXPECT_EQ(dialog.m_expression_text->GetInsertionPoint(), 3);
    EXPECT_EQ(boxes.messages, (std::vector<wxString>{"Error Parsing Channel Math Function after \nA+B"}));
}

// Every key writes its token over the selection (at the caret without one) and leaves the
// caret after it; the empty cells write nothing.
TEST(CrossTimeChannelSetupDlg, KeysReplaceTheSelectionWithTheirToken)
{
    const std::map<wxString, wxString> tokens = {
        {"A ", "A"},        {"B", "B"},         {"C", "C"},           {"D", "D"},       {"0", "0"},
        {"1", "1"},         {"2", "2"},         {"3", "3"},           {"4", "4"},       {"5", "5"},
        {"6", "6"},         {"7", "7"},         {"8", "8"},           {"9", "9"},       {".", "."},
        {"+", "+"},         {"-", "-"},         {"*", "*"},           {"/", "/"},       {"(", "("},
        {")", ")"},         {"sin", "sin()"},   {"cos", "cos()"},     {"tan", "tan()"}, {"asin", "asin()"},
        {"acos", "acos()"}, {"atan", "atan()"}, {"exp", "exp()"},     {"log", "log()"}, {"sqrt", "sqrt()"},
        {"abs", "abs()"},   {"ceil", "ceil()"}, {"floor", "floor()"}, {"", ""},
    };
    CAcquisitionSettings settings = CrossTimeChannels().Build();
    ShownCrossTime shown(settings, 2);
    CCrossTimeChannelSetupDlg& dialog = shown.dialog;
    const std::multimap<wxString, int> keys = CrossTimeKeys(dialog);
    EXPECT_EQ(keys.size(), 36u); // 33 keys and 3 empty cells
    EXPECT_EQ(keys.count(""), 3u);
    for (const auto& [caption, id] : keys) {
        SCOPED_TRACE(caption.ToStdString());
        ASSERT_EQ(tokens.count(caption), 1u);
        zvotest::fnsetup::ExpectKeyWrites(dialog, dialog.m_expression_text, id, tokens.at(caption));
    }
}

// A character typed while the dialog itself has the keyboard lands in the expression at its
// caret.
TEST(CrossTimeChannelSetupDlg, TypedCharactersLandInTheExpression)
{
    CAcquisitionSettings settings = CrossTimeChannels().Build();
    ShownCrossTime shown(settings, 2);
    CCrossTimeChannelSetupDlg& dialog = shown.dialog;
    dialog.m_expression_text->ChangeValue(wxT("A+"));
    dialog.m_expression_text->SetInsertionPointEnd();
    TypeInto(dialog, wxT("B*2"));
    EXPECT_EQ(dialog.m_expression_text->GetValue(), "A+B*2");
}

// Through the dispatcher: caption, id and frame; Cancel writes nothing even after edits, OK
// the edited fields with the title and units.
TEST(CrossTimeChannelSetupDlg, DispatcherOpensItAndOnlyOkWrites)
{
    for (int result : {wxID_CANCEL, wxID_OK}) {
        SCOPED_TRACE(result);
        CAcquisitionSettings settings = CrossTimeChannels().Build();
        settings.m_comp_settings[2].m_extra_parameters = CrossTimeTable({0, 1, 2, 3});
        const auto outcome =
            RunFnSetup<CCrossTimeChannelSetupDlg>(settings, 2, nullptr, [&](CCrossTimeChannelSetupDlg& dialog) {
                ExpectFrame(dialog, "Cross Time Channel Setup Dialog",
                            CCrossTimeChannelSetupDlg::ID_CCROSSTIMECHANNELSETUPDLG, true);
                ChooseChannel(*dialog.m_source_combo[0], 1);
                ChooseEntry(dialog.m_trigger_combo, 1);
                dialog.m_to_spin->SetValue(2);
                dialog.m_expression_text->ChangeValue(wxT("A*1000"));
                dialog.m_title_text->ChangeValue(wxT("Peak"));
                dialog.m_units_text->ChangeValue(wxT("ms"));
                return result;
            });
        ExpectOnlyOkWrote(outcome, result, Fields{"ch1", "param3", "extra", "expression", "units title", "units"});
    }
}
