// The channel math set-up: the eight lists as each record fills them, what OK stores, the
// expression's check over A to H and T, the keypad and the keys typed, the trace and the
// dispatcher.
#include "FnSetupHarness.h"

#include "CArithmeticSetupDlg.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/textctrl.h>

#include <map>
#include <string>
#include <vector>

using namespace zvotest::fnsetup;

namespace {

using Fields = std::vector<std::string>;
using Channels = std::vector<int>;

// Inputs 1 (in use) and 2 (displayed), input 3 off, an output, a digital input, then
// computed channels 0 to 3, the last two channel math.
SettingsBuilder MathChannels()
{
    return SettingsBuilder()
        .MixedRawChannels()
        .Computed(1, 0, "Rate")
        .Computed(2, 0, "Area")
        .Computed(6, 0, "Sum")
        .Computed(6, 0, "Ratio");
}

// The mapped index each list selects, A to H; -1 for none.
Channels SelectedChannels(const CArithmeticSetupDlg& dialog)
{
    Channels selected;
    for (const wxComboBox* list : dialog.m_channel_combo) {
        const int k = list->GetSelection();
        selected.push_back(k == wxNOT_FOUND ? -1
                                            : static_cast<int>(reinterpret_cast<intptr_t>(
                                                  list->GetClientData(static_cast<unsigned>(k)))));
    }
    return selected;
}

struct ShownMath
{
    ShownMath(CAcquisitionSettings& settings, int j) : dialog(nullptr)
    {
        dialog.SetDialogParameters(&settings, j);
        dialog.Show();
    }
    CArithmeticSetupDlg dialog;
};

} // namespace

// Computed channel 0 is offered the raw channels only, channel 3 computed channels 0 to 2
// after them; all eight lists alike.
TEST(ArithmeticSetupDlg, OffersTheChannelsBeforeThisOne)
{
    for (const int j : {0, 3}) {
        SCOPED_TRACE(j);
        CAcquisitionSettings settings = MathChannels().Build();
        settings.m_comp_settings[0].m_function_type = 6;
        CArithmeticSetupDlg dialog(nullptr);
        dialog.SetDialogParameters(&settings, j);
        for (int k = 0; k < CArithmeticSetupDlg::NUM_LETTERS; ++k)
            EXPECT_TRUE(OffersChannelsBefore(*dialog.m_channel_combo[k], settings, j)) << "list " << k;
        EXPECT_EQ(zvotest::fnsetup::ListedChannels(*dialog.m_channel_combo[7]),
                  j == 0 ? Channels({0, 1, 65, 96}) : Channels({0, 1, 65, 96, 128, 129, 130}));
    }
}

// What each record shows and what OK then stores: a new record selects the first channel
// everywhere; E to H follow the extra parameters only when there are four of them; a
// source that is not offered shows (and stores) the first channel.
TEST(ArithmeticSetupDlg, FillAndStoreFollowTheFixedSlots)
{
    struct Case
    {
        const char* name;
        Channels sources;
        std::vector<double> extra;
        Channels shown;
        std::vector<double> stored_extra;
    };
    const Case cases[] = {
        {"new record", {-1, -1, -1, -1}, {}, {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0}},
        {"fewer than four extra", {65, 1, 129, 2}, {96, 1}, {65, 1, 129, 0, 65, 65, 65, 65}, {65, 65, 65, 65}},
        {"six extra", {0, 1, 65, 96}, {128.9, 96, 1, 130, 5, 6}, {0, 1, 65, 96, 128, 96, 1, 130}, {128, 96, 1, 130}},
        {"later channel and no number",
         {131, 0, 0, 0},
         {0, 0, 0, std::nan("")},
         {0, 0, 0, 0, 0, 0, 0, 0},
         {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CAcquisitionSettings settings = MathChannels().Build();
        CCompChannelSettings& entry = settings.m_comp_settings[3];
        for (int k = 0; k < 4; ++k)
            entry.m_source_channels[k] = c.sources[static_cast<size_t>(k)];
        entry.m_extra_parameters = c.extra;
        CArithmeticSetupDlg dialog(nullptr);
        dialog.SetDialogParameters(&settings, 3);
        EXPECT_EQ(SelectedChannels(dialog), c.shown);
        dialog.GetSettings(&settings);
        const Channels stored(entry.m_source_channels, entry.m_source_channels + 4);
        EXPECT_EQ(stored, Channels(c.shown.begin(), c.shown.begin() + 4));
        EXPECT_EQ(entry.m_extra_parameters, c.stored_extra);
    }
}

// The user's choices, the expression, title and units go into the records; emptied title
// and units are stored empty; nothing else of the records changes.
TEST(ArithmeticSetupDlg, GetSettingsWritesTheControls)
{
    CAcquisitionSettings settings = MathChannels().Build();
    settings.m_comp_settings[3].m_parameters[2] = 7;
    const CCompChannelSettings before = settings.m_comp_settings[3];
    CArithmeticSetupDlg dialog(nullptr);
    dialog.SetDialogParameters(&settings, 3);
    EXPECT_EQ(dialog.m_fn_text->GetValue(), "A");
    EXPECT_EQ(dialog.m_fn_text->GetInsertionPoint(), 1);
    EXPECT_EQ(dialog.m_title_text->GetValue(), "Ratio");
    EXPECT_EQ(dialog.m_units_text->GetValue(), "bpm");
    ChooseChannel(*dialog.m_channel_combo[1], 129);
    ChooseChannel(*dialog.m_channel_combo[6], 96);
    dialog.m_fn_text->ChangeValue(wxT("B/G+T"));
    dialog.m_title_text->ChangeValue(wxEmptyString);
    dialog.m_units_text->ChangeValue(wxEmptyString);
    dialog.GetSettings(&settings);
    const CCompChannelSettings& after = settings.m_comp_settings[3];
    EXPECT_EQ(zvotest::fnsetup::ChangedFields(before, after), (Fields{"ch2", "extra", "expression"}));
    EXPECT_EQ(after.m_source_channels[1], 129);
    EXPECT_EQ(after.m_extra_parameters, (std::vector<double>{0, 0, 96, 0}));
    EXPECT_EQ(after.m_expression, "B/G+T");
    EXPECT_EQ(settings.m_comp_calibration[3].m_units, "");
    // An emptied title falls back to the channel's default title.
    CChannelUnitsSettings emptied;
    emptied.SetTitle(wxEmptyString);
    EXPECT_EQ(settings.m_comp_calibration[3].GetTitle(), emptied.GetTitle());
}

// With no channel below the edited one the lists stay empty, and OK keeps all eight
// stored sources.
TEST(ArithmeticSetupDlg, EmptyListsKeepTheStoredSources)
{
    for (const bool four_extra : {true, false}) {
        SCOPED_TRACE(four_extra);
        CAcquisitionSettings settings = SettingsBuilder().Computed(6, 0, "Only", 3).Build();
        CCompChannelSettings& entry = settings.m_comp_settings[0];
        entry.m_source_channels[1] = -1;
        if (four_extra)
            entry.m_extra_parameters = {5, 6, 7, 8, 9};
        CArithmeticSetupDlg dialog(nullptr);
        dialog.SetDialogParameters(&settings, 0);
        EXPECT_EQ(dialog.m_channel_combo[0]->GetCount(), 0u);
        dialog.GetSettings(&settings);
        EXPECT_EQ(Channels(entry.m_source_channels, entry.m_source_channels + 4), Channels({3, -1, 3, 3}));
        const std::vector<double> kept = four_extra ? std::vector<double>{5, 6, 7, 8} : std::vector<double>{3, 3, 3, 3};
        EXPECT_EQ(entry.m_extra_parameters, kept);
    }
}

// The check: A to H and T are the variables, nothing else; an error gets the message with
// the text before it and the caret there; an empty text is refused silently; OK closes the
// dialog only on a valid expression.
TEST(ArithmeticSetupDlg, ExpressionCheckedBeforeOkIsAccepted)
{
    const ExpressionCase cases[] = {
        {"A", -1, nullptr}, {"(A+B)*sqrt(C)-H/T+exp(E*F-G)", -1, nullptr}, {"", 0, nullptr}, {"a", 0, ""}, {"I", 0, ""},
        {"A+/B", 2, "A+"},
    };
    for (const ExpressionCase& c : cases) {
        SCOPED_TRACE(c.expression);
        CAcquisitionSettings settings = MathChannels().Build();
        ShownMath shown(settings, 3);
        zvotest::fnsetup::ExpectExpressionCheck(shown.dialog, shown.dialog.m_fn_text,
                                                CArithmeticSetupDlg::ID_MATH_CHECK_BUTTON, c);
    }
}

// Every key writes its token over the selection (at the caret without one) and leaves the
// caret after it: "sin" then "A" gives "sin()A".
TEST(ArithmeticSetupDlg, KeysReplaceTheSelectionWithTheirToken)
{
    const std::map<wxString, wxString> tokens = {
        {"A", "A"},         {"B", "B"},         {"C", "C"},           {"D", "D"},       {"E", "E"},
        {"F", "F"},         {"G", "G"},         {"H", "H"},           {"T", "T"},       {"0", "0"},
        {"1", "1"},         {"2", "2"},         {"3", "3"},           {"4", "4"},       {"5", "5"},
        {"6", "6"},         {"7", "7"},         {"8", "8"},           {"9", "9"},       {".", "."},
        {"+", "+"},         {"-", "-"},         {"*", "*"},           {"/", "/"},       {"(", "("},
        {")", ")"},         {"sin", "sin()"},   {"cos", "cos()"},     {"tan", "tan()"}, {"asin", "asin()"},
        {"acos", "acos()"}, {"atan", "atan()"}, {"exp", "exp()"},     {"log", "log()"}, {"sqrt", "sqrt()"},
        {"abs", "abs()"},   {"ceil", "ceil()"}, {"floor", "floor()"},
    };
    CAcquisitionSettings settings = MathChannels().Build();
    ShownMath shown(settings, 3);
    CArithmeticSetupDlg& dialog = shown.dialog;
    const std::multimap<wxString, int> keys =
        zvotest::fnsetup::KeysByCaption(dialog, CArithmeticSetupDlg::ID_MATH_FIRST_KEY, dialog.m_keypad.NextId());
    EXPECT_EQ(keys.size(), tokens.size());
    for (const auto& [caption, token] : tokens) {
        SCOPED_TRACE(caption.ToStdString());
        ASSERT_EQ(keys.count(caption), 1u);
        zvotest::fnsetup::ExpectKeyWrites(dialog, dialog.m_fn_text, keys.find(caption)->second, token);
    }
    dialog.m_fn_text->ChangeValue(wxEmptyString);
    ClickButton(dialog, keys.find("sin")->second);
    ClickButton(dialog, keys.find("A")->second);
    EXPECT_EQ(dialog.m_fn_text->GetValue(), "sin()A");
    dialog.OnEditFn(wxT("+B"));
    EXPECT_EQ(dialog.m_fn_text->GetValue(), "sin()A+B");
}

// A character typed while the dialog itself has the keyboard lands in the expression.
TEST(ArithmeticSetupDlg, TypedCharactersLandInTheExpression)
{
    CAcquisitionSettings settings = MathChannels().Build();
    ShownMath shown(settings, 3);
    CArithmeticSetupDlg& dialog = shown.dialog;
    dialog.m_fn_text->ChangeValue(wxT("A+"));
    dialog.m_fn_text->SetInsertionPointEnd();
    TypeInto(dialog, wxT("H*T"));
    EXPECT_EQ(dialog.m_fn_text->GetValue(), "A+H*T");
}

// Both trace lines, in order, with the stored channels and expression.
TEST(ArithmeticSetupDlg, GetSettingsTracesTheChannelAndItsSources)
{
    TempDir dir;
    TraceFile trace(dir.File(wxT("trace.log")));
    CAcquisitionSettings settings = MathChannels().Build();
    CArithmeticSetupDlg dialog(nullptr);
    dialog.SetDialogParameters(&settings, 2);
    ChooseChannel(*dialog.m_channel_combo[3], 129);
    dialog.m_fn_text->ChangeValue(wxT("A-D"));
    dialog.GetSettings(&settings);
    EXPECT_EQ(trace.Text(), "CArithmeticSetupDlg::GetSettings: m_cur_ch_index = 2 \n"
                            "\t: ch1 = 0 ch2 = 0 ch3 = 0 ch4 = 129 fn_str = A-D\n");
}

// Through the dispatcher: OK after a corrected expression writes the records; Cancel after
// a successful check writes nothing.
TEST(ArithmeticSetupDlg, DispatcherOpensItAndOnlyOkWrites)
{
    for (int result : {wxID_CANCEL, wxID_OK}) {
        SCOPED_TRACE(result);
        CAcquisitionSettings settings = MathChannels().Build();
        const auto outcome = RunFnSetup<CArithmeticSetupDlg>(settings, 3, nullptr, [&](CArithmeticSetupDlg& dialog) {
            EXPECT_EQ(dialog.GetTitle(), "Channel Math Setup Dialog");
            EXPECT_EQ(dialog.GetId(), CArithmeticSetupDlg::ID_CARITHMETICSETUPDLG);
            EXPECT_TRUE(dialog.HasFlag(wxRESIZE_BORDER));
            ChooseChannel(*dialog.m_channel_combo[0], 65);
            dialog.m_fn_text->ChangeValue(wxT("A*1000"));
            dialog.m_title_text->ChangeValue(wxT("Scaled"));
            dialog.m_units_text->ChangeValue(wxT("mV"));
            EXPECT_EQ(dialog.CheckFunction(), -1);
            return result;
        });
        ExpectOnlyOkWrote(outcome, result, Fields{"ch1", "extra", "expression", "units title", "units"});
    }
}
