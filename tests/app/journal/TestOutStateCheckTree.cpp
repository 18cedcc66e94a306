// The output-state check tree: rows shown on or off, switched by activation, icons sized.
#include "COutStateTreeItemData.h"
#include "zvoTreeListCheckCtrl.h"

#include "ZvoTestCatalog.h"

#include <gtest/gtest.h>
#include <wx/dataview.h>
#include <wx/frame.h>
#include <wx/imaglist.h>

#include <string>
#include <vector>

namespace {

// Each test gets a fresh control in a hidden frame, and a bound handler stands in for the owner's
// window. Activate sends a data view event, the control turns it into a tree list event, and the
// handler leaves the returned state and the skip flag in m_state and m_skipped for Activate to
// read. Shown folds a row's texts and icon into one string, so a row is compared whole before and
// after a switch.
class OutStateCheckTree : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "States");
        tree = new zvoTreeListCheckCtrl(frame, wxID_ANY);
        for (const char* title : {"State", "Name", "On"})
            tree->AppendColumn(title);
        tree->Bind(wxEVT_TREELIST_ITEM_ACTIVATED, [this](wxTreeListEvent& event) {
            // OnItemActivated sets the skip flag, so the flag is read right after it and before
            // Skip(false) overwrites it.
            m_state = tree->OnItemActivated(event);
            m_skipped = event.GetSkipped();
            event.Skip(false);
        });
    }
    // The tree is a child of the frame and goes with it, so it is not deleted on its own.
    void TearDown() override { frame->Destroy(); }
    COutputState State(const char* name, int mark) const
    {
        return COutputState(0, 0, name, wxString(name) + " text", mark);
    }
    wxTreeListItem Last() const
    {
        wxTreeListItem last;
        // GetNextItem walks the whole tree depth first, children included. An empty tree gives an
        // item that is not Ok.
        for (wxTreeListItem item = tree->GetFirstItem(); item.IsOk(); item = tree->GetNextItem(item))
            last = item;
        return last;
    }
    // Activates the row as the view does; the owner's handler asks the control, as a window
    // that owns one does.
    COutputState Activate(const wxTreeListItem& row, bool& skipped)
    {
        wxDataViewEvent activated(wxEVT_DATAVIEW_ITEM_ACTIVATED, tree->GetDataView(), wxDataViewItem(row.GetID()));
        tree->GetDataView()->ProcessWindowEvent(activated);
        skipped = m_skipped;
        return m_state;
    }
    const COutStateTreeItemData& Data(const wxTreeListItem& item) const
    {
        // The cast is unchecked and the result dereferenced, so the item must carry
        // COutStateTreeItemData.
        return *static_cast<COutStateTreeItemData*>(tree->GetItemData(item));
    }
    std::string Shown(const wxTreeListItem& item) const
    {
        return std::string((tree->GetItemText(item, 0) + "|" + tree->GetItemText(item, 1) + "|" +
                            tree->GetItemText(item, 2) + wxString::Format("|%d", Data(item).GetImage()))
                               .utf8_str());
    }

    wxFrame* frame = nullptr;
    zvoTreeListCheckCtrl* tree = nullptr;

private:
    COutputState m_state;
    bool m_skipped = false;
};

TEST_F(OutStateCheckTree, RowsShowTheirStateAndSwitchOnActivation)
{
    // Only -2 means off; -1, 0 and 5 all show as on. Switching writes just -1 or -2, so 5 becomes
    // -2 and then -1, never 5 again.
    const struct
    {
        int mark;
        const char* shown;
        int switched;
        const char* after;
    } cases[] = {
        {-2, "s text|s|No|2", -1, "s text|s|Yes|0"},
        {-1, "s text|s|Yes|0", -2, "s text|s|No|2"},
        {0, "s text|s|Yes|0", -2, "s text|s|No|2"},
        {5, "s text|s|Yes|0", -2, "s text|s|No|2"},
    };
    for (const auto& c : cases) {
        const COutputState given = State("s", c.mark);
        tree->Append(tree->GetRootItem(), given);
        // Rows of earlier cases stay in the tree, so the newest is the last one.
        const wxTreeListItem row = Last();
        EXPECT_EQ(Shown(row), c.shown) << c.mark;
        bool skipped = true;
        const COutputState now = Activate(row, skipped);
        EXPECT_EQ(now.m_mark, c.switched) << c.mark;
        EXPECT_EQ(Shown(row), c.after) << c.mark;
        EXPECT_FALSE(skipped);
        EXPECT_EQ(given.m_mark, c.mark) << "the caller's state is its own";
        EXPECT_EQ(tree->DoToggleIcon(row).m_mark, c.switched == -1 ? -2 : -1) << "and back";
    }
}

TEST_F(OutStateCheckTree, AParentRowIsLeftToTheNextHandlers)
{
    tree->Append(tree->GetRootItem(), State("group", 5));
    const wxTreeListItem parent = tree->GetFirstItem();
    tree->Append(parent, State("leaf", -2));
    bool skipped = false;
    // With a child below it the row is no longer switched: the mark stays 5 instead of becoming
    // -2, and the event is skipped onward.
    EXPECT_EQ(Activate(parent, skipped).m_mark, 5);
    EXPECT_TRUE(skipped);
    EXPECT_EQ(Shown(parent), "group text|group|Yes|0");
    EXPECT_EQ(tree->DoToggleIcon(tree->GetRootItem()).m_mark, COutputState().m_mark) << "a row without a state";
}

TEST_F(OutStateCheckTree, IconsComeInTheAskedSize)
{
    // Size 0 selects the default edge of 12 pixels.
    const struct
    {
        int size;
        int edge;
    } cases[] = {{0, 12}, {16, 16}, {12, 12}};
    for (const auto& c : cases) {
        tree->CreateImageList(c.size);
        ASSERT_NE(tree->GetImageList(), nullptr);
        int width = 0, height = 0;
        tree->GetImageList()->GetSize(0, width, height);
        EXPECT_EQ(width, c.edge) << c.size;
        EXPECT_EQ(height, c.edge) << c.size;
        // Still four after the third call: a new list replaces the old one instead of growing it.
        EXPECT_EQ(tree->GetImageList()->GetImageCount(), 4);
        EXPECT_EQ(tree->m_image_size, c.edge);
    }
    tree->CreateImageList(-1);
    EXPECT_EQ(tree->GetImageList(), nullptr);
    // Created by class name through the wxWidgets class table, without a window or parent, so the
    // test deletes it itself.
    wxObject* made = wxCreateDynamicObject("zvoTreeListCheckCtrl");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(static_cast<zvoTreeListCheckCtrl*>(made)->GetImageList(), nullptr);
    delete made;
}

// The words of the third column come from the message catalog, on appending and switching.
TEST_F(OutStateCheckTree, TheColumnWordsAreTranslated)
{
    // The catalog has to live until the last lookup, since switching the row translates its word
    // again.
    zvotest::ScopedTestCatalog catalog;
    ASSERT_TRUE(catalog.Loaded());
    tree->Append(tree->GetRootItem(), State("s", -2));
    const wxTreeListItem row = tree->GetFirstItem();
    EXPECT_EQ(tree->GetItemText(row, 2), "Nein");
    tree->DoToggleIcon(row);
    EXPECT_EQ(tree->GetItemText(row, 2), "Ja");
}

} // namespace
