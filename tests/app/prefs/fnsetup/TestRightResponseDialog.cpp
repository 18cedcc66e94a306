// The correct-response set-up: the digital inputs offered, the stimulus texts split into
// the grid and joined back, the two whole-number fields, an open cell editor at OK, texts
// the settings file could not keep, the trace line and Cancel.
#include "FnSetupHarness.h"

#include "CRightResponseDialog.h"
#include "ZvoTestPaths.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/grid.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

using namespace zvotest::fnsetup;

namespace {

using Fields = std::vector<std::string>;
// The separator as a one-character string, so that the expected texts below can be put together
// with + and compared with the stored expression.
const wxString GS(1, CRightResponseDialog::SEPARATOR);

// Builds settings whose computed entry 0 is a plain rate and whose entry 1 is the response
// channel, which is why the tests open the dialog on index 1. The default parameters 500 and 100
// lie inside the ranges of both number fields, so an OK that leaves them alone reports no
// parameter as changed.
CAcquisitionSettings ResponseChannel(int digital_inputs, int ch1, const wxString& texts,
                                     std::vector<double> parameters = {0, 500, 100, 0, 0})
{
    SettingsBuilder builder;
    builder.Input(0).Output(0);
    for (int k = 0; k < digital_inputs; ++k)
        builder.DigitalInput(static_cast<size_t>(k));
    CAcquisitionSettings settings = builder.Computed(1, 0, "Rate").Computed(19, 4, "Response", 0, parameters).Build();
    // Written after Build, straight into the finished entry, so a case can store a source channel
    // that the dialog does not offer, such as 100 or the analog 0.
    settings.m_comp_settings[1].m_source_channels[0] = ch1;
    settings.m_comp_settings[1].m_expression = texts;
    return settings;
}

// Reads column 0 of whatever rows the grid has, empty cells included, so a comparison with an
// eight-element list also checks the row count.
std::vector<wxString> Rows(const CRightResponseDialog& d)
{
    std::vector<wxString> rows;
    for (int row = 0; row < d.m_grid->GetNumberRows(); ++row)
        rows.push_back(d.m_grid->GetCellValue(row, 0));
    return rows;
}

// With six digital inputs the choice stops at 99, so a stored 100 is not in the list and the
// selection falls back to the first entry, 96. With no digital input the list still holds one
// entry, channel 96 under a generic name.
TEST(RightResponseDialog, OffersTheFirstFourDigitalInputsOnly)
{
    const struct
    {
        const char* what;
        int inputs, ch1;
        std::vector<int> offered;
        int selected;
    } cases[] = {
        {"six inputs, ch1 98", 6, 98, {96, 97, 98, 99}, 98},
        {"ch1 not offered", 6, 100, {96, 97, 98, 99}, 96},
        {"an analog ch1", 2, 0, {96, 97}, 96},
        {"no digital input", 0, 0, {96}, 96},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CAcquisitionSettings settings = ResponseChannel(c.inputs, c.ch1, wxT("A"));
        CRightResponseDialog dialog(nullptr);
        dialog.SetDialogParameters(&settings, 1);
        EXPECT_EQ(ListedChannels(*dialog.m_channel_choice), c.offered);
        EXPECT_EQ(SelectedChannel(*dialog.m_channel_choice), c.selected);
        if (c.inputs == 0)
            EXPECT_EQ(dialog.m_channel_choice->GetString(0), "Digital Input");
    }
}

TEST(RightResponseDialog, TextsSplitIntoTheGridAndJoinedBack)
{
    // Eight empty strings: an empty expression still gives a full grid of blank rows.
    const std::vector<wxString> none(8);
    const struct
    {
        const char* what;
        wxString stored;
        std::vector<wxString> rows;
    } cases[] = {
        {"a new channel", wxT("A"), {"A", "", "", "", "", "", "", ""}},
        {"empty", wxEmptyString, none},
        {"an empty row kept", wxT("x") + GS + GS + wxT("z") + GS, {"x", "", "z", "", "", "", "", ""}},
        {"more than eight", wxT("1,2,3,4,5,6,7,8,9,"), {"1", "2", "3", "4", "5", "6", "7", "8"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        wxString stored = c.stored;
        // The long case is written with commas for legibility and gets its real separators here;
        // the other cases contain no comma and pass through unchanged.
        stored.Replace(wxT(","), GS);
        CAcquisitionSettings settings = ResponseChannel(4, 96, stored);
        RunFnSetup<CRightResponseDialog>(settings, 1, nullptr, [&](CRightResponseDialog& d) {
            EXPECT_EQ(d.m_grid->GetNumberRows(), 8);
            EXPECT_EQ(d.m_grid->GetColLabelValue(0), "Stimulus Mark");
            EXPECT_EQ(d.m_grid->GetCornerLabelValue(), "Digital Input");
            // Row labels count from 0, so the eighth row reads 7.
            EXPECT_EQ(d.m_grid->GetRowLabelValue(7), "7");
            EXPECT_EQ(Rows(d), c.rows);
            return wxID_OK;
        });
        // OK writes a separator after each of the eight rows, the last one too. A stored "A"
        // therefore comes back as A followed by eight separators, and the ninth text of the long
        // case is gone.
        wxString joined;
        for (const wxString& row : c.rows)
            joined << row << GS;
        EXPECT_EQ(settings.m_comp_settings[1].m_expression, joined);
    }
}

// Values outside a field's range are pulled to its nearest end and fractions are cut, not rounded:
// 20000 becomes 10000, a width of 0 becomes 1, and 250.7 and 100.9 become 250 and 100. OK then
// stores the adjusted numbers.
TEST(RightResponseDialog, WholeNumberFields)
{
    const struct
    {
        std::vector<double> parameters;
        double limit, width;
    } cases[] = {{{0, 20000, 0, 0, 0}, 10000, 1}, {{0, 250.7, 100.9, 0, 0}, 250, 100}, {{0, -5, 2000, 0, 0}, 0, 1000}};
    for (const auto& c : cases) {
        CAcquisitionSettings settings = ResponseChannel(4, 96, wxT("A"), c.parameters);
        RunFnSetup<CRightResponseDialog>(settings, 1, nullptr, [](CRightResponseDialog&) { return wxID_OK; });
        EXPECT_EQ(settings.m_comp_settings[1].m_parameters[1], c.limit);
        EXPECT_EQ(settings.m_comp_settings[1].m_parameters[2], c.width);
    }
}

TEST(RightResponseDialog, OpenCellEditorIsStoredAndTraced)
{
    // Declared before the trace file so that it is destroyed after it.
    zvotest::TempDir folder;
    zvotest::TraceFile trace(folder.File("trace.log"));
    CAcquisitionSettings settings = ResponseChannel(4, 96, wxT("A"));
    const auto outcome = RunFnSetup<CRightResponseDialog>(settings, 1, nullptr, [](CRightResponseDialog& d) {
        d.m_channel_choice->SetSelection(2);
        d.m_grid->SetGridCursor(3, 0);
        // The editor is left open on purpose of the test: the text typed below is in the edit
        // control, not yet in the cell, when OK is returned.
        d.m_grid->EnableCellEditControl();
        wxGridCellEditor* editor = d.m_grid->GetCellEditor(3, 0);
        auto* text = wxDynamicCast(editor->GetWindow(), wxTextCtrl);
        EXPECT_NE(text, nullptr);
        // A failed EXPECT does not stop the lambda, and ASSERT cannot be used in one that returns
        // a value, so the pointer is tested again before use.
        if (text)
            text->SetValue(wxT("tone"));
        // GetCellEditor hands out a counted reference, which the caller has to release.
        editor->DecRef();
        return wxID_OK;
    });
    EXPECT_EQ(outcome.changed, (Fields{"ch1", "expression"}));
    EXPECT_EQ(settings.m_comp_settings[1].m_source_channels[0], 98);
    // Three separators close rows 0 to 2, and five follow the new text, one for row 3 and four for
    // the blank rows 4 to 7.
    EXPECT_EQ(settings.m_comp_settings[1].m_expression, wxT("A") + GS + GS + GS + wxT("tone") + GS + GS + GS + GS + GS);
    EXPECT_EQ(trace.Text(), "CRightResponseDialog::GetSettings: m_cur_ch_index = 1 \n");
}

// A colon or a line break would cut the text when the settings are read again: OK refuses
// it, naming the row, and the dialog stays open.
TEST(RightResponseDialog, OkRefusesATextTheFileCannotKeep)
{
    CAcquisitionSettings settings = ResponseChannel(4, 96, wxT("A"));
    zvotest::DialogRecord boxes;
    const auto outcome = RunFnSetup<CRightResponseDialog>(settings, 1, nullptr, [&](CRightResponseDialog& d) {
        EXPECT_EQ(d.FirstUnstorableRow(), -1);
        d.m_grid->SetCellValue(5, 0, wxT("left:right"));
        // The OK event is sent to the dialog itself, so its own handler runs, and the macro
        // answers the message box that this opens.
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        wxTEST_DIALOG(d.ProcessWindowEvent(ok), zvotest::ExpectBox(&boxes, wxOK));
        EXPECT_NE(d.GetReturnCode(), wxID_OK);
        // The line break is checked through the row search alone, without a second OK, so just one
        // message is expected below.
        d.m_grid->SetCellValue(5, 0, wxT("two\nlines"));
        EXPECT_EQ(d.FirstUnstorableRow(), 5);
        return wxID_CANCEL;
    });
    EXPECT_EQ(boxes.messages,
              (std::vector<wxString>{"The stimulus mark of Digital Input 5 may not hold a colon or a line break."}));
    EXPECT_TRUE(outcome.changed.empty());
}

// Edits a choice, a cell and a number, so a write of any of these three on Cancel would show up in
// the list of changed fields.
TEST(RightResponseDialog, CancelWritesNothing)
{
    CAcquisitionSettings settings = ResponseChannel(4, 96, wxT("A"));
    const auto outcome = RunFnSetup<CRightResponseDialog>(settings, 1, nullptr, [](CRightResponseDialog& d) {
        d.m_channel_choice->SetSelection(1);
        d.m_grid->SetCellValue(0, 0, wxT("B"));
        d.m_time_limit_spin->SetValue(7);
        return wxID_CANCEL;
    });
    EXPECT_TRUE(outcome.dialog_shown);
    EXPECT_TRUE(outcome.changed.empty());
}

} // namespace
