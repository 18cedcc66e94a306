// What the tests of the computed-channel set-up dialogs share: acquisition settings built
// from named channels, the check of a channel list against the rule of which channels a
// computed channel may read, a run of the set-up dispatcher that answers the dialog and
// names the fields of the record that changed, and a recording shown whole for previews.
#pragma once

#include "../../document/MemoryBlocksDocument.h"
#include "../../frame/FrameTestSupport.h"

#include "AppResources.h"
#include "CAcquisitionSettings.h"
#include "CCompChannelSettings.h"
#include "CDisplayChannel.h"
#include "CZvoBaseChart.h"
#include "ZvoToolCheck.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/ctrlsub.h>
#include <wx/dcmemory.h>
#include <wx/spinctrl.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace zvotest::fnsetup {

// The frame test support's names these tests use, so that `using namespace zvotest::fnsetup`
// brings in all they need.
using zvotest::DialogRecord;
using zvotest::ExpectBox;
using zvotest::ExpectDriven;
using zvotest::TempDir;
using zvotest::TraceFile;

// Acquisition settings with the analog inputs, stimulator outputs and digital inputs named
// "Input n", "Output n" and "Digital n" (n from 1), and computed channels titled as given.
// An input is in use when its mode is set, and offered when in use or displayed.
class SettingsBuilder
{
public:
    // Nothing displayed, nothing in use.
    SettingsBuilder()
    {
        m_settings.m_speed = 1000;
        m_settings.m_displayed.reset();
        m_settings.m_ain_calibration.clear();
        m_settings.m_dac_calibration.clear();
        m_settings.m_din_calibration.clear();
        m_settings.m_comp_settings.clear();
        m_settings.m_comp_calibration.clear();
    }

    SettingsBuilder& Speed(double speed)
    {
        m_settings.m_speed = speed;
        return *this;
    }
    // Analog input index (0 based) in use.
    SettingsBuilder& Input(size_t index) { return Raw(m_settings.m_ain_calibration, index, "Input", true); }
    // Analog input not in use, only displayed.
    SettingsBuilder& DisplayedInput(size_t index)
    {
        Raw(m_settings.m_ain_calibration, index, "Input", false);
        m_settings.m_displayed.set(index);
        return *this;
    }
    // Analog input neither in use nor displayed: never offered.
    SettingsBuilder& UnusedInput(size_t index) { return Raw(m_settings.m_ain_calibration, index, "Input", false); }
    // Inputs 1 (in use) and 2 (displayed only), input 3 neither, one output and one digital
    // input: the raw channels a channel list offers and leaves out.
    SettingsBuilder& MixedRawChannels() { return Input(0).DisplayedInput(1).UnusedInput(2).Output(0).DigitalInput(0); }
    SettingsBuilder& Output(size_t index) { return Raw(m_settings.m_dac_calibration, index, "Output", true); }
    SettingsBuilder& DigitalInput(size_t index) { return Raw(m_settings.m_din_calibration, index, "Digital", true); }
    // A computed channel of the function, source ch1 for all four sources, with the
    // parameters given (from param0 on) and a units record of the title and range.
    SettingsBuilder& Computed(int type, int subtype, const wxString& title, int source = 0,
                              std::vector<double> parameters = {}, double display_max = 10, double display_min = 0)
    {
        CCompChannelSettings entry;
        entry.m_function_type = type;
        entry.m_subtype = subtype;
        for (int& channel : entry.m_source_channels)
            channel = source;
        for (size_t k = 0; k < parameters.size() && k < CCompChannelSettings::NUM_PARAMETERS; ++k)
            entry.m_parameters[k] = parameters[k];
        entry.m_title = title;
        m_settings.m_comp_settings.push_back(entry);
        CChannelUnitsSettings units;
        units.SetTitle(title);
        units.m_units = wxT("bpm");
        units.m_display_max = display_max;
        units.m_display_min = display_min;
        m_settings.m_comp_calibration.push_back(units);
        return *this;
    }

    CAcquisitionSettings Build() const { return m_settings; }

private:
    SettingsBuilder& Raw(std::vector<CChannelUnitsSettings>& list, size_t index, const char* name, bool used)
    {
        while (list.size() <= index) {
            CChannelUnitsSettings units;
            units.SetTitle(wxString::Format("%s %zu", name, list.size() + 1));
            units.m_mode_index = -1;
            list.push_back(units);
        }
        list[index].m_mode_index = used ? 0 : -1;
        return *this;
    }

    CAcquisitionSettings m_settings;
};

// The record's parameters from parameter 0 on set to the values.
inline void SetParameters(CCompChannelSettings& record, std::initializer_list<double> values)
{
    int k = 0;
    for (const double value : values)
        record.m_parameters[k++] = value;
}

// The mapped indices a list's entries carry as their data, in the list's order.
inline std::vector<int> ListedChannels(const wxItemContainer& list)
{
    std::vector<int> mapped;
    for (unsigned k = 0; k < list.GetCount(); ++k)
        mapped.push_back(static_cast<int>(reinterpret_cast<intptr_t>(list.GetClientData(k))));
    return mapped;
}

// What SelectedChannel answers for a list without a selection.
constexpr int NO_CHANNEL_SELECTED = -2;

// The mapped index the selected entry carries, NO_CHANNEL_SELECTED without a selection.
inline int SelectedChannel(const wxItemContainer& list)
{
    const int item = list.GetSelection();
    return item == wxNOT_FOUND ? NO_CHANNEL_SELECTED : ListedChannels(list).at(static_cast<size_t>(item));
}

// Selects the entry carrying the mapped index; false when none does.
inline bool ChooseChannel(wxItemContainer& list, int mapped)
{
    const std::vector<int> listed = ListedChannels(list);
    for (size_t k = 0; k < listed.size(); ++k) {
        if (listed[k] == mapped) {
            list.SetSelection(static_cast<int>(k));
            return true;
        }
    }
    return false;
}

// The user's edit of a decimal field: the value, then the field's event.
inline void EditSpin(wxSpinCtrlDouble* spin, double value)
{
    spin->SetValue(value);
    wxSpinDoubleEvent event(wxEVT_SPINCTRLDOUBLE, spin->GetId(), spin->GetValue());
    event.SetEventObject(spin);
    spin->ProcessWindowEvent(event);
}

// The user's choice of entry k of a list: the selection, then the list's event.
inline void ChooseEntry(wxComboBox* list, int k)
{
    list->SetSelection(k);
    wxCommandEvent event(wxEVT_COMBOBOX, list->GetId());
    event.SetEventObject(list);
    event.SetInt(k);
    list->ProcessWindowEvent(event);
}

// A click of a button of a dialog shown without a modal loop.
inline void ClickButton(wxWindow& dialog, int id)
{
    wxWindow* button = dialog.FindWindow(id);
    ASSERT_TRUE(button);
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(button);
    button->ProcessWindowEvent(click);
}

// Each character typed into the dialog, as the keyboard delivers it.
inline void TypeInto(wxWindow& dialog, const wxString& typed)
{
    for (const wxUniChar c : typed) {
        const wxChar character = c;
        wxKeyEvent key(wxEVT_CHAR);
        key.m_uniChar = character;
        key.m_keyCode = character;
        key.SetEventObject(&dialog);
        dialog.ProcessWindowEvent(key);
    }
}

// The keypad's buttons, ids first_id to next_id - 1, by caption (empty cells under "").
inline std::multimap<wxString, int> KeysByCaption(const wxWindow& dialog, int first_id, int next_id)
{
    std::multimap<wxString, int> keys;
    for (int id = first_id; id < next_id; ++id) {
        const auto* button = dynamic_cast<const wxButton*>(dialog.FindWindow(id));
        if (button)
            keys.emplace(button->GetLabel(), id);
    }
    return keys;
}

// Key `id` writes its token over the field's selection and, without one, at its caret, the
// caret after it; a key without a token (an empty cell) writes nothing.
inline void ExpectKeyWrites(wxWindow& dialog, wxTextCtrl* field, int id, const wxString& token)
{
    field->ChangeValue(wxT("xSELy"));
    field->SetSelection(1, 4);
    ClickButton(dialog, id);
    EXPECT_EQ(field->GetValue(), wxT("x") + (token.empty() ? wxString("SEL") : token) + "y");
    if (!token.empty())
        EXPECT_EQ(field->GetInsertionPoint(), 1 + static_cast<long>(token.length()));
    field->ChangeValue(wxT("xy"));
    field->SetInsertionPoint(1);
    ClickButton(dialog, id);
    EXPECT_EQ(field->GetValue(), wxT("x") + token + "y");
}

// One case of an expression's check: the text, what CheckFunction returns and the text the
// error message ends with (null: no message).
struct ExpressionCase
{
    const char* expression;
    int result;
    const char* before;
};

// The check of the expression in the field of a dialog shown without a modal loop: a valid
// one passes in silence and "Check" says "Function OK!", an empty one is refused without a
// word, an invalid one gets the message with the text before the error and the caret there;
// OK closes the dialog only on a valid expression.
template <class Dialog>
void ExpectExpressionCheck(Dialog& dialog, wxTextCtrl* field, int check_id, const ExpressionCase& c)
{
    field->ChangeValue(c.expression);
    DialogRecord boxes;
    if (c.before) {
        int result = 0;
        wxTEST_DIALOG(result = dialog.CheckFunction(), ExpectBox(&boxes, wxOK));
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(boxes.messages,
                  (std::vector<wxString>{wxString("Error Parsing Channel Math Function after \n") + c.before}));
        EXPECT_EQ(boxes.captions, (std::vector<wxString>{""}));
        EXPECT_EQ(field->GetInsertionPoint(), c.result);
        wxTEST_DIALOG(ClickButton(dialog, wxID_OK), ExpectBox(&boxes, wxOK));
        EXPECT_TRUE(dialog.IsShown());
    } else if (c.result == 0) {
        EXPECT_EQ(dialog.CheckFunction(), 0);
        ClickButton(dialog, check_id);
        ClickButton(dialog, wxID_OK);
        EXPECT_TRUE(dialog.IsShown());
    } else {
        EXPECT_EQ(dialog.CheckFunction(), -1);
        wxTEST_DIALOG(ClickButton(dialog, check_id), ExpectBox(&boxes, wxOK));
        EXPECT_EQ(boxes.messages, (std::vector<wxString>{"Function OK!"}));
        EXPECT_EQ(boxes.captions, (std::vector<wxString>{""}));
        ClickButton(dialog, wxID_OK);
        EXPECT_FALSE(dialog.IsShown());
    }
}

// A drag of a preview's cursors to the positions, as the chart reports it: the positions
// set, the chart's event queued on the chart and delivered.
inline void DragCursors(CZvoBaseChart& chart, float first, float second)
{
    chart.m_cursor_location[0] = first;
    chart.m_cursor_location[1] = second;
    wxCommandEvent event(wxEVT_ZVO_CHART_CURSORS_MOVE, chart.GetId());
    event.SetEventObject(&chart);
    wxPostEvent(&chart, event);
    static_cast<wxEvtHandler*>(&chart)->ProcessPendingEvents();
}

// The chart sized to width x height and painted into a bitmap on white.
inline wxImage PaintedChart(CZvoBaseChart& chart, int width, int height)
{
    chart.SetSize(width, height);
    wxSizeEvent resized(chart.GetSize(), chart.GetId());
    chart.ProcessWindowEvent(resized);
    wxBitmap bitmap(width, height, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        chart.PaintInto(dc);
    }
    return bitmap.ConvertToImage();
}

// The rule of which channels computed channel j may read: every channel the settings'
// title map holds below mapped index 128 + j (inputs and outputs in use or displayed, and
// the computed channels before j), in ascending mapped index, each entry titled as the map
// and carrying its mapped index.
inline testing::AssertionResult OffersChannelsBefore(const wxItemContainer& list, CAcquisitionSettings settings, int j)
{
    std::map<int, wxString> titles;
    settings.GetChTitlesMap(titles);
    std::vector<int> wanted;
    std::vector<wxString> wanted_titles;
    for (const auto& [mapped, title] : titles) {
        if (mapped < CAcquisitionSettings::FIRST_COMPUTED_INDEX + j) {
            wanted.push_back(mapped);
            wanted_titles.push_back(title);
        }
    }
    const std::vector<int> listed = ListedChannels(list);
    std::vector<wxString> listed_titles;
    for (unsigned k = 0; k < list.GetCount(); ++k)
        listed_titles.push_back(list.GetString(k));
    if (listed == wanted && listed_titles == wanted_titles)
        return testing::AssertionSuccess();
    std::ostringstream text;
    text << "listed:";
    for (size_t k = 0; k < listed.size(); ++k)
        text << " " << listed[k] << "=" << listed_titles[k].ToStdString();
    text << "\nwanted:";
    for (size_t k = 0; k < wanted.size(); ++k)
        text << " " << wanted[k] << "=" << wanted_titles[k].ToStdString();
    return testing::AssertionFailure() << text.str();
}

// The names of the record's fields that differ: "ch1" to "ch4", "type", "subtype",
// "param0" to "param4", "extra" (EXTRA_PARAM), "expression", "title", "mark". Two NaNs are
// the same value.
inline std::vector<std::string> ChangedFields(const CCompChannelSettings& before, const CCompChannelSettings& after)
{
    const auto same = [](double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); };
    std::vector<std::string> changed;
    for (int k = 0; k < CCompChannelSettings::NUM_SOURCES; ++k) {
        if (before.m_source_channels[k] != after.m_source_channels[k])
            changed.push_back("ch" + std::to_string(k + 1));
    }
    if (before.m_function_type != after.m_function_type)
        changed.push_back("type");
    if (before.m_subtype != after.m_subtype)
        changed.push_back("subtype");
    for (int k = 0; k < CCompChannelSettings::NUM_PARAMETERS; ++k) {
        if (!same(before.m_parameters[k], after.m_parameters[k]))
            changed.push_back("param" + std::to_string(k));
    }
    bool extra_same = before.m_extra_parameters.size() == after.m_extra_parameters.size();
    for (size_t k = 0; extra_same && k < before.m_extra_parameters.size(); ++k)
        extra_same = same(before.m_extra_parameters[k], after.m_extra_parameters[k]);
    if (!extra_same)
        changed.push_back("extra");
    if (before.m_expression != after.m_expression)
        changed.push_back("expression");
    if (before.m_title != after.m_title)
        changed.push_back("title");
    if (before.m_mark_string != after.m_mark_string)
        changed.push_back("mark");
    return changed;
}

// What one run of the dispatcher changed: the fields of the record set up (param0, the
// sampling speed the dispatcher always writes, is left out when it took the settings'
// speed) followed by "units title" and "units" when the channel's units record changed
// them, and whether anything else of the settings changed.
struct FnSetupOutcome
{
    std::vector<std::string> changed;
    bool others_changed = false;
    bool dialog_shown = false;
};

// Runs "Setup Function" on computed channel j of the settings with the document (or none)
// and answers the set-up dialog of type Dialog with drive, which works its controls and
// returns the result (wxID_OK or wxID_CANCEL).
template <class Dialog>
FnSetupOutcome RunFnSetup(CAcquisitionSettings& settings, int j, CPlxDocument* document,
                          const std::function<int(Dialog&)>& drive)
{
    const size_t at = static_cast<size_t>(j);
    CCompChannelSettings before = settings.m_comp_settings.at(at);
    before.m_parameters[0] = settings.m_speed;
    const std::vector<CCompChannelSettings> entries = settings.m_comp_settings;
    const std::vector<CChannelUnitsSettings> units_before = settings.m_comp_calibration;
    FnSetupOutcome outcome;
    wxTEST_DIALOG(AppResources::OnFnSetup(&settings, CAcquisitionSettings::FIRST_COMPUTED_INDEX + j, nullptr, document),
                  ExpectDriven<Dialog>([&](Dialog& dialog) {
                      outcome.dialog_shown = true;
                      return drive(dialog);
                  }));
    outcome.changed = ChangedFields(before, settings.m_comp_settings.at(at));
    if (at < units_before.size()) {
        const CChannelUnitsSettings& units = settings.m_comp_calibration.at(at);
        if (units.GetTitle() != units_before[at].GetTitle())
            outcome.changed.push_back("units title");
        if (units.m_units != units_before[at].m_units)
            outcome.changed.push_back("units");
    }
    if (settings.m_comp_settings.size() != entries.size())
        outcome.others_changed = true;
    for (size_t k = 0; !outcome.others_changed && k < entries.size(); ++k) {
        if (k != at && !ChangedFields(entries[k], settings.m_comp_settings[k]).empty())
            outcome.others_changed = true;
    }
    if (settings.m_comp_calibration.size() != units_before.size())
        outcome.others_changed = true;
    for (size_t k = 0; !outcome.others_changed && k < units_before.size(); ++k) {
        const CChannelUnitsSettings& units = settings.m_comp_calibration[k];
        if (k != at && (units_before[k].GetTitle() != units.GetTitle() || units_before[k].m_units != units.m_units))
            outcome.others_changed = true;
    }
    return outcome;
}

// The dialog's caption, id and frame: a close box, and a border to resize by only when
// `resizable`.
inline void ExpectFrame(const wxTopLevelWindow& dialog, const wxString& title, int id, bool resizable)
{
    EXPECT_EQ(dialog.GetTitle(), title);
    EXPECT_EQ(dialog.GetId(), id);
    EXPECT_EQ(dialog.HasFlag(wxRESIZE_BORDER), resizable);
    EXPECT_TRUE(dialog.HasFlag(wxCLOSE_BOX));
}

// What a run of the dispatcher answered with `result` did: the dialog was shown and no other
// channel's records changed; Cancel changed nothing, OK the fields `written` (as
// FnSetupOutcome names them).
inline void ExpectOnlyOkWrote(const FnSetupOutcome& outcome, int result, const std::vector<std::string>& written)
{
    EXPECT_TRUE(outcome.dialog_shown);
    EXPECT_FALSE(outcome.others_changed);
    if (result == wxID_CANCEL)
        EXPECT_TRUE(outcome.changed.empty()) << testing::PrintToString(outcome.changed);
    else
        EXPECT_EQ(outcome.changed, written);
}

// The python3 check tests/tools/<script> on the files passes (exits with 0); else what it
// said.
inline testing::AssertionResult OutsideCheckPasses(const wxString& script, const std::vector<wxString>& files)
{
    long code = -1;
    const wxArrayString said = RunToolCheck(script, files, code);
    if (code == 0)
        return testing::AssertionSuccess();
    testing::AssertionResult failure = testing::AssertionFailure();
    failure << script << " exited with " << code << ":";
    for (const wxString& line : said)
        failure << "\n" << line.ToStdString();
    return failure;
}

// A recording of one analog input (mapped index 0) at the speed for the seconds given,
// shown whole, whose display channel spans ymin to ymax in "mV"; its samples are the
// sawtooth i % 100.
struct ShownRecording
{
    ShownRecording(double speed, double seconds, double ymax, double ymin)
        : memory({{speed, static_cast<int64_t>(speed * seconds)}})
    {
        memory.Show(0, seconds);
        channel = memory.doc.FindDsplChannelByMappedIndex(0);
        if (channel && channel->m_units_settings) {
            channel->m_units_settings->m_display_max = ymax;
            channel->m_units_settings->m_display_min = ymin;
            channel->OnChannelSettingsChanged();
        }
    }

    MemoryBlocksDocument memory;
    CDisplayChannel* channel = nullptr;
};

} // namespace zvotest::fnsetup
