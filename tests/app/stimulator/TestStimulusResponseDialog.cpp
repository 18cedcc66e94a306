// The stimulus-response dialog: its controls filled from the settings, adding, choosing,
// storing and removing stimuli and responses, the channel choices with "None", the
// measurement choice, the whole-number fields, and templates saved and loaded.
#include "../frame/FrameTestSupport.h"

#include "CStimulusResponseDialog.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <string>

namespace stim_resp_dialog_tests {

using Dialog = CStimulusResponseDialog;
using zvotest::DialogRecord;
using zvotest::ExpectBox;

// The channel numbers have gaps, so a number and a position in a list differ: BP is channel 3 but
// the second title. A check that mixed up the two would fail.
const std::map<int, wxString> kTitles = {{0, wxT("ECG")}, {3, wxT("BP")}, {70, wxT("Resp")}};

// Builds a fresh copy on each call, so a test can change its own settings before sending them. The
// expected numbers in the tests below come from these values.
CStimRespMeasurementSettings Settings()
{
    CStimRespMeasurementSettings settings;
    for (const char* name : {"tone", "flash", "shock"}) {
        CStimParameters s;
        s.m_name = name;
        s.m_mark_mask = wxString(name) + wxT("*");
        s.m_correct_response_channel = 3;
        settings.m_stimuli.push_back(s);
    }
    // -1 is the stored form of "no correct channel"; "flash" is the one stimulus that has it.
    settings.m_stimuli[1].m_correct_response_channel = -1;
    CStimRespMeasurement r;
    r.m_name = wxT("peak");
    r.m_channel = 70;
    r.m_measurement = 1;
    r.m_start_time = 1;
    r.m_stop_time = 4;
    // push_back copies the record, so the same variable is refilled for the second response.
    // "mean" therefore keeps the start time 1 and the stop time 4 of "peak".
    settings.m_responses.push_back(r);
    r.m_name = wxT("mean");
    r.m_channel = 0;
    r.m_measurement = 0;
    settings.m_responses.push_back(r);
    settings.m_marker_channel = 3;
    // Both numbers have fractions, which the whole-number fields round: 2.4 shows as 2 and 150.6
    // as 151.
    settings.m_marker_threshold = 2.4;
    settings.m_max_offset = 150.6;
    return settings;
}

class StimRespDialog : public ::testing::Test
{
protected:
    // Each test starts with its own filled dialog and the first line of both lists chosen, which
    // is why tests can edit fields without selecting a line first.
    void SetUp() override
    {
        dialog = new Dialog(nullptr);
        dialog->SendDataToDialog(kTitles, Settings());
    }
    void TearDown() override
    {
        // Destroy puts a top-level window on the toolkit's list of pending deletions instead of
        // deleting it at once, so Settle comes after it.
        dialog->Destroy();
        zvotest::Settle();
    }
    // T must be the real class of the control with this id, because static_cast checks nothing at
    // run time.
    template <class T> T* Control(int id) const { return static_cast<T*>(dialog->FindWindow(id)); }
    wxListBox* List(int id) const { return Control<wxListBox>(id); }
    wxChoice* Choice(int id) const { return Control<wxChoice>(id); }
    wxSpinCtrlDouble* Spin(int id) const { return Control<wxSpinCtrlDouble>(id); }
    wxString Field(int id) const { return Control<wxTextCtrl>(id)->GetValue(); }
    // ChangeValue, unlike SetValue, sends no text event. The dialog learns of the new text only
    // when one of its handlers reads the field.
    void SetField(int id, const wxString& text) const { Control<wxTextCtrl>(id)->ChangeValue(text); }
    // Hands the button event straight to the dialog and returns when the handler has finished, so
    // checks can follow directly. A handler that opens a modal dialog must be wrapped in
    // wxTEST_DIALOG, or the test would wait for a user.
    void Click(int id) const
    {
        wxCommandEvent event(wxEVT_BUTTON, id);
        dialog->ProcessWindowEvent(event);
    }
    void SelectLine(int id, int line) const
    {
        // Setting the selection in code sends no event, so the event is made by hand. The list
        // already shows the new line when the handler runs, as it would after a real click.
        List(id)->SetSelection(line);
        wxCommandEvent event(wxEVT_LISTBOX, id);
        event.SetInt(line);
        dialog->ProcessWindowEvent(event);
    }
    void PickMeasurement(int entry) const
    {
        // As with the lists, the choice sends nothing when set from code, so the event that
        // updates the visible fields has to follow.
        Choice(Dialog::ID_RESP_MEASUREMENT)->SetSelection(entry);
        wxCommandEvent event(wxEVT_CHOICE, Dialog::ID_RESP_MEASUREMENT);
        event.SetInt(entry);
        dialog->ProcessWindowEvent(event);
    }
    std::vector<std::string> Lines(int id) const
    {
        std::vector<std::string> lines;
        for (const wxString& s : List(id)->GetStrings())
            lines.push_back(s.ToStdString());
        return lines;
    }
    // The value the selected entry of a channel control carries.
    static long Attached(wxItemContainer* box, int selection)
    {
        // The channel number itself is kept in the client data pointer, which is never followed as
        // an address. With nothing selected the result is -2, which differs from -1, from 1000 and
        // from the channels in kTitles.
        return selection == wxNOT_FOUND ? -2
                                        : static_cast<long>(reinterpret_cast<intptr_t>(box->GetClientData(selection)));
    }

    // Made in SetUp and given up through Destroy in TearDown; a test must not delete it.
    Dialog* dialog = nullptr;
};

TEST_F(StimRespDialog, OpensWithTheSettingsInItsControls)
{
    EXPECT_EQ(dialog->GetId(), 10000);
    EXPECT_EQ(dialog->GetTitle(), "Stimulus Response Dialog");
    EXPECT_EQ(Lines(Dialog::ID_STIM_LIST), (std::vector<std::string>{"tone", "flash", "shock"}));
    EXPECT_EQ(Lines(Dialog::ID_RESP_LIST), (std::vector<std::string>{"peak", "mean"}));
    EXPECT_EQ(List(Dialog::ID_STIM_LIST)->GetSelection(), 0);
    EXPECT_EQ(Field(Dialog::ID_STIM_NAME), "tone");
    EXPECT_EQ(Field(Dialog::ID_STIM_MASK), "tone*");
    wxChoice* correct = Choice(Dialog::ID_STIM_CHANNEL);
    // Three titles plus "None". The assertion stops the test here if entries are missing, before
    // the lines below index into the list.
    ASSERT_EQ(correct->GetCount(), 4u);
    EXPECT_EQ(correct->GetString(0), "None");
    // In the list "None" carries 1000, while the settings store it as -1; the dialog translates
    // between the two.
    EXPECT_EQ(Attached(correct, 0), 1000);
    EXPECT_EQ(Attached(correct, correct->GetSelection()), 3);
    auto* marker = Control<wxComboBox>(Dialog::ID_MARKER_CHANNEL);
    EXPECT_EQ(marker->GetValue(), "BP");
    EXPECT_EQ(Spin(Dialog::ID_MARKER_THRESHOLD)->GetValue(), 2);
    EXPECT_EQ(Spin(Dialog::ID_MAX_OFFSET)->GetValue(), 151);
    wxChoice* channel = Choice(Dialog::ID_RESP_CHANNEL);
    EXPECT_EQ(channel->GetCount(), 3u); // no "None"
    EXPECT_EQ(Attached(channel, channel->GetSelection()), 70);
    EXPECT_EQ(Choice(Dialog::ID_RESP_MEASUREMENT)->GetSelection(), 1);
    EXPECT_EQ(Choice(Dialog::ID_RESP_MEASUREMENT)->GetCount(), 7u);
    EXPECT_EQ(Spin(Dialog::ID_RESP_TO)->GetValue(), 4);
    // A stored -1 shows "None".
    SelectLine(Dialog::ID_STIM_LIST, 1);
    EXPECT_EQ(correct->GetSelection(), 0);
}

TEST_F(StimRespDialog, SelectingAnotherLineStoresTheEditAndGetDataTakesOnlyStoredFields)
{
    // This edits "tone", the line chosen on opening, and no button is pressed before the selection
    // moves on.
    SetField(Dialog::ID_STIM_NAME, wxT("beep"));
    Choice(Dialog::ID_STIM_CHANNEL)->SetSelection(0); // None
    SelectLine(Dialog::ID_STIM_LIST, 2);
    EXPECT_EQ(Lines(Dialog::ID_STIM_LIST), (std::vector<std::string>{"beep", "flash", "shock"}));
    EXPECT_EQ(Field(Dialog::ID_STIM_NAME), "shock");
    // A response edit without "Save" is not returned; a changed marker value is.
    SetField(Dialog::ID_RESP_NAME, wxT("unsaved"));
    // The marker fields belong to no list line, so GetDataFromDialog takes them as they stand,
    // without a "Save".
    Spin(Dialog::ID_MAX_OFFSET)->SetValue(300);
    Control<wxComboBox>(Dialog::ID_MARKER_CHANNEL)->SetSelection(0);
    const CStimRespMeasurementSettings result = dialog->GetDataFromDialog();
    EXPECT_EQ(result.m_stimuli[0].m_name, "beep");
    EXPECT_EQ(result.m_stimuli[0].m_correct_response_channel, -1);
    EXPECT_EQ(result.m_responses[0].m_name, "peak");
    EXPECT_EQ(result.m_max_offset, 300);
    EXPECT_EQ(result.m_marker_channel, -1);
}

TEST_F(StimRespDialog, AddRemoveWithYesAndNo)
{
    SetField(Dialog::ID_STIM_NAME, wxT("typed"));
    Click(Dialog::ID_STIM_ADD);
    EXPECT_EQ(Lines(Dialog::ID_STIM_LIST), (std::vector<std::string>{"typed", "flash", "shock", "Stimulus"}));
    EXPECT_EQ(List(Dialog::ID_STIM_LIST)->GetSelection(), 3);
    EXPECT_EQ(Field(Dialog::ID_STIM_MASK), "*");
    EXPECT_EQ(Choice(Dialog::ID_STIM_CHANNEL)->GetSelection(), 0);

    SelectLine(Dialog::ID_STIM_LIST, 0);
    DialogRecord boxes;
    // ExpectBox answers the question and notes its text in boxes. The record grows over the whole
    // test, so later checks look at its last entry.
    wxTEST_DIALOG(Click(Dialog::ID_STIM_REMOVE), ExpectBox(&boxes, wxNO));
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(boxes.messages[0], "Are you sure you want to delete typed?");
    EXPECT_EQ(boxes.captions[0], "Delete Stimulus");
    EXPECT_EQ(Lines(Dialog::ID_STIM_LIST).size(), 4u);
    wxTEST_DIALOG(Click(Dialog::ID_STIM_REMOVE), ExpectBox(&boxes, wxYES));
    EXPECT_EQ(Lines(Dialog::ID_STIM_LIST), (std::vector<std::string>{"flash", "shock", "Stimulus"}));
    // The line after the removed one moves up into its place and is loaded into the fields.
    EXPECT_EQ(List(Dialog::ID_STIM_LIST)->GetSelection(), 0);
    EXPECT_EQ(Field(Dialog::ID_STIM_NAME), "flash");

    // The responses down to none: the fields keep the removed one, "Save" does nothing.
    SelectLine(Dialog::ID_RESP_LIST, 1);
    wxTEST_DIALOG(Click(Dialog::ID_RESP_REMOVE), ExpectBox(&boxes, wxYES));
    // The last line was removed, so the selection falls back to the one before it.
    EXPECT_EQ(Field(Dialog::ID_RESP_NAME), "peak");
    wxTEST_DIALOG(Click(Dialog::ID_RESP_REMOVE), ExpectBox(&boxes, wxYES));
    EXPECT_EQ(boxes.captions.back(), "Delete Response");
    EXPECT_TRUE(Lines(Dialog::ID_RESP_LIST).empty());
    EXPECT_EQ(Field(Dialog::ID_RESP_NAME), "peak");
    Click(Dialog::ID_RESP_SAVE);
    // An empty list: "Remove" asks nothing.
    Click(Dialog::ID_RESP_REMOVE);
    EXPECT_TRUE(dialog->GetDataFromDialog().m_responses.empty());
    Click(Dialog::ID_RESP_ADD);
    EXPECT_EQ(Lines(Dialog::ID_RESP_LIST), (std::vector<std::string>{"Response"}));
    // A new response starts with the stop time 10, not with the 4 left in the field by "peak".
    EXPECT_EQ(Spin(Dialog::ID_RESP_TO)->GetValue(), 10);
}

TEST_F(StimRespDialog, TheMeasurementChoiceShowsTheThresholdOrHidesTheChannel)
{
    struct Row
    {
        int entry;
        bool threshold, channel;
    };
    // The rows run in order on one dialog, so each also tests undoing the one before: entry 6
    // hides the channel that 5 showed, and entry 0 brings it back and hides the threshold.
    const Row rows[] = {{5, true, true}, {6, true, false}, {0, false, true}, {4, false, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.entry);
        PickMeasurement(row.entry);
        // IsShown reports the window's own flag, not whether it can be seen, so this works
        // although the dialog is never shown in this test.
        EXPECT_EQ(dialog->FindWindow(Dialog::ID_RESP_THRESHOLD)->IsShown(), row.threshold);
        EXPECT_EQ(dialog->FindWindow(Dialog::ID_RESP_THRESHOLD_LABEL)->IsShown(), row.threshold);
        EXPECT_EQ(dialog->FindWindow(Dialog::ID_RESP_CHANNEL)->IsShown(), row.channel);
    }
    PickMeasurement(6);
    SelectLine(Dialog::ID_RESP_LIST, 1); // loading leaves the visibility
    EXPECT_FALSE(dialog->FindWindow(Dialog::ID_RESP_CHANNEL)->IsShown());
}

TEST_F(StimRespDialog, SpinFieldsStoreWholeNumbersInTheirRange)
{
    // The field limits the value to its lower end, -100000, and 2.6 in the next field is rounded
    // to 3.
    Spin(Dialog::ID_RESP_FROM)->SetValue(-200000);
    Spin(Dialog::ID_RESP_TO)->SetValue(2.6);
    Click(Dialog::ID_RESP_SAVE);
    const CStimRespMeasurement& stored = dialog->GetDataFromDialog().m_responses[0];
    EXPECT_EQ(stored.m_start_time, -100000);
    EXPECT_EQ(stored.m_stop_time, 3);
}

TEST_F(StimRespDialog, ChannelsNotAmongTheTitlesAreKeptUntilPicked)
{
    CStimRespMeasurementSettings settings = Settings();
    // 99 is not in kTitles, and 12 lies beyond the seven measurement entries, 0 to 6, so neither
    // can be shown as a selection.
    settings.m_responses[0].m_channel = 99;
    settings.m_responses[0].m_measurement = 12;
    settings.m_marker_channel = 99;
    dialog->SendDataToDialog(kTitles, settings);
    EXPECT_EQ(Choice(Dialog::ID_RESP_CHANNEL)->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(Choice(Dialog::ID_RESP_MEASUREMENT)->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(Control<wxComboBox>(Dialog::ID_MARKER_CHANNEL)->GetValue(), "None");
    // With nothing selected, "Save" leaves the stored channel and measurement alone. The marker
    // differs: its unknown channel fell back to "None", so 99 comes back as -1.
    Click(Dialog::ID_RESP_SAVE);
    CStimRespMeasurementSettings result = dialog->GetDataFromDialog();
    EXPECT_EQ(result.m_responses[0].m_channel, 99);
    EXPECT_EQ(result.m_responses[0].m_measurement, 12);
    EXPECT_EQ(result.m_marker_channel, -1);
    // No titles at all: the response keeps its channel.
    dialog->SendDataToDialog({}, Settings());
    EXPECT_EQ(Choice(Dialog::ID_RESP_CHANNEL)->GetCount(), 0u);
    Click(Dialog::ID_RESP_SAVE);
    EXPECT_EQ(dialog->GetDataFromDialog().m_responses[0].m_channel, 70);
    // Marker text that names no entry: no marker channel.
    dialog->SendDataToDialog(kTitles, Settings());
    // The marker control is a combo box and accepts free text, so its text need not match an
    // entry.
    Control<wxComboBox>(Dialog::ID_MARKER_CHANNEL)->SetValue(wxT("nothing of that name"));
    EXPECT_EQ(dialog->GetDataFromDialog().m_marker_channel, -1);
}

// With ZVO_STIM_RESP_SCREENSHOT=path the dialog is shown on each page and the screen saved
// as path-stimulus.png and path-response.png.
TEST_F(StimRespDialog, ShowsBothPages)
{
    dialog->Show();
    zvotest::Settle();
    EXPECT_GT(dialog->FindWindow(Dialog::ID_STIM_NAME)->GetSize().x, 0);
    wxString path;
    // Without the variable the test ends after the size check, and no outside program is needed.
    if (!wxGetEnv(wxT("ZVO_STIM_RESP_SCREENSHOT"), &path))
        return;
    auto* book = Control<wxNotebook>(Dialog::ID_NOTEBOOK);
    for (const char* page : {"stimulus", "response"}) {
        book->SetSelection(std::string(page) == "stimulus" ? 0 : 1);
        // Yielding before and after the pause lets the new page be drawn before the screen is
        // captured.
        wxYield();
        wxMilliSleep(200);
        wxYield();
        // The synchronous call waits for the capture to end; otherwise the loop could change the
        // page too early.
        wxExecute(wxT("import -window root ") + path + wxT("-") + page + wxT(".png"), wxEXEC_SYNC);
    }
}

class StimRespTemplates : public StimRespDialog
{
protected:
    wxString Path(const wxString& name) const { return environment.Home() + wxT("/") + name; }
    void Save(const wxString& path) const
    {
        // wxExpectModal answers the file dialog with this path, so no chooser waits for input.
        wxTEST_DIALOG(Click(Dialog::ID_SAVE_TEMPLATE), wxExpectModal<wxFileDialog>(path));
    }
    void Load(const wxString& path) const
    {
        wxTEST_DIALOG(Click(Dialog::ID_LOAD_TEMPLATE), wxExpectModal<wxFileDialog>(path));
    }
    // As a member it is built before SetUp and destroyed after TearDown, so it is in place for the
    // dialog's whole life.
    zvotest::ToolkitChooserEnvironment environment;
};

TEST_F(StimRespTemplates, SaveAndLoadRoundTrip)
{
    const wxString path = Path(wxT("trial.zvosrt"));
    // The name is edited without being stored, so the template must still hold "tone"; the marker
    // threshold of 7 is saved without any such step.
    SetField(Dialog::ID_STIM_NAME, wxT("unsaved"));
    Spin(Dialog::ID_MARKER_THRESHOLD)->SetValue(7);
    Save(path);
    ASSERT_TRUE(wxFileName::FileExists(path));
    // Emptying the dialog first proves that what appears after loading came from the file.
    dialog->SendDataToDialog(kTitles, CStimRespMeasurementSettings());
    EXPECT_TRUE(Lines(Dialog::ID_STIM_LIST).empty());
    Load(path);
    EXPECT_EQ(Lines(Dialog::ID_STIM_LIST), (std::vector<std::string>{"tone", "flash", "shock"}));
    EXPECT_EQ(Lines(Dialog::ID_RESP_LIST), (std::vector<std::string>{"peak", "mean"}));
    EXPECT_EQ(Field(Dialog::ID_STIM_NAME), "tone");
    const CStimRespMeasurementSettings result = dialog->GetDataFromDialog();
    EXPECT_EQ(result.m_marker_threshold, 7);
    EXPECT_EQ(result.m_marker_channel, 3);
    EXPECT_EQ(result.m_responses[0].m_channel, 70);
    // Loading a template leaves the channel titles in place: three and "None".
    EXPECT_EQ(Choice(Dialog::ID_STIM_CHANNEL)->GetCount(), 4u);
    // For the outside check: the file stays where the test tool looks for it.
    wxString keep;
    if (wxGetEnv(wxT("ZVO_STIM_RESP_TEMPLATE"), &keep))
        wxCopyFile(path, keep);
}

TEST_F(StimRespTemplates, AFileWithoutTheRecordEmptiesTheListsAndKeepsTheMarkers)
{
    const wxString path = Path(wxT("other.zvosrt"));
    {
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before Load opens the file.
        std::ofstream(path.ToStdString()) << "some other text\n";
    }
    Load(path);
    EXPECT_TRUE(Lines(Dialog::ID_STIM_LIST).empty());
    EXPECT_TRUE(Lines(Dialog::ID_RESP_LIST).empty());
    const CStimRespMeasurementSettings result = dialog->GetDataFromDialog();
    EXPECT_TRUE(result.m_stimuli.empty());
    EXPECT_EQ(result.m_marker_channel, 3);
    // 151 rather than 150.6, because the value is read back from the rounded field.
    EXPECT_EQ(result.m_max_offset, 151);
}

TEST_F(StimRespTemplates, FilesThatCannotBeOpenedAreReportedAndChangeNothing)
{
    DialogRecord boxes;
    const wxString folder = environment.Home();
    // A folder cannot be opened as a file for writing, which forces the failure. The two
    // expectations are used up in order: first the file dialog, then the error box.
    wxTEST_DIALOG(Click(Dialog::ID_SAVE_TEMPLATE), wxExpectModal<wxFileDialog>(folder), ExpectBox(&boxes, wxOK));
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(boxes.messages[0], "The stimulus-response template could not be written to " + folder + ".");
    EXPECT_EQ(boxes.captions[0], "Save Template");

    const wxString missing = Path(wxT("missing.zvosrt"));
    wxTEST_DIALOG(Click(Dialog::ID_LOAD_TEMPLATE), wxExpectModal<wxFileDialog>(missing), ExpectBox(&boxes, wxOK));
    ASSERT_EQ(boxes.messages.size(), 2u);
    EXPECT_EQ(boxes.messages[1], "The stimulus-response template could not be read from " + missing + ".");
    // Both lists still have their lines from SetUp, so a failed load does not clear them, unlike a
    // readable file without the record.
    EXPECT_EQ(Lines(Dialog::ID_STIM_LIST).size(), 3u);
    EXPECT_EQ(dialog->GetDataFromDialog().m_responses.size(), 2u);
}

} // namespace stim_resp_dialog_tests
