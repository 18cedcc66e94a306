// Every command of the main frame goes to its handler: the built ones act, the others
// report once with their label. Every menu item, tool and key id has a row.
#include "FrameTestSupport.h"

#include "CMainFrameCommands.h"
#include "MainFrameIds.h"

#include <wx/aui/auibar.h>
#include <wx/menu.h>

#include <set>

namespace {

using zvotest::AppEnvironment;
using zvotest::DialogRecord;
using zvotest::ExpectBox;
using zvotest::TraceFile;

class MainFrameRouting : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = zvotest::NewMainFrame(wxGetApp(), wxSize(800, 600));
        wxGetApp().GetDocument()->SetFrame(frame);
    }
    void TearDown() override
    {
        if (wxGetApp().GetDocument()->GetFrame() == frame)
            delete frame;
        zvotest::Settle();
    }

    AppEnvironment environment;
    TraceFile trace{environment.Cwd() + wxT("/trace.log")};
    CMainFrame* frame = nullptr;
};

// Sends the command of a row as the event kinds the row answers; each unbuilt handler
// shows one box with its label and traces its name.
TEST_F(MainFrameRouting, EveryUnbuiltCommandReportsOnceWithItsLabel)
{
    for (const CFrameCommand& row : CMainFrameCommands::Rows()) {
        if (row.built)
            continue;
        for (unsigned kind : {unsigned(CFrameCommand::MENU), unsigned(CFrameCommand::BUTTON)}) {
            if (!(row.kinds & kind))
                continue;
            for (int id : {row.first_id, row.last_id}) {
                SCOPED_TRACE(std::string(row.handler_name) + " " + std::to_string(id));
                DialogRecord boxes;
                wxCommandEvent event(kind == CFrameCommand::MENU ? wxEVT_MENU : wxEVT_BUTTON, id);
                wxTEST_DIALOG(frame->ProcessWindowEvent(event), ExpectBox(&boxes, wxOK));
                ASSERT_EQ(boxes.messages.size(), 1u);
                EXPECT_EQ(boxes.messages[0], frame->GetCommandLabel(id) + wxT(" is not built yet."));
                EXPECT_EQ(boxes.captions[0], "Warning Dialog");
                EXPECT_TRUE(trace.Holds("CMainFrame::" + std::string(row.handler_name) + ": "));
            }
        }
    }
}

TEST_F(MainFrameRouting, LabelsComeFromTheControlThatCarriesTheCommand)
{
    EXPECT_EQ(frame->GetCommandLabel(ID_EMAIL_DOCUMENT), "Email...");
    EXPECT_EQ(frame->GetCommandLabel(wxID_NEW), "New"); // the menu item's label without mnemonic and key
    EXPECT_EQ(frame->GetCommandLabel(ID_SET_TWO_CURSORS), "Dual Cursors"); // a tool only
    EXPECT_EQ(frame->GetCommandLabel(ID_KEY_LEFT), "Left arrow key");      // a key only
    EXPECT_EQ(frame->GetCommandLabel(11570), "View");                      // a range without a control yet
}

TEST_F(MainFrameRouting, UpdateHandlersOfUnbuiltCommandsNeverReport)
{
    for (const CFrameCommand& row : CMainFrameCommands::Rows()) {
        if (!row.update)
            continue;
        wxUpdateUIEvent update(row.first_id);
        // No dialog is expected: an unexpected one fails the test.
        frame->ProcessWindowEvent(update);
    }
    EXPECT_FALSE(trace.Holds("is not built yet"));
}

TEST_F(MainFrameRouting, PrintAllSaysNotYetImplemented)
{
    wxCommandEvent event(wxEVT_MENU, ID_PRINT_ALL);
    frame->ProcessWindowEvent(event);
    wxLog::FlushActive();
    ASSERT_FALSE(environment.log->messages.empty());
    EXPECT_EQ(environment.log->messages.back(), "Not Yet Implemented");
}

TEST_F(MainFrameRouting, ExitClosesAndDestroysTheFrame)
{
    wxCommandEvent event(wxEVT_MENU, wxID_EXIT);
    frame->ProcessWindowEvent(event);
    zvotest::Settle();
    EXPECT_EQ(wxGetApp().GetDocument()->GetFrame(), nullptr);
}

// News of a part not built yet (every news member of the frame is built by now, so a
// made-up one stands for them) trace every call and show their box at the first only.
TEST_F(MainFrameRouting, NewsAndTimersShowTheirBoxOnlyOnce)
{
    DialogRecord boxes;
    const auto news = [&] { CNotBuiltReport::Report(frame, wxT("CMainFrame::OnSomeNews"), wxT("Some News"), false); };
    wxTEST_DIALOG(
        {
            news();
            news();
        },
        ExpectBox(&boxes, wxOK));
    EXPECT_EQ(boxes.messages.size(), 1u);
    const std::string text = trace.Text();
    size_t count = 0;
    for (size_t at = text.find("CMainFrame::OnSomeNews"); at != std::string::npos;
         at = text.find("CMainFrame::OnSomeNews", at + 1))
        ++count;
    EXPECT_EQ(count, 2u);
}

void CollectIds(wxMenu* menu, std::vector<wxMenuItem*>& items)
{
    for (wxMenuItem* item : menu->GetMenuItems()) {
        if (item->IsSeparator())
            continue;
        if (item->GetSubMenu())
            CollectIds(item->GetSubMenu(), items);
        else
            items.push_back(item);
    }
}

TEST_F(MainFrameRouting, EveryItemAndToolIdHasARow)
{
    std::vector<wxMenuItem*> items;
    wxMenuBar* bar = frame->GetMenuBar();
    for (size_t i = 0; i < bar->GetMenuCount(); ++i)
        CollectIds(bar->GetMenu(i), items);
    for (wxMenuItem* item : items)
        EXPECT_NE(CMainFrameCommands::Find(item->GetId(), CFrameCommand::MENU), nullptr) << item->GetItemLabelText();
    for (wxAuiToolBar* toolbar : {frame->GetMainToolBar(), frame->GetViewsToolBar(), frame->GetMacroToolBar()}) {
        for (size_t i = 0; i < toolbar->GetToolCount(); ++i) {
            wxAuiToolBarItem* tool = toolbar->FindToolByIndex(static_cast<int>(i));
            if (tool->GetKind() != wxITEM_NORMAL && tool->GetKind() != wxITEM_RADIO)
                continue;
            EXPECT_NE(CMainFrameCommands::Find(tool->GetId(), CFrameCommand::MENU), nullptr) << tool->GetLabel();
        }
    }
}

// A row names the command its menu item shows: the item's label is the row's, so a row
// moved to another command's id shows up here.
TEST_F(MainFrameRouting, EveryMenuItemShowsItsRowsLabel)
{
    std::vector<wxMenuItem*> items;
    wxMenuBar* bar = frame->GetMenuBar();
    for (size_t i = 0; i < bar->GetMenuCount(); ++i)
        CollectIds(bar->GetMenu(i), items);
    for (wxMenuItem* item : items) {
        const CFrameCommand* row = CMainFrameCommands::Find(item->GetId(), CFrameCommand::MENU);
        if (!row || row->first_id != row->last_id)
            continue;
        const wxString label = wxMenuItem::GetLabelText(wxGetTranslation(row->label)).Strip(wxString::both);
        EXPECT_EQ(std::string(label.utf8_str()), std::string(item->GetItemLabelText().Strip(wxString::both).utf8_str()))
            << row->name;
    }
}

} // namespace
