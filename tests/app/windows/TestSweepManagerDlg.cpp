// The sweep manager: the sweeps and groups it shows, adding by button and by drops,
// removing, creating groups through the name prompt, and what it hands back.
#include "../frame/FrameTestSupport.h"

#include "CSweepGroup.h"
#include "CSweepManagerDlg.h"
#include "DnDText.h"
#include "sweepdata.h"

#include <gtest/gtest.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textdlg.h>
#include <wx/treectrl.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

// The numbers may come in any order and need not match a sweep name; tests pass values such as -1,
// 5 or 9 on purpose.
CSweepGroup Group(const char* name, std::initializer_list<int> sweeps)
{
    CSweepGroup group;
    group.m_name = wxString::FromUTF8(name);
    for (int sweep : sweeps)
        group.AddSweep(sweep);
    return group;
}

wxArrayString Names(std::initializer_list<const char*> names)
{
    wxArrayString list;
    for (const char* name : names)
        list.Add(wxString::FromUTF8(name));
    return list;
}

// Joins the numbers with single blanks, putting one only before the second and later numbers, so
// an empty group gives an empty string. Groups built out of order read back ascending: {5, 0, 2}
// is expected as "0 2 5".
std::string Numbers(const CSweepGroup& group)
{
    std::string text;
    for (int sweep : group.m_sweeps)
        text += (text.empty() ? "" : " ") + std::to_string(sweep);
    return text;
}

// The groups as "name: numbers", one per group.
std::vector<std::string> Groups(const std::vector<CSweepGroup>& groups)
{
    // A group without sweeps keeps the colon and the blank after it, as in "Empty: ". Expected
    // strings must carry that trailing blank, and the name prompt test cuts exactly those two
    // characters off again.
    std::vector<std::string> lines;
    for (const CSweepGroup& group : groups)
        lines.push_back(group.m_name.utf8_string() + ": " + Numbers(group));
    return lines;
}

// The prompt's message: the labels of its static texts (the toolkit gives it no getter).
wxString StaticTexts(wxWindow& window)
{
    // Walks all descendants depth first and joins their labels with no separator, so a comparison
    // with one message holds only while the dialog has no other static text.
    wxString text;
    for (wxWindow* child : window.GetChildren()) {
        if (auto* label = wxDynamicCast(child, wxStaticText))
            text += label->GetLabel();
        text += StaticTexts(*child);
    }
    return text;
}

// Answers the name prompt: records its texts, then confirms with a value (or cancels).
class ExpectNamePrompt : public wxExpectModalBase<wxTextEntryDialog, ExpectNamePrompt>
{
public:
    // All three pointers are kept as they are, so what they point to must outlive the dialog call.
    // A null answer means cancel, while an empty string confirms the prompt with an empty name.
    ExpectNamePrompt(zvotest::DialogRecord* record, const char* answer, wxString* proposed)
        : m_record(record), m_answer(answer), m_proposed(proposed)
    {
    }

protected:
    // The method is const, so what it sees can leave only through the pointers to the test's own
    // record and string.
    int OnInvoked(wxTextEntryDialog* dialog) const override
    {
        // The texts and the proposed value are read before the answer is set, since SetValue would
        // overwrite the proposal. They are therefore recorded for a cancelled prompt too.
        m_record->messages.push_back(StaticTexts(*dialog));
        m_record->captions.push_back(dialog->GetTitle());
        *m_proposed = dialog->GetValue();
        if (!m_answer)
            return wxID_CANCEL;
        dialog->SetValue(wxString::FromUTF8(m_answer));
        return wxID_OK;
    }

private:
    zvotest::DialogRecord* m_record;
    const char* m_answer;
    wxString* m_proposed;
};

// Drives a real dialog through its controls: selections and synthetic events go in, and the tree
// labels and m_groups are read back as text. Comparing both matters because the tree and the group
// vector hold the same sweeps separately and can differ in order.
class SweepManager : public ::testing::Test
{
protected:
    // A top-level window is released with Destroy, not delete. A test that opens a second dialog
    // must destroy the first and store the new one in dlg, so that TearDown finds a live window.
    void SetUp() override { dlg = new CSweepManagerDlg(nullptr); }
    void TearDown() override { dlg->Destroy(); }

    // The dialog is filled before it is shown, and settling afterwards lets the tree lay out its
    // items, which the position helpers depend on.
    void Open(const wxArrayString& names, const std::vector<CSweepGroup>& groups)
    {
        dlg->SetDialogParameters(names, groups);
        dlg->Show();
        zvotest::Settle();
    }

    wxTreeCtrl& Tree() { return *dlg->m_group_tree; }
    wxListCtrl& List() { return *dlg->m_sweep_list; }

    // The tree as "label(number): sweep(number), ..." per group item.
    std::vector<std::string> TreeLines()
    {
        std::vector<std::string> lines;
        // The cookie holds the position of one enumeration. The inner loop needs its own, or
        // walking a group's sweeps would disturb the walk over the groups.
        wxTreeItemIdValue cookie;
        for (wxTreeItemId g = Tree().GetFirstChild(dlg->m_root, cookie); g.IsOk();
             g = Tree().GetNextChild(dlg->m_root, cookie)) {
            std::string line = Label(g) + ":";
            wxTreeItemIdValue inner;
            for (wxTreeItemId s = Tree().GetFirstChild(g, inner); s.IsOk(); s = Tree().GetNextChild(g, inner))
                line += " " + Label(s);
            lines.push_back(line);
        }
        return lines;
    }

    // Shows the text together with the number stored in the item data: the group's index for a
    // group item, the sweep number for a sweep item, and "-" where there is no data. "Control(0)"
    // is thus the first group.
    std::string Label(const wxTreeItemId& item)
    {
        const auto* data = static_cast<const sweepdata*>(Tree().GetItemData(item));
        return Tree().GetItemText(item).utf8_string() + "(" + (data ? std::to_string(data->m_number) : "-") + ")";
    }

    // The hidden root stands selected when no group or sweep is: a tree of one selection
    // selects its root when the root is made.
    std::string Selected()
    {
        const wxTreeItemId item = Tree().GetSelection();
        return item.IsOk() && item != dlg->m_root ? Label(item) : "none";
    }
    // Selecting the hidden root is what Selected() reports as "none".
    void SelectNothing() { Tree().SelectItem(dlg->m_root); }

    // Counts from zero in tree order. Past the last group the loop stops and the invalid item is
    // returned, so callers must ask for a group that exists.
    wxTreeItemId GroupItem(size_t n)
    {
        wxTreeItemIdValue cookie;
        wxTreeItemId item = Tree().GetFirstChild(dlg->m_root, cookie);
        while (n-- > 0 && item.IsOk())
            item = Tree().GetNextChild(dlg->m_root, cookie);
        return item;
    }

    // Here n is the position below the group, not the sweep number: in a group showing S2(1)
    // S3(2), position 0 is S2. Sweeps added later stand at the end, so positions depend on what
    // was added before.
    wxTreeItemId SweepItem(size_t group, size_t n)
    {
        wxTreeItemIdValue cookie;
        wxTreeItemId item = Tree().GetFirstChild(GroupItem(group), cookie);
        while (n-- > 0 && item.IsOk())
            item = Tree().GetNextChild(GroupItem(group), cookie);
        return item;
    }

    // Clears every row first, so afterwards exactly the given rows are selected and an empty list
    // selects none. The order of the arguments has no effect on the result.
    void SelectRows(std::initializer_list<long> rows)
    {
        for (long row = 0; row < List().GetItemCount(); ++row)
            List().SetItemState(row, 0, wxLIST_STATE_SELECTED);
        for (long row : rows)
            List().SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    }

    // The event is processed at once, starting at the button and travelling up to the dialog as a
    // command event does, so the effect can be checked on the next line. A failed assertion leaves
    // only this helper, not the calling test.
    void Click(int id)
    {
        wxWindow* button = dlg->FindWindow(id);
        ASSERT_NE(button, nullptr);
        wxCommandEvent event(wxEVT_BUTTON, id);
        event.SetEventObject(button);
        button->ProcessWindowEvent(event);
    }

    // Drops on the tree through its installed drop target, as the toolkit would.
    void Drop(const wxPoint& point)
    {
        // The text passed on has no influence; the list's selected rows decide what is added. Call
        // SelectRows before dropping.
        auto* target = dynamic_cast<DnDText*>(Tree().GetDropTarget());
        ASSERT_NE(target, nullptr);
        EXPECT_TRUE(target->OnDropText(point.x, point.y, wxT("text that is not read")));
    }

    // Gives the middle of the item's text in the tree's client coordinates, the same ones HitTest
    // and the drop use. The item must be visible: a sweep in a collapsed group has no rectangle,
    // so its group has to be expanded first.
    wxPoint OnLabel(const wxTreeItemId& item)
    {
        zvotest::Settle(); // the tree places its items when it is idle
        wxRect rect;
        EXPECT_TRUE(Tree().GetBoundingRect(item, rect, true));
        return wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2);
    }

    // A point on the item's expand button, found by the tree's own hit test along the row.
    wxPoint OnButton(const wxTreeItemId& item)
    {
        // Scans the row from the left edge to the middle of the label, pixel by pixel, so no
        // indent or button size is assumed. An item without children has no button; the failure is
        // recorded and the label point returned so that the test can go on.
        const wxPoint label = OnLabel(item);
        for (int x = 0; x < label.x; ++x) {
            int flags = 0;
            if (Tree().HitTest(wxPoint(x, label.y), flags) == item && (flags & wxTREE_HITTEST_ONITEMBUTTON))
                return wxPoint(x, label.y);
        }
        ADD_FAILURE() << "no expand button on " << Label(item);
        return label;
    }

    // Below the last item, where a drop lands on no item.
    wxPoint BelowItems()
    {
        zvotest::Settle();
        // Two pixels inside the lower left corner. The check after it guards the precondition:
        // with enough items to fill the tree, the point would hit one and the drop would test
        // something else.
        const wxPoint point(2, Tree().GetClientSize().y - 2);
        int flags = 0;
        EXPECT_FALSE(Tree().HitTest(point, flags).IsOk());
        return point;
    }

    CSweepManagerDlg* dlg = nullptr;
};

TEST_F(SweepManager, ShowsTheNamedSweepsOfEachGroupAndSelectsTheLastGroup)
{
    // With three names only the numbers 0 to 2 can be shown. Control {5, 0, 2} therefore shows 0
    // and 2, and Drug {-1, 1, 3} shows only 1.
    Open(Names({"Sweep 1", "Sweep 2", "Sweep 3"}),
         {Group("Control", {5, 0, 2}), Group("Empty", {}), Group("Drug", {-1, 1, 3})});
    ASSERT_EQ(List().GetItemCount(), 3);
    EXPECT_EQ(List().GetItemText(2), "Sweep 3");
    EXPECT_EQ(Tree().GetItemText(dlg->m_root), "Root");
    EXPECT_EQ(Tree().GetItemData(dlg->m_root), nullptr);
    EXPECT_EQ(TreeLines(),
              (std::vector<std::string>{"Control(0): Sweep 1(0) Sweep 3(2)", "Empty(1):", "Drug(2): Sweep 2(1)"}));
    EXPECT_EQ(Selected(), "Drug(2)");
    EXPECT_EQ(dlg->GetDefaultItem(), dlg->FindWindow(CSweepManagerDlg::ID_REMOVE_SWEEP_BUTTON));
    EXPECT_TRUE(List().HasFlag(wxLC_LIST) && List().HasFlag(wxLC_EDIT_LABELS) && !List().HasFlag(wxLC_SINGLE_SEL));

    // The starting values are wrong on purpose: none of "a", "b", "c" or "old" may survive, which
    // shows that the call replaces both arguments instead of appending to them.
    wxArrayString names = Names({"a", "b", "c"});
    std::vector<CSweepGroup> groups = {Group("old", {9})};
    dlg->GetDialogParameters(names, groups);
    EXPECT_EQ(Groups(groups), (std::vector<std::string>{"Control: 0 2 5", "Empty: ", "Drug: -1 1 3"}))
        << "numbers that are not shown stay in their groups";
    EXPECT_EQ(names, Names({"Sweep 1", "Sweep 2", "Sweep 3"}));
}

TEST_F(SweepManager, WithoutGroupsNothingIsSelectedAndAddOnlySaysSo)
{
    // The recording target has to be active before the dialog opens and acts. SetActiveTarget
    // hands back the previous target, which is kept for the end of the test.
    zvotest::RecordingLog* log = new zvotest::RecordingLog;
    wxLog* old = wxLog::SetActiveTarget(log);
    Open(Names({"S1", "S2"}), {});
    EXPECT_EQ(Selected(), "none");
    SelectRows({0, 1});
    Click(CSweepManagerDlg::ID_ADD_SWEEP_BUTTON);
    Drop(wxPoint(5, 5));
    wxLog::FlushActive();
    // One message comes from the button and one from the drop, so both ways of adding report the
    // missing group.
    EXPECT_EQ(log->messages, (std::vector<wxString>{"No Group created", "No Group created"}));
    EXPECT_TRUE(TreeLines().empty());
    EXPECT_TRUE(dlg->m_groups.empty());
    // Restoring the old target returns the recording one, which is deleted here; its messages must
    // be read before this line.
    delete wxLog::SetActiveTarget(old);
}

TEST_F(SweepManager, AddPutsTheSelectedRowsIntoTheSelectedGroupOnce)
{
    Open(Names({"S1", "S2", "S3", "S4"}), {Group("A", {1}), Group("B", {})});
    // B is selected as the last group, so it receives the rows. They arrive in row order, 0 then
    // 3, although 3 is named first.
    SelectRows({3, 0});
    Click(CSweepManagerDlg::ID_ADD_SWEEP_BUTTON);
    EXPECT_TRUE(Tree().IsExpanded(GroupItem(1)));

    // A sweep item stands for its group; sweeps already there are skipped.
    Tree().SelectItem(SweepItem(0, 0));
    SelectRows({0, 1, 2});
    Click(CSweepManagerDlg::ID_ADD_SWEEP_BUTTON);
    // A already held 1, so of the rows 0, 1 and 2 only 0 and 2 are new. The tree appends them
    // behind S2, while the group itself stays ascending as 0 1 2.
    EXPECT_EQ(TreeLines(), (std::vector<std::string>{"A(0): S2(1) S1(0) S3(2)", "B(1): S1(0) S4(3)"}));
    EXPECT_EQ(Groups(dlg->m_groups), (std::vector<std::string>{"A: 0 1 2", "B: 0 3"}));

    // No row, or no item, selected: nothing happens.
    SelectRows({});
    Click(CSweepManagerDlg::ID_ADD_SWEEP_BUTTON);
    SelectNothing();
    SelectRows({3});
    Click(CSweepManagerDlg::ID_ADD_SWEEP_BUTTON);
    EXPECT_EQ(Groups(dlg->m_groups), (std::vector<std::string>{"A: 0 1 2", "B: 0 3"}));
    EXPECT_EQ(TreeLines().size(), 2u);

    // The next opening shows the sweeps in ascending order.
    const std::vector<CSweepGroup> groups = dlg->m_groups;
    // The groups were copied first because m_groups belongs to the dialog that goes away here.
    dlg->Destroy();
    dlg = new CSweepManagerDlg(nullptr);
    Open(Names({"S1", "S2", "S3", "S4"}), groups);
    EXPECT_EQ(TreeLines(), (std::vector<std::string>{"A(0): S1(0) S2(1) S3(2)", "B(1): S1(0) S4(3)"}));
}

TEST_F(SweepManager, ADropAddsToTheGroupUnderItOrToTheSelectedOne)
{
    Open(Names({"S1", "S2", "S3", "S4"}), {Group("A", {0}), Group("B", {1}), Group("C", {})});
    // On a group's label: that group is selected and gets the sweeps.
    SelectRows({2});
    Drop(OnLabel(GroupItem(0)));
    EXPECT_EQ(Selected(), "A(0)");
    // On a sweep's label: the sweep's group.
    Tree().Expand(GroupItem(1));
    SelectRows({3});
    Drop(OnLabel(SweepItem(1, 0)));
    // The selection stays on the sweep item that was hit, yet the sweep goes to its group B.
    EXPECT_EQ(Selected(), "S2(1)");
    // On an expand button: that group.
    Tree().SelectItem(GroupItem(2));
    // Another group is selected before this drop, so that B(1) afterwards can only come from the
    // drop itself.
    SelectRows({0});
    Drop(OnButton(GroupItem(1)));
    EXPECT_EQ(Selected(), "B(1)");
    // On empty space: the group selected before.
    Tree().SelectItem(GroupItem(2));
    SelectRows({1, 3});
    Drop(BelowItems());
    EXPECT_EQ(Selected(), "C(2)");
    // A gets 2 from the first drop, B gets 3 and then 0 from the next two, and C gets 1 and 3 from
    // the last. The tree shows B as 1, 3, 0, in order of arrival.
    EXPECT_EQ(Groups(dlg->m_groups), (std::vector<std::string>{"A: 0 2", "B: 0 1 3", "C: 1 3"}));
    EXPECT_EQ(TreeLines(),
              (std::vector<std::string>{"A(0): S1(0) S3(2)", "B(1): S2(1) S4(3) S1(0)", "C(2): S2(1) S4(3)"}));
}

TEST_F(SweepManager, ADragCarriesTheSelectedRowNumbers)
{
    Open(Names({"S1", "S2", "S3", "S4", "S5"}), {Group("A", {})});
    EXPECT_EQ(dlg->GetDragText(), "");
    SelectRows({4, 0, 2});
    // Every number is followed by a comma and a blank, the last one too, and the numbers follow
    // the rows rather than the order of selection.
    EXPECT_EQ(dlg->GetDragText(), "0, 2, 4, ");
    SelectRows({});
    wxListEvent drag(wxEVT_LIST_BEGIN_DRAG, CSweepManagerDlg::ID_SWEEP_LISTCTRL);
    drag.SetEventObject(&List());
    List().ProcessWindowEvent(drag); // no row selected: no drag starts, nothing waits
    EXPECT_EQ(List().GetItemCount(), 5);
}

TEST_F(SweepManager, RemovingKeepsTheLaterGroupsOnTheirItems)
{
    zvotest::DialogRecord prompts;
    wxString proposed;
    Open(Names({"S1", "S2", "S3"}), {Group("G1", {0}), Group("G2", {1, 2}), Group("G3", {2})});
    Tree().SelectItem(GroupItem(0));
    Click(CSweepManagerDlg::ID_REMOVE_SWEEP_BUTTON);
    // Removing the first group moves G2 from 1 to 0 and G3 from 2 to 1. The numbers in the tree
    // must follow the vector, because later additions and removals find their group through them.
    EXPECT_EQ(TreeLines(), (std::vector<std::string>{"G2(0): S2(1) S3(2)", "G3(1): S3(2)"}));

    Tree().SelectItem(GroupItem(1));
    SelectRows({0});
    Click(CSweepManagerDlg::ID_ADD_SWEEP_BUTTON);
    Tree().SelectItem(SweepItem(0, 0));
    Click(CSweepManagerDlg::ID_REMOVE_SWEEP_BUTTON);
    // Row 0 went to G3, making it 0 2, and removing the first sweep of G2 took 1 and left 2. With
    // stale item numbers these changes would land in the wrong groups.
    EXPECT_EQ(Groups(dlg->m_groups), (std::vector<std::string>{"G2: 2", "G3: 0 2"}));

    // The new group's number is the group count, its proposed name the count plus one,
    // even where a group of that name exists.
    wxTEST_DIALOG(Click(CSweepManagerDlg::ID_NEW_SWEEP_GROUP_BUTTON), ExpectNamePrompt(&prompts, "G3", &proposed));
    EXPECT_EQ(proposed, "Group3");
    EXPECT_EQ(Selected(), "G3(2)");
    // Two groups are now called G3. Sweep 1 must reach the one numbered 2, which shows that the
    // number and not the name picks the group.
    SelectRows({1});
    Click(CSweepManagerDlg::ID_ADD_SWEEP_BUTTON);
    EXPECT_EQ(Groups(dlg->m_groups), (std::vector<std::string>{"G2: 2", "G3: 0 2", "G3: 1"}));
    EXPECT_EQ(TreeLines(), (std::vector<std::string>{"G2(0): S3(2)", "G3(1): S3(2) S1(0)", "G3(2): S2(1)"}));

    // A group with its sweeps, then nothing selected: nothing more is removed.
    Tree().SelectItem(GroupItem(1));
    Click(CSweepManagerDlg::ID_REMOVE_SWEEP_BUTTON);
    SelectNothing();
    Click(CSweepManagerDlg::ID_REMOVE_SWEEP_BUTTON);
    EXPECT_EQ(Groups(dlg->m_groups), (std::vector<std::string>{"G2: 2", "G3: 1"}));
    EXPECT_EQ(TreeLines(), (std::vector<std::string>{"G2(0): S3(2)", "G3(1): S2(1)"}));
}

TEST_F(SweepManager, TheNamePromptMakesAGroupOnlyWhenConfirmed)
{
    struct Case
    {
        // A null pointer cancels the prompt; any other string, even an empty one, confirms it. The
        // second field is the complete list of groups expected afterwards.
        const char* answer;
        std::vector<std::string> groups;
    };
    const std::vector<Case> cases = {
        {nullptr, {"Control: 1"}},
        {"  Drug B ", {"Control: 1", "  Drug B : "}},
        {"", {"Control: 1", ": "}},
        {"Control", {"Control: 1", "Control: "}},
        // The group line has no escaping: separators of the record become blanks.
        {"Drug: 5\r\nmg", {"Control: 1", "Drug  5  mg: "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer ? c.answer : "cancelled");
        // Each case starts from a fresh dialog with one group. The first pass also replaces the
        // one made by SetUp, and the last one is left for TearDown.
        dlg->Destroy();
        dlg = new CSweepManagerDlg(nullptr);
        Open(Names({"S1", "S2"}), {Group("Control", {1})});
        zvotest::DialogRecord prompts;
        wxString proposed;
        wxTEST_DIALOG(Click(CSweepManagerDlg::ID_NEW_SWEEP_GROUP_BUTTON),
                      ExpectNamePrompt(&prompts, c.answer, &proposed));
        EXPECT_EQ(prompts.messages, std::vector<wxString>{"Please enter the new Group"});
        EXPECT_EQ(prompts.captions, std::vector<wxString>{"Edit Group Name Dialog"});
        // One group exists, so the proposal is 1 + 1, and it is the same whether the prompt is
        // then confirmed or cancelled.
        EXPECT_EQ(proposed, "Group2");
        EXPECT_EQ(Groups(dlg->m_groups), c.groups);
        EXPECT_EQ(TreeLines().size(), c.groups.size());
        // The last expected line without its final ": " is the new group's label, blanks included:
        // "  Drug B : " becomes "  Drug B (1)". After a cancel the selection has not moved.
        if (c.answer)
            EXPECT_EQ(Selected(), c.groups.back().substr(0, c.groups.back().size() - 2) + "(1)");
        else
            EXPECT_EQ(Selected(), "Control(0)");
    }
}

// The scope window's use: the names and a copy of the groups in, both back only on OK.
struct OpenerRun
{
    // Holds the opener's own state: the input before the run and the outcome after it.
    wxArrayString names;
    std::vector<CSweepGroup> groups;
};

class ExpectSweepManager : public wxExpectModalBase<CSweepManagerDlg, ExpectSweepManager>
{
public:
    // The expectation answers ShowModal itself with the given code, after the callback has worked
    // on the dialog. No OK or Cancel button is pressed, so the opener's handling of the result is
    // what gets tested.
    ExpectSweepManager(std::function<void(CSweepManagerDlg&)> user, int answer) : m_user(user), m_answer(answer) {}

protected:
    int OnInvoked(CSweepManagerDlg* dialog) const override
    {
        m_user(*dialog);
        return m_answer;
    }

private:
    std::function<void(CSweepManagerDlg&)> m_user;
    int m_answer;
};

void RunAsOpener(OpenerRun& run, const std::function<void(CSweepManagerDlg&)>& user, int answer)
{
    CSweepManagerDlg dialog(nullptr, CSweepManagerDlg::ID_CSWEEPMANAGERDLG, _("Sweep Manager"), wxDefaultPosition,
                            wxSize(400, 400), wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX);
    // The dialog works from a copy, so the opener's groups can change only through the explicit
    // call after OK.
    std::vector<CSweepGroup> copy = run.groups;
    dialog.SetDialogParameters(run.names, copy);
    int result = 0;
    wxTEST_DIALOG(result = dialog.ShowModal(), ExpectSweepManager(user, answer));
    if (result == wxID_OK)
        dialog.GetDialogParameters(run.names, run.groups);
}

TEST(SweepManagerOpener, EditedNamesAndGroupsComeBackOnlyOnOk)
{
    const auto user = [](CSweepManagerDlg& dialog) {
        // Renames row 1 through the list's own label editor; ending the edit with false accepts
        // the text instead of cancelling it. The same row is then selected and added to Control,
        // which is selected as the last group.
        wxTextCtrl* edit = dialog.m_sweep_list->EditLabel(1);
        ASSERT_NE(edit, nullptr);
        edit->SetValue(wxT("Baseline: 2 min"));
        EXPECT_TRUE(dialog.m_sweep_list->EndEditLabel(false));
        dialog.m_sweep_list->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        dialog.AddSweepsToGroup(false, wxPoint(0, 0));
    };
    for (int answer : {wxID_CANCEL, wxID_OK}) {
        SCOPED_TRACE(answer);
        // The number 7 has no name among the three and must still come back after OK, giving 0 1
        // 7.
        OpenerRun run{Names({"S1", "S2", "S3"}), {Group("Control", {0, 7})}};
        RunAsOpener(run, user, answer);
        if (answer == wxID_OK) {
            // The colon in a sweep name is kept, unlike in a group name typed at the prompt, where
            // it turns into a blank.
            EXPECT_EQ(run.names, Names({"S1", "Baseline: 2 min", "S3"}));
            EXPECT_EQ(Groups(run.groups), std::vector<std::string>{"Control: 0 1 7"});
        } else {
            EXPECT_EQ(run.names, Names({"S1", "S2", "S3"}));
            EXPECT_EQ(Groups(run.groups), std::vector<std::string>{"Control: 0 7"});
        }
    }
}

} // namespace
