// The exercise-protocol editor: its controls, the working list and the document's list,
// built-in protocols shown but never changed, Duplicate, Delete and Rename, the stage grid
// read back from its cells, and the list saved and read again after OK.
#include "CMetabolicProtocolEditorDialog.h"

#include "../document/DataFileDocument.h"
#include "../frame/FrameTestSupport.h"
#include "CPlxDocument.h"
#include "CSheetGrid.h"
#include "ZvoDialogPicture.h"
#include "ZvoPromptRecorder.h"
#include "ZvoTestSupport.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/mstream.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using zvotest::DialogRecord;
using zvotest::ExpectBox;

// Turns a protocol into the text its own WriteFile produces, so two protocols can be compared by
// one string instead of field by field. A field that WriteFile leaves out would not show up as a
// difference here.
std::string ProtocolText(const CMetabolicProtocol& protocol)
{
    wxMemoryOutputStream out;
    // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and so do not
    // compile in a function that returns a string.
    EXPECT_EQ(protocol.WriteFile(out), 0);
    return zvotest::BytesOf(out);
}

// Gives one string per protocol in list order, so comparing two results checks the count, the
// order and the content of every entry. The tests take it before an action and compare again
// afterwards.
std::vector<std::string> ListText(const std::vector<CMetabolicProtocol>& list)
{
    std::vector<std::string> texts;
    for (const CMetabolicProtocol& protocol : list)
        texts.push_back(ProtocolText(protocol));
    return texts;
}

// Builds a protocol with known values that the tests rely on. With the default of 3 stages the
// elapsed times are 2.5, 5 and 7.5 minutes and the first parameters 10, 11 and 12. Changing these
// numbers breaks the cell texts expected in the first test.
CMetabolicProtocol UserProtocol(const char* name, MET_PROTOCOL_EQUIPMENT equipment, size_t stages = 3)
{
    CMetabolicProtocol protocol;
    protocol.m_name = wxString::FromUTF8(name);
    // Type 0 is what makes the dialog treat the protocol as the user's own: Delete, Rename and all
    // four equipment entries are then offered.
    protocol.m_type = 0;
    protocol.m_equipment = equipment;
    protocol.m_prestart_message = wxT("Fit the mask");
    protocol.m_baseline_seconds = 30;
    protocol.m_baseline_message = wxT("Stand still");
    // One decimal on purpose: the recovery control shows one decimal, so 1.7 appears there
    // unrounded.
    protocol.m_recovery_value = 1.7;
    protocol.m_speed_units = 1;
    for (size_t k = 0; k < stages; ++k) {
        CMetabolicProtocolStage stage;
        stage.m_stage_number = static_cast<int32_t>(k + 1);
        stage.m_elapsed_time = 2.5f * static_cast<float>(k + 1);
        stage.m_param1 = 10.0f + static_cast<float>(k);
        // -1 means that the stage has no second parameter. It is also what the dialog stores when
        // the fourth cell of a row is left empty.
        stage.m_param2 = equipment == MET_TREADMILL ? 3.5f : -1.0f;
        protocol.m_stages.push_back(stage);
    }
    return protocol;
}

// Holds one document and at most one editor on it, and drives the dialog without a user. A test
// fills List(), calls Open() with an index, acts through Choose(), ChooseEquipment() and Click(),
// and calls Ok() to bring the working list back into the document.
class EditorWorld
{
public:
    // The document gets a path inside the temporary folder. This works because folder is declared
    // before test and is therefore already constructed.
    EditorWorld() : test(folder.File(wxT("user"))) {}
    // The dialog is created without a parent, so no other window would destroy it. The body runs
    // before the members go, so Destroy is called while the document is still there.
    ~EditorWorld()
    {
        if (dialog)
            dialog->Destroy();
    }
    // The document's own list, by reference: pushing or clearing here changes what the next Open()
    // shows. An open dialog works on m_working_protocols instead.
    std::vector<CMetabolicProtocol>& List() { return test.doc.DataModule().GetMetabolicProtocols(); }
    int BuiltIns() const { return test.doc.DataModule().GetNumDefaultProtocols(); }
    // Replaces any dialog opened before, so a reference from an earlier call must not be used
    // afterwards. The index counts within the document's list; in a fresh world the built-in
    // protocols fill it, so the first one a test adds sits at BuiltIns().
    CMetabolicProtocolEditorDialog& Open(int index)
    {
        if (dialog)
            dialog->Destroy();
        dialog = new CMetabolicProtocolEditorDialog(nullptr);
        dialog->SetDialogParameters(&test.doc, index);
        return *dialog;
    }
    // Does what follows an accepted dialog, without pressing its OK button: the working list goes
    // into the document and the index of the shown protocol is returned. The dialog stays open and
    // can be inspected further.
    int Ok()
    {
        // -99 is no index the dialog could return, so a call that leaves the index alone fails the
        // comparison in the test.
        int index = -99;
        dialog->GetDialogParameters(&test.doc, index);
        return index;
    }
    // Selects an entry as a user would. SetSelection alone sends no event in wxWidgets, so the
    // handler is reached by building the event and processing it here; without that the dialog
    // would go on showing the previous protocol.
    void Choose(int protocol)
    {
        dialog->m_protocol_combo->SetSelection(protocol);
        wxCommandEvent event(wxEVT_COMBOBOX, CMetabolicProtocolEditorDialog::ID_PROTOCOL_COMBO);
        event.SetInt(protocol);
        dialog->GetEventHandler()->ProcessEvent(event);
    }
    // Works like Choose() for the equipment. The entry is a position in the choice, not an
    // equipment value: for a user protocol 0 is treadmill, 1 bike, 2 ergometer and 3 None.
    void ChooseEquipment(int entry)
    {
        dialog->m_equipment_choice->SetSelection(entry);
        wxCommandEvent event(wxEVT_CHOICE, CMetabolicProtocolEditorDialog::ID_EQUIPMENT_CHOICE);
        event.SetInt(entry);
        dialog->GetEventHandler()->ProcessEvent(event);
    }
    // Runs a button's handler directly and returns when it is done. A handler that asks for
    // something needs its answer prepared first, in prompts.text_answers for a name or through
    // wxTEST_DIALOG for a message box.
    void Click(int id)
    {
        wxCommandEvent event(wxEVT_BUTTON, id);
        dialog->GetEventHandler()->ProcessEvent(event);
    }
    // Read together with WorkingNames(): the two must stay equal in content and order, since a
    // position in the combo box is used as an index into the working list.
    std::vector<wxString> ComboNames() const
    {
        std::vector<wxString> names;
        for (unsigned k = 0; k < dialog->m_protocol_combo->GetCount(); ++k)
            names.push_back(dialog->m_protocol_combo->GetString(k));
        return names;
    }
    std::vector<wxString> WorkingNames() const
    {
        std::vector<wxString> names;
        for (const CMetabolicProtocol& protocol : dialog->m_working_protocols)
            names.push_back(protocol.m_name);
        return names;
    }
    // The texts of one grid row in column order: stage number, elapsed time, first parameter,
    // second parameter. An unused row gives four empty strings.
    std::vector<wxString> Row(int row) const
    {
        std::vector<wxString> cells;
        for (int c = 0; c < 4; ++c)
            cells.push_back(dialog->m_stage_sheet->GetCellText(row, c));
        return cells;
    }

    // The order of these members matters. They are built from top to bottom and destroyed in
    // reverse, so the application environment exists before the document and outlives it.
    zvotest::AppEnvironment environment;
    zvotest::TempDir folder;
    zvotest::TestDocument test;
    // Records each name prompt and answers it from text_answers in order. When no answer is left
    // the prompt counts as cancelled, which the Duplicate test uses.
    zvotest::PromptRecorder prompts;
    // Null until Open(); the other helpers that use the dialog do not check it, so Open() has to
    // come first.
    CMetabolicProtocolEditorDialog* dialog = nullptr;
};

// ---- The window.

TEST(MetabolicProtocolEditor, ControlsAndTheShownProtocol)
{
    EditorWorld world;
    world.List().push_back(UserProtocol("Ramp", MET_TREADMILL));
    // With n built-in protocols at positions 0 to n-1, the one just added is at n, which is
    // BuiltIns().
    CMetabolicProtocolEditorDialog& dialog = world.Open(world.BuiltIns());
    EXPECT_EQ(dialog.GetId(), 10000);
    EXPECT_EQ(dialog.GetTitle(), "Metabolic Protocol EditorDialog");
    // With this style command events stop at the dialog and do not climb to a parent window.
    EXPECT_TRUE(dialog.GetExtraStyle() & wxWS_EX_BLOCK_EVENTS);
    EXPECT_EQ(wxString(dialog.GetClassInfo()->GetClassName()), "CMetabolicProtocolEditorDialog");
    EXPECT_TRUE(dialog.m_protocol_combo->HasFlag(wxCB_READONLY));
    EXPECT_EQ(dialog.m_protocol_combo->GetName(), "m_protocol_combo");
    EXPECT_EQ(dialog.m_message_textctrl->GetName(), "m_message_textctrl");
    EXPECT_EQ(world.ComboNames(), world.WorkingNames());
    EXPECT_EQ(dialog.m_protocol_combo->GetSelection(), world.BuiltIns());
    EXPECT_EQ(dialog.m_message_textctrl->GetValue(), "Fit the mask");
    EXPECT_EQ(dialog.m_baseline_spin->GetValue(), 30);
    EXPECT_EQ(dialog.m_baseline_spin->GetMax(), 10000);
    EXPECT_DOUBLE_EQ(dialog.m_recovery_spin->GetValue(), 1.7) << "one decimal";
    EXPECT_EQ(dialog.m_speed_units_choice->GetSelection(), 1);
    EXPECT_TRUE(dialog.m_delete_button->IsShown());
    EXPECT_TRUE(dialog.m_rename_button->IsShown());
    EXPECT_EQ(dialog.m_equipment_choice->GetCount(), 4u) << "the user's protocols offer None too";
    EXPECT_EQ(dialog.m_equipment_choice->GetString(3), "None");
    EXPECT_EQ(dialog.m_equipment_choice->GetSelection(), 0);

    CSheetGrid& grid = *dialog.m_stage_sheet;
    // The grid has room for 20 more stages than the protocol holds but at least 100 rows; 3 stages
    // therefore give 100.
    EXPECT_EQ(grid.GetNumberRows(), 100);
    EXPECT_EQ(grid.GetNumberCols(), 4);
    const char* labels[] = {"Stage", "Elapsed Time(min)", "Gradient", "Speed"};
    const int widths[] = {75, 150, 75, 75};
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(grid.GetColLabelValue(c), labels[c]);
        EXPECT_EQ(grid.GetColSize(c), widths[c]);
    }
    EXPECT_EQ(grid.GetRowLabelSize(), 40);
    // Stage 1 is 2.5 * 1 minutes, 10 + 0 and 3.5. Numbers appear without trailing zeros, so 10.0
    // becomes "10".
    EXPECT_EQ(world.Row(0), (std::vector<wxString>{"1", "2.5", "10", "3.5"}));
    // The third stage: 2.5 * 3 = 7.5 minutes and 10 + 2 = 12. The row after it must be blank,
    // since a filled row would be read back as a further stage.
    EXPECT_EQ(world.Row(2), (std::vector<wxString>{"3", "7.5", "12", "3.5"}));
    EXPECT_EQ(world.Row(3), (std::vector<wxString>{"", "", "", ""}));
}

TEST(MetabolicProtocolEditor, AnIndexOutsideTheListShowsTheFirst)
{
    for (int index : {-1, -5, 1000}) {
        SCOPED_TRACE(index);
        EditorWorld world;
        const int n = static_cast<int>(world.List().size());
        // 1000 only marks the upper case: it is replaced by n, the smallest index that is too
        // large, so the boundary itself is tested.
        CMetabolicProtocolEditorDialog& dialog = world.Open(index == 1000 ? n : index);
        EXPECT_EQ(dialog.m_current_protocol, 0);
        EXPECT_EQ(dialog.m_protocol_combo->GetSelection(), 0);
        // The caller gets the index that was really shown, not the invalid one it passed in.
        EXPECT_EQ(world.Ok(), 0);
    }
}

TEST(MetabolicProtocolEditor, AnEmptyListShowsBruce)
{
    EditorWorld world;
    world.List().clear();
    CMetabolicProtocolEditorDialog& dialog = world.Open(3);
    // The dialog puts Bruce into its working list when there is nothing to show, so it has a
    // current protocol at index 0 even though index 3 was asked for.
    ASSERT_EQ(dialog.m_working_protocols.size(), 1u);
    EXPECT_EQ(dialog.m_working_protocols[0].m_name, "Bruce");
    EXPECT_EQ(world.ComboNames(), (std::vector<wxString>{"Bruce"}));
    EXPECT_FALSE(dialog.m_delete_button->IsShown());
}

// ---- Built-in protocols.

TEST(MetabolicProtocolEditor, BuiltInProtocolsAreShownNeverChanged)
{
    // Changes each kind of control on every built-in protocol, then leaves it by both routes that
    // save a user protocol: choosing another entry and accepting the dialog. Neither may alter the
    // list.
    EditorWorld world;
    const std::vector<std::string> before = ListText(world.List());
    // The loop needs a second protocol to switch to, and other tests open built-in protocols by
    // index 1 and 2.
    ASSERT_GT(world.BuiltIns(), 2);
    for (int shown = 0; shown < world.BuiltIns(); ++shown) {
        SCOPED_TRACE(shown);
        CMetabolicProtocolEditorDialog& dialog = world.Open(shown);
        EXPECT_FALSE(dialog.m_delete_button->IsShown());
        EXPECT_FALSE(dialog.m_rename_button->IsShown());
        ASSERT_EQ(dialog.m_equipment_choice->GetCount(), 1u) << "its own equipment only";
        const MET_PROTOCOL_EQUIPMENT equipment = world.List()[static_cast<size_t>(shown)].m_equipment;
        // The name list has one entry for both kinds of bike, at position 1. The other equipment
        // values serve as positions themselves.
        const int name = equipment == MET_BIKE_CADENCE ? 1 : static_cast<int>(equipment);
        EXPECT_EQ(dialog.m_equipment_choice->GetString(0), CMetabolicProtocol::MET_EQUIPMENT_LIST[name]);
        // ChangeValue sends no text event, unlike SetValue, so the edit exists in the control
        // alone until the dialog reads it.
        dialog.m_message_textctrl->ChangeValue("changed");
        dialog.m_baseline_spin->SetValue(99);
        dialog.m_recovery_spin->SetValue(9.9);
        dialog.m_speed_units_choice->SetSelection(1);
        dialog.m_stage_sheet->SetCellValue(0, 1, "77");
        // Number, time and first parameter together make a complete row, so for a user protocol
        // this would be read back as an added stage.
        dialog.m_stage_sheet->SetCellValue(50, 0, "5");
        dialog.m_stage_sheet->SetCellValue(50, 1, "5");
        dialog.m_stage_sheet->SetCellValue(50, 2, "5");
        world.ChooseEquipment(0);
        // Protocol 0 switches to 1 and all others to 0, so the selection really changes. Coming
        // back must load the stored values again, which the message check below shows.
        world.Choose(shown == 0 ? 1 : 0);
        world.Choose(shown);
        EXPECT_EQ(dialog.m_message_textctrl->GetValue(), world.List()[static_cast<size_t>(shown)].m_prestart_message);
        world.Ok();
        // Compared after every round against the state before the first one, so a change made by
        // any of the built-in protocols is found at the round that caused it.
        EXPECT_EQ(ListText(world.List()), before);
    }
}

// ---- Duplicate, Rename and Delete.

TEST(MetabolicProtocolEditor, DuplicateMakesAnEditableCopy)
{
    EditorWorld world;
    const std::vector<std::string> before = ListText(world.List());
    CMetabolicProtocolEditorDialog& dialog = world.Open(1);
    // A copy, not a reference: the document's list is rewritten by Ok() further down, and the
    // expected value must not depend on it.
    const CMetabolicProtocol original = world.List()[1];
    // The source is built in, so this edit is not stored anywhere. The duplicate has to come from
    // the working list and must not pick it up.
    dialog.m_message_textctrl->ChangeValue("edited on screen");
    world.prompts.text_answers = {original.m_name + "_copy"};
    world.Click(CMetabolicProtocolEditorDialog::ID_DUPLICATE_BUTTON);
    ASSERT_EQ(world.prompts.asked.size(), 1u);
    EXPECT_EQ(world.prompts.asked[0].kind, 't');
    EXPECT_EQ(world.prompts.asked[0].text, "Protocol Name");
    EXPECT_EQ(world.prompts.asked[0].caption, "Duplicate Protocol Dialog");
    // The prompt proposes the old name with "_copy" added.
    EXPECT_EQ(world.prompts.asked[0].initial, original.m_name + "_copy");

    const size_t n = before.size();
    ASSERT_EQ(dialog.m_working_protocols.size(), n + 1);
    // The copy is appended and becomes the current protocol: n entries occupy 0 to n-1, so it gets
    // index n.
    EXPECT_EQ(dialog.m_current_protocol, static_cast<int>(n));
    EXPECT_EQ(dialog.m_protocol_combo->GetSelection(), static_cast<int>(n));
    EXPECT_EQ(world.ComboNames(), world.WorkingNames());
    CMetabolicProtocol expected = original;
    expected.m_name = original.m_name + "_copy";
    // The copy differs from its source in two fields, the name and the type; type 0 is what makes
    // it editable.
    expected.m_type = 0;
    EXPECT_EQ(ProtocolText(dialog.m_working_protocols[n]), ProtocolText(expected))
        << "every field as in the list, not the screen's edits";
    EXPECT_TRUE(dialog.m_delete_button->IsShown());
    EXPECT_TRUE(dialog.m_rename_button->IsShown());
    EXPECT_EQ(dialog.m_equipment_choice->GetCount(), 4u);

    // Cancelled: nothing changes.
    world.Click(CMetabolicProtocolEditorDialog::ID_DUPLICATE_BUTTON);
    // The single prepared answer was used by the first click, so this second prompt was cancelled
    // and the size stays at n + 1.
    EXPECT_EQ(dialog.m_working_protocols.size(), n + 1);
    EXPECT_EQ(dialog.m_current_protocol, static_cast<int>(n));
    EXPECT_EQ(world.Ok(), static_cast<int>(n));
    EXPECT_EQ(world.List().size(), n + 1);
    // The first n entries of the document's list are still the originals; the copy came after them
    // and replaced none.
    EXPECT_EQ(ListText(std::vector<CMetabolicProtocol>(world.List().begin(), world.List().begin() + n)), before);
}

TEST(MetabolicProtocolEditor, NamesThatTheEntryCannotHoldAreRefused)
{
    // Each case answers one name prompt. A caret, a line feed or a carriage return makes the
    // dialog refuse the name with a message, in Rename and Duplicate alike. An empty name is
    // accepted.
    const struct
    {
        const char* what;
        int button;
        const char* answer;
        bool taken;
    } cases[] = {
        {"a plain name", CMetabolicProtocolEditorDialog::ID_RENAME_BUTTON, "Ramp 2", true},
        {"an empty name", CMetabolicProtocolEditorDialog::ID_RENAME_BUTTON, "", true},
        {"a caret in Rename", CMetabolicProtocolEditorDialog::ID_RENAME_BUTTON, "A^B", false},
        {"a line feed in Rename", CMetabolicProtocolEditorDialog::ID_RENAME_BUTTON, "A\nB", false},
        {"a carriage return in Rename", CMetabolicProtocolEditorDialog::ID_RENAME_BUTTON, "A\rB", false},
        {"a caret in Duplicate", CMetabolicProtocolEditorDialog::ID_DUPLICATE_BUTTON, "^", false},
        {"a line break in Duplicate", CMetabolicProtocolEditorDialog::ID_DUPLICATE_BUTTON, "x\r\ny", false},
        {"a plain Duplicate", CMetabolicProtocolEditorDialog::ID_DUPLICATE_BUTTON, "Copy", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EditorWorld world;
        world.List().push_back(UserProtocol("Ramp", MET_BIKE));
        const int k = world.BuiltIns();
        CMetabolicProtocolEditorDialog& dialog = world.Open(k);
        world.prompts.text_answers = {wxString::FromUTF8(c.answer)};
        DialogRecord record;
        if (c.taken) {
            world.Click(c.button);
        } else {
            // wxTEST_DIALOG fails the test if the expected box does not appear, so a name that is
            // silently accepted or silently dropped is noticed too.
            wxTEST_DIALOG(world.Click(c.button), ExpectBox(&record, wxOK));
            ASSERT_EQ(record.messages.size(), 1u);
            EXPECT_TRUE(record.messages[0].Contains("^")) << record.messages[0];
        }
        const bool duplicate = c.button == CMetabolicProtocolEditorDialog::ID_DUPLICATE_BUTTON;
        // The k built-in protocols, the added Ramp, and one more if a Duplicate went through.
        // Rename and refused names leave the size at k + 1.
        const size_t expected_size = static_cast<size_t>(k) + 1 + (duplicate && c.taken ? 1 : 0);
        ASSERT_EQ(dialog.m_working_protocols.size(), expected_size);
        // The last entry is the interesting one in every case: the renamed protocol, the new copy,
        // or the untouched Ramp after a refusal.
        const wxString name = dialog.m_working_protocols.back().m_name;
        EXPECT_EQ(name, c.taken ? wxString::FromUTF8(c.answer) : wxString("Ramp"));
        EXPECT_EQ(world.ComboNames(), world.WorkingNames());
        for (const CMetabolicProtocol& protocol : dialog.m_working_protocols)
            EXPECT_EQ(protocol.m_name.find_first_of(wxT("^\r\n")), wxString::npos);
    }
}

TEST(MetabolicProtocolEditor, DeleteShowsTheFollowingProtocol)
{
    // After a deletion the index stays where it is and so points at the next protocol: deleting B
    // at 1 from A, B, C shows C at 1. If the last one goes, the index steps back: deleting C at 2
    // shows B at 1. Deleting the only one brings in Bruce at 0.
    const struct
    {
        const char* what;
        std::vector<const char*> user;
        bool only_user; // the list holds the user protocols alone
        int shown;      // index among the list
        int answer;
        std::vector<const char*> left;
        int now_shown;
    } cases[] = {
        {"the middle one", {"A", "B", "C"}, true, 1, wxYES, {"A", "C"}, 1},
        {"the last one", {"A", "B", "C"}, true, 2, wxYES, {"A", "B"}, 1},
        {"the first one", {"A", "B", "C"}, true, 0, wxYES, {"B", "C"}, 0},
        {"the only one", {"A"}, true, 0, wxYES, {"Bruce"}, 0},
        {"answered No", {"A", "B"}, true, 0, wxNO, {"A", "B"}, 0},
        {"answered Cancel", {"A", "B"}, true, 1, wxCANCEL, {"A", "B"}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EditorWorld world;
        // Without the built-in protocols the positions start at 0, and the list can really become
        // empty in the case of the only one.
        world.List().clear();
        for (const char* name : c.user)
            world.List().push_back(UserProtocol(name, MET_ERGOMETER));
        CMetabolicProtocolEditorDialog& dialog = world.Open(c.shown);
        DialogRecord record;
        // Only Yes deletes; No and Cancel both leave the list and the selection as they were.
        wxTEST_DIALOG(world.Click(CMetabolicProtocolEditorDialog::ID_DELETE_BUTTON), ExpectBox(&record, c.answer));
        const wxString question = wxString::Format("Delete Protocol %s?", c.user[static_cast<size_t>(c.shown)]);
        ASSERT_EQ(record.messages.size(), 1u);
        EXPECT_EQ(record.messages[0], question);
        EXPECT_EQ(record.captions[0], question);
        std::vector<wxString> left;
        for (const char* name : c.left)
            left.push_back(name);
        EXPECT_EQ(world.WorkingNames(), left);
        EXPECT_EQ(world.ComboNames(), left);
        EXPECT_EQ(dialog.m_current_protocol, c.now_shown);
        EXPECT_EQ(dialog.m_protocol_combo->GetSelection(), c.now_shown);
        if (wxString(c.what) == "the only one")
            EXPECT_FALSE(dialog.m_delete_button->IsShown()) << "Bruce is built in";
    }
}

// Runs the dialog modally and cancels it after a rename, a duplicate and an edit in a control. All
// of that may reach the working list, but the document's list must stay the same.
TEST(MetabolicProtocolEditor, CancelKeepsTheDocumentsList)
{
    EditorWorld world;
    world.List().push_back(UserProtocol("Ramp", MET_TREADMILL));
    const std::vector<std::string> before = ListText(world.List());
    CMetabolicProtocolEditorDialog& dialog = world.Open(world.BuiltIns());
    // Used in the order of the clicks: Rename takes the first name, Duplicate the second.
    world.prompts.text_answers = {"Renamed", "Copy"};
    int result = 0;
    // The driver function runs while the dialog is modal, and the value it returns becomes the
    // result of ShowModal.
    wxTEST_DIALOG(result = dialog.ShowModal(),
                  zvotest::ExpectDriven<CMetabolicProtocolEditorDialog>([&world](CMetabolicProtocolEditorDialog& d) {
                      world.Click(CMetabolicProtocolEditorDialog::ID_RENAME_BUTTON);
                      world.Click(CMetabolicProtocolEditorDialog::ID_DUPLICATE_BUTTON);
                      d.m_baseline_spin->SetValue(5);
                      return wxID_CANCEL;
                  }));
    EXPECT_EQ(result, wxID_CANCEL);
    // The duplicate adds one entry and the rename none. This shows that the clicks took effect,
    // without which the comparison below would prove nothing.
    EXPECT_EQ(dialog.m_working_protocols.size(), before.size() + 1) << "the working list changed";
    EXPECT_EQ(ListText(world.List()), before);
}

// ---- Equipment and stages.

TEST(MetabolicProtocolEditor, EquipmentRelabelsTheGridButChangesNoCell)
{
    // The protocol starts as a treadmill, entry 0, so that entry comes last: each step is a real
    // change, and the last one shows that the treadmill's labels and its speed units come back.
    const struct
    {
        int entry;
        const char* column2;
        const char* column3;
        const char* recovery;
        bool units;
    } cases[] = {
        {1, "Watts", "Rec. RPM", "Recovery: Watts =", false},
        {2, "Watts", "-", "Recovery: Watts =", false},
        {3, "Watts", "-", "Recovery: Watts =", false},
        {0, "Gradient", "Speed", "Recovery: Gradient = 0: Speed =", true},
    };
    EditorWorld world;
    world.List().push_back(UserProtocol("Ramp", MET_TREADMILL));
    CMetabolicProtocolEditorDialog& dialog = world.Open(world.BuiltIns());
    const std::vector<wxString> first = world.Row(0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        world.ChooseEquipment(c.entry);
        EXPECT_EQ(dialog.m_stage_sheet->GetColLabelValue(2), c.column2);
        EXPECT_EQ(dialog.m_stage_sheet->GetColLabelValue(3), c.column3);
        EXPECT_EQ(dialog.m_recovery_label->GetLabel(), c.recovery);
        EXPECT_EQ(dialog.m_speed_units_choice->IsShown(), c.units);
        EXPECT_EQ(dialog.m_speed_units_label->IsShown(), c.units);
        // The labels change the meaning of the columns, not their content: 3.5 stays 3.5 whether
        // it stands under Speed or under Rec. RPM.
        EXPECT_EQ(world.Row(0), first);
    }
    EXPECT_EQ(dialog.m_working_protocols.back().m_equipment, MET_TREADMILL) << "taken only when saved";
}

TEST(MetabolicProtocolEditor, EquipmentKeptOrTakenOnSave)
{
    // The stored and expected values are plain integers so that a number outside the known
    // equipment, 7, fits in the table as well. A shown entry of -1 means that nothing is selected.
    const struct
    {
        const char* what;
        int stored;
        int selected_entry; // -2: as shown
        int shown_entry;
        int back;
    } cases[] = {
        {"none stays none", MET_NO_EQUIPMENT, -2, 3, MET_NO_EQUIPMENT},
        {"a treadmill made an ergometer", MET_TREADMILL, 2, 0, MET_ERGOMETER},
        {"a treadmill made a bike keeps its speeds as cadences", MET_TREADMILL, 1, 0, MET_BIKE_CADENCE},
        {"a bike with cadence shows as Bike", MET_BIKE_CADENCE, -2, 1, MET_BIKE_CADENCE},
        {"an unknown equipment is kept", 7, -2, -1, 7},
        {"none chosen for an ergometer", MET_ERGOMETER, 3, 2, MET_NO_EQUIPMENT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EditorWorld world;
        // Built as an ergometer whatever the case says, so the second parameter starts at -1 in
        // every stage. In the treadmill cases that appears in the fourth column as "-1" and not as
        // an empty cell, and this text is what the switch to Bike keeps as a cadence.
        CMetabolicProtocol protocol = UserProtocol("P", MET_ERGOMETER);
        protocol.m_equipment = static_cast<MET_PROTOCOL_EQUIPMENT>(c.stored);
        // One stage with a cadence is enough for the protocol to stay a bike with cadence; the
        // other two keep -1.
        if (c.stored == MET_BIKE_CADENCE)
            protocol.m_stages[0].m_param2 = 60;
        world.List().push_back(protocol);
        CMetabolicProtocolEditorDialog& dialog = world.Open(world.BuiltIns());
        EXPECT_EQ(dialog.m_equipment_choice->GetSelection(), c.shown_entry);
        if (c.selected_entry != -2)
            world.ChooseEquipment(c.selected_entry);
        world.Ok();
        // Equipment 7 matches no entry and nothing is chosen, so saving has to leave the stored
        // value alone instead of writing one made from selection -1.
        EXPECT_EQ(static_cast<int>(world.List().back().m_equipment), c.back);
    }
}

TEST(MetabolicProtocolEditor, StageRowsReadBackFromTheCells)
{
    // A row counts as a stage when its first three cells are filled; the fourth may be empty and
    // then gives -1. In the first case rows 2 to 4 are dropped, being blank, without a number and
    // without a first parameter, so the stages come from rows 1 and 5. Numbers are read up to the
    // first character that does not fit: "12abc" is 12, "2,5" is 2, "7 W" is 7 and "x" is 0.
    const struct
    {
        const char* what;
        MET_PROTOCOL_EQUIPMENT equipment;
        std::vector<std::vector<const char*>> rows;
        std::vector<CMetabolicProtocolStage> stages;
        // Which kind of bike comes back depends on the cells and not on the stored value: a
        // cadence of 60 in one row turns a plain bike into one with cadence, and no cadence at all
        // turns it back.
        MET_PROTOCOL_EQUIPMENT back;
    } cases[] = {
        {"rows packed from the top, incomplete ones skipped",
         MET_ERGOMETER,
         {{"1", "2", "50", ""}, {"", "", "", ""}, {"", "4", "75", "9"}, {"2", "4", "", "1"}, {"3", "6", "100", ""}},
         {{1, 2, 50, -1}, {3, 6, 100, -1}},
         MET_ERGOMETER},
        {"lenient numbers",
         MET_ERGOMETER,
         {{"12abc", "2,5", "x", "y"}, {"abc", " 3", "7 W", ""}},
         {{12, 2, 0, -1}, {0, 3, 7, -1}},
         MET_ERGOMETER},
        {"a bike with a cadence",
         MET_BIKE,
         {{"1", "2", "50", "60"}, {"2", "4", "75", ""}},
         {{1, 2, 50, 60}, {2, 4, 75, -1}},
         MET_BIKE_CADENCE},
        {"a bike without one", MET_BIKE_CADENCE, {{"1", "2", "50", ""}}, {{1, 2, 50, -1}}, MET_BIKE},
        {"a treadmill without a speed", MET_TREADMILL, {{"1", "3", "10", ""}}, {{1, 3, 10, -1}}, MET_TREADMILL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EditorWorld world;
        // No stages, so the grid starts blank and the rows read back are just those written below.
        world.List().push_back(UserProtocol("P", c.equipment, 0));
        CMetabolicProtocolEditorDialog& dialog = world.Open(world.BuiltIns());
        for (size_t r = 0; r < c.rows.size(); ++r) {
            for (int col = 0; col < 4; ++col)
                dialog.m_stage_sheet->SetCellValue(static_cast<int>(r), col, c.rows[r][static_cast<size_t>(col)]);
        }
        world.Ok();
        const CMetabolicProtocol& back = world.List().back();
        EXPECT_EQ(back.m_equipment, c.back);
        // Must stop the test on a mismatch, because the loop below indexes both vectors up to the
        // expected size.
        ASSERT_EQ(back.m_stages.size(), c.stages.size());
        for (size_t k = 0; k < c.stages.size(); ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(back.m_stages[k].m_stage_number, c.stages[k].m_stage_number);
            EXPECT_FLOAT_EQ(back.m_stages[k].m_elapsed_time, c.stages[k].m_elapsed_time);
            EXPECT_FLOAT_EQ(back.m_stages[k].m_param1, c.stages[k].m_param1);
            EXPECT_FLOAT_EQ(back.m_stages[k].m_param2, c.stages[k].m_param2);
        }
    }
}

TEST(MetabolicProtocolEditor, NegativeParam2ShowsByEquipment)
{
    const struct
    {
        MET_PROTOCOL_EQUIPMENT equipment;
        const char* cell;
        const char* column3;
    } cases[] = {{MET_TREADMILL, "-1", "Speed"},
                 {MET_BIKE, "", "Rec. RPM"},
                 {MET_ERGOMETER, "", "-"},
                 {MET_NO_EQUIPMENT, "", "-"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.equipment);
        EditorWorld world;
        CMetabolicProtocol protocol = UserProtocol("P", c.equipment, 1);
        // Set for every case, since UserProtocol gives a treadmill 3.5 here. A treadmill shows -1
        // as a number, while the others leave the cell blank.
        protocol.m_stages[0].m_param2 = -1;
        world.List().push_back(protocol);
        CMetabolicProtocolEditorDialog& dialog = world.Open(world.BuiltIns());
        EXPECT_EQ(dialog.m_stage_sheet->GetCellText(0, 3), c.cell);
        EXPECT_EQ(dialog.m_stage_sheet->GetColLabelValue(3), c.column3);
    }
}

TEST(MetabolicProtocolEditor, EveryStageOfALongProtocolIsKept)
{
    // 80 stages plus 20 is the last size that still fits in the minimum of 100 rows; 100 stages
    // give 120 rows and 130 give 150.
    for (size_t stages : {size_t{80}, size_t{100}, size_t{130}}) {
        SCOPED_TRACE(stages);
        EditorWorld world;
        world.List().push_back(UserProtocol("Long", MET_TREADMILL, stages));
        CMetabolicProtocolEditorDialog& dialog = world.Open(world.BuiltIns());
        EXPECT_EQ(dialog.m_stage_sheet->GetNumberRows(), static_cast<int>(std::max<size_t>(100, stages + 20)));
        // Rows count from 0 and stage numbers from 1, so the last of 80 stages is in row 79 and
        // reads "80".
        const int last = static_cast<int>(stages) - 1;
        EXPECT_EQ(dialog.m_stage_sheet->GetCellText(last, 0), wxString::Format("%d", last + 1));
        // A stage added in the free rows is kept as well.
        dialog.m_stage_sheet->SetCellValue(last + 5, 0, "999");
        dialog.m_stage_sheet->SetCellValue(last + 5, 1, "1");
        dialog.m_stage_sheet->SetCellValue(last + 5, 2, "1");
        world.Ok();
        // The added stage stands four blank rows below the last one. The gap is skipped on
        // reading, so exactly one stage is added and it comes last.
        ASSERT_EQ(world.List().back().m_stages.size(), stages + 1);
        EXPECT_EQ(world.List().back().m_stages.back().m_stage_number, 999);
    }
}

TEST(MetabolicProtocolEditor, RecoveryKeepsItsDecimal)
{
    // The control rounds to one decimal, so 1.75 appears as 1.8. Unless the user changes the
    // control the stored value has to be kept; writing back what is shown would turn 1.75 into
    // 1.8.
    const struct
    {
        const char* what;
        double stored;
        double shown;
        double edit_to; // < 0: not edited
        double back;
    } cases[] = {
        {"1.7 shown and kept", 1.7, 1.7, -1, 1.7},
        {"1.75 shown as 1.8 and kept", 1.75, 1.8, -1, 1.75},
        {"edited to 2.5", 1.7, 1.7, 2.5, 2.5},
        {"watts", 25, 25, -1, 25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EditorWorld world;
        CMetabolicProtocol protocol = UserProtocol("P", MET_TREADMILL);
        protocol.m_recovery_value = c.stored;
        world.List().push_back(protocol);
        // The same protocol a second time. It is not opened, and its value must come through Ok()
        // exactly as stored.
        world.List().push_back(protocol);
        CMetabolicProtocolEditorDialog& dialog = world.Open(world.BuiltIns());
        EXPECT_NEAR(dialog.m_recovery_spin->GetValue(), c.shown, 1e-9);
        if (c.edit_to >= 0)
            dialog.m_recovery_spin->SetValue(c.edit_to);
        world.Ok();
        // Second from the end is the protocol that was open, at BuiltIns(); the last is its
        // untouched twin.
        EXPECT_NEAR(world.List()[world.List().size() - 2].m_recovery_value, c.back, 1e-9);
        EXPECT_DOUBLE_EQ(world.List().back().m_recovery_value, c.stored) << "never shown";
    }
}

// ---- After OK.

TEST(MetabolicProtocolEditor, TheEditedListIsSavedAndReadBack)
{
    EditorWorld world;
    CDataModule& dm = world.test.doc.DataModule();
    const int builtins = world.BuiltIns();
    // Opens a built-in protocol. The edits below can be kept because Duplicate first makes a copy
    // and shows that one.
    CMetabolicProtocolEditorDialog& dialog = world.Open(2);
    // The name holds two letters outside ASCII, given as UTF-8 bytes, so the file must preserve
    // them. The message below does the same for a line break.
    world.prompts.text_answers = {wxString::FromUTF8("Rampe f\xc3\xbcr L\xc3\xa4ufer")};
    world.Click(CMetabolicProtocolEditorDialog::ID_DUPLICATE_BUTTON);
    dialog.m_message_textctrl->ChangeValue("Line one\nLine two");
    dialog.m_baseline_spin->SetValue(45);
    dialog.m_speed_units_choice->SetSelection(1);
    dialog.m_recovery_spin->SetValue(3.5);
    dialog.m_stage_sheet->SetCellValue(0, 3, "4.25");
    // The copy is the first entry after the built-in protocols, so its index equals their number.
    EXPECT_EQ(world.Ok(), builtins);
    const std::vector<std::string> edited = ListText(world.List());

    wxMemoryOutputStream out;
    ASSERT_EQ(dm.WriteMetabolicProtocolFile(out), 0);
    const std::string text = zvotest::BytesOf(out);
    // The stream reads straight from the string's memory without copying it, so text has to stay
    // alive and unchanged until the reading is done.
    wxMemoryInputStream in(text.data(), text.size());
    // Emptied first, so everything compared below can only have come from the file.
    dm.GetMetabolicProtocols().clear();
    ASSERT_EQ(dm.ReadMetabolicProtocolFile(in), 0);
    EXPECT_EQ(ListText(dm.GetMetabolicProtocols()), edited);
    const CMetabolicProtocol& back = dm.GetMetabolicProtocols().back();
    EXPECT_EQ(back.m_prestart_message, "Line one\nLine two");
    EXPECT_EQ(back.m_baseline_seconds, 45);
    EXPECT_DOUBLE_EQ(back.m_recovery_value, 3.5);
    EXPECT_FLOAT_EQ(back.m_stages[0].m_param2, 4.25f);
    EXPECT_EQ(back.m_type, 0);
}

// ---- Its look.

TEST(MetabolicProtocolEditor, Picture)
{
    EditorWorld world;
    world.List().push_back(UserProtocol("Ramp", MET_TREADMILL, 12));
    // Opened before the variable is looked up, so building a dialog with 12 stages is exercised
    // even when no picture is wanted.
    CMetabolicProtocolEditorDialog& dialog = world.Open(world.BuiltIns());
    const char* folder = std::getenv("ZVO_PICTURE_FOLDER");
    if (folder == nullptr)
        GTEST_SKIP() << "ZVO_PICTURE_FOLDER names no folder";
    zvotest::SaveDialogPicture(dialog, wxString::Format("%s/protocol-editor.png", folder));
}

} // namespace
