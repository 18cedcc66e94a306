// The journal editor's formatting toolbar: its tool row, the call each tool makes on the
// bound editor, the pressed states, the stop flag, the indents and the font dialog.
#include "wxFontToolBar.h"

#include "MainFrameIds.h"

#include <gtest/gtest.h>
#include <wx/fontdata.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/sizer.h>

#include <string>
#include <vector>

namespace {

// Counts the commands that reach the toolbar's parent.
class CommandCounter : public wxPanel
{
public:
    explicit CommandCounter(wxWindow* parent) : wxPanel(parent)
    {
        Bind(wxEVT_MENU, [this](wxCommandEvent& event) { seen.push_back(event.GetId()); });
    }
    std::vector<int> seen;
};

class FontToolBarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, wxT("Toolbar"), wxDefaultPosition, wxSize(600, 300));
        parent = new CommandCounter(frame);
        auto* column = new wxBoxSizer(wxVERTICAL);
        parent->SetSizer(column);
        toolbar = new wxFontToolBar(parent, 0xFCFF);
        column->Add(toolbar, 0, wxEXPAND);
        editor = new wxRichTextCtrl(parent, wxID_ANY, wxString(), wxDefaultPosition, wxSize(400, 200));
        column->Add(editor, 1, wxEXPAND);
    }
    void TearDown() override
    {
        wxFontToolBar::SetFontChooser(nullptr);
        frame->Destroy();
    }
    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(toolbar);
        toolbar->ProcessWindowEvent(event);
    }
    wxUpdateUIEvent UpdateState(int id)
    {
        wxUpdateUIEvent event(id);
        event.SetEventObject(toolbar);
        toolbar->ProcessWindowEvent(event);
        return event;
    }
    long LeftIndent(long position)
    {
        wxTextAttr attr;
        attr.SetFlags(wxTEXT_ATTR_LEFT_INDENT);
        editor->GetStyle(position, attr);
        return attr.GetLeftIndent();
    }
    void SetLeftIndent(long indent)
    {
        wxTextAttr attr;
        attr.SetLeftIndent(static_cast<int>(indent), 0);
        attr.SetFlags(wxTEXT_ATTR_LEFT_INDENT);
        editor->SetStyle(0, editor->GetLastPosition(), attr);
    }

    wxFrame* frame = nullptr;
    CommandCounter* parent = nullptr;
    wxFontToolBar* toolbar = nullptr;
    wxRichTextCtrl* editor = nullptr;
};

// The row as text: a tool by its label, "|" for a separator, "[x]" marking a check tool.
std::string Row(wxToolBar& toolbar)
{
    std::string row;
    for (size_t k = 0; k < toolbar.GetToolsCount(); ++k) {
        const wxToolBarToolBase* tool = toolbar.GetToolByPos(static_cast<int>(k));
        if (!row.empty())
            row += ",";
        if (tool->IsSeparator())
            row += "|";
        else
            row += std::string(tool->GetLabel().utf8_str()) + (tool->GetKind() == wxITEM_CHECK ? "[x]" : "");
    }
    return row;
}

TEST_F(FontToolBarTest, TheToolRowFollowsTheFlags)
{
    struct Case
    {
        long flags;
        const char* row;
    };
    const Case cases[] = {
        {0, "Print"},
        {FONTTOOL_UNDO, "Undo[x],|,Print"},
        {FONTTOOL_COPY, "Copy,|,Print"},
        {FONTTOOL_ITALIC | FONTTOOL_INDENT, "italic[x],|,Indent Less,Indent More,|,Print"},
        {0x10000 | FONTTOOL_FONT, "Font,|,Print"},
        {0xFCFF, "Copy,Cut,Paste,|,Redo[x],Undo[x],|,Bold[x],Underline[x],italic[x],|,Font,|,Align Left[x],"
                 "Align Center[x],Align Right[x],|,Indent Less,Indent More,|,Print"},
    };
    for (const Case& c : cases) {
        auto* row = new wxFontToolBar(parent, c.flags);
        EXPECT_EQ(Row(*row), c.row) << std::hex << c.flags;
        row->Destroy();
    }
    EXPECT_EQ(toolbar->GetToolByPos(static_cast<int>(toolbar->GetToolsCount()) - 1)->GetId(), ID_PRINT_JOURNAL);
    EXPECT_EQ(toolbar->GetToolShortHelp(ID_FORMAT_ITALIC), "italic");
}

TEST_F(FontToolBarTest, EachToolMakesItsCallOnTheBoundEditor)
{
    toolbar->SetRichTextControl(editor, true);
    editor->SetValue(wxT("some words"));
    editor->SetSelection(0, 4);
    Command(ID_FORMAT_BOLD);
    EXPECT_TRUE(editor->IsSelectionBold());
    EXPECT_TRUE(UpdateState(ID_FORMAT_BOLD).GetChecked());
    Command(ID_FORMAT_ITALIC);
    EXPECT_TRUE(UpdateState(ID_FORMAT_ITALIC).GetChecked());
    Command(ID_FORMAT_UNDERLINE);
    EXPECT_TRUE(UpdateState(ID_FORMAT_UNDERLINE).GetChecked());
    Command(ID_FORMAT_ALIGN_RIGHT);
    EXPECT_TRUE(UpdateState(ID_FORMAT_ALIGN_RIGHT).GetChecked());
    EXPECT_FALSE(UpdateState(ID_FORMAT_ALIGN_LEFT).GetChecked());
    Command(ID_FORMAT_ALIGN_CENTRE);
    EXPECT_TRUE(UpdateState(ID_FORMAT_ALIGN_CENTRE).GetChecked());

    editor->SetInsertionPoint(7);
    EXPECT_FALSE(UpdateState(ID_FORMAT_BOLD).GetChecked()) << "the caret in plain text";
    EXPECT_TRUE(UpdateState(wxID_UNDO).GetChecked());
    Command(wxID_UNDO);
    Command(wxID_UNDO);
    EXPECT_TRUE(UpdateState(wxID_REDO).GetChecked());
    Command(wxID_REDO);

    editor->SetSelection(5, 10);
    const wxUpdateUIEvent copy = UpdateState(wxID_COPY);
    EXPECT_TRUE(copy.GetChecked());
    EXPECT_FALSE(copy.GetSetEnabled()) << "the toolbar never enables or disables";
    Command(wxID_CUT);
    EXPECT_EQ(editor->GetValue(), "some ");
    Command(wxID_PASTE);
    EXPECT_EQ(editor->GetValue(), "some words");
    EXPECT_TRUE(parent->seen.empty()) << "the stop flag keeps the commands here";
}

TEST_F(FontToolBarTest, TheStopFlagDecidesWhetherTheParentSeesTheCommand)
{
    // Unbound: nothing happens to the editor, and every command but Font travels on.
    editor->SetValue(wxT("words"));
    editor->SelectAll();
    Command(wxID_CUT);
    Command(ID_FORMAT_FONT);
    EXPECT_EQ(editor->GetValue(), "words");
    EXPECT_EQ(parent->seen, (std::vector<int>{wxID_CUT}));
    EXPECT_FALSE(UpdateState(ID_FORMAT_BOLD).GetSetChecked());

    toolbar->SetRichTextControl(editor, false);
    parent->seen.clear();
    Command(wxID_COPY);
    Command(ID_FORMAT_INDENT_MORE);
    wxFontToolBar::SetFontChooser([](wxWindow*, wxFontData&) { return wxID_CANCEL; });
    Command(ID_FORMAT_FONT);
    EXPECT_EQ(parent->seen, (std::vector<int>{wxID_COPY, ID_FORMAT_INDENT_MORE}));

    toolbar->SetRichTextControl(editor, true);
    parent->seen.clear();
    Command(wxID_COPY);
    EXPECT_TRUE(parent->seen.empty());
    toolbar->SetRichTextControl(nullptr, true);
    Command(wxID_COPY);
    EXPECT_EQ(parent->seen, (std::vector<int>{wxID_COPY})) << "unbinding clears the stop flag";
}

TEST_F(FontToolBarTest, IndentsMoveOnlyTheLeftIndent)
{
    toolbar->SetRichTextControl(editor, true);
    editor->SetValue(wxT("one"));
    struct Case
    {
        long before;
        int id;
        long after;
    };
    for (const Case& c : {Case{150, ID_FORMAT_INDENT_LESS, 50}, Case{100, ID_FORMAT_INDENT_LESS, 0},
                          Case{99, ID_FORMAT_INDENT_LESS, 99}, Case{50, ID_FORMAT_INDENT_LESS, 50},
                          Case{0, ID_FORMAT_INDENT_MORE, 100}, Case{100, ID_FORMAT_INDENT_MORE, 200}}) {
        SetLeftIndent(c.before);
        editor->SetInsertionPoint(1);
        Command(c.id);
        EXPECT_EQ(LeftIndent(1), c.after) << c.before << " " << c.id;
    }

    // A selection of mixed fonts keeps them in both directions.
    editor->SetValue(wxT("big small"));
    wxTextAttr big;
    big.SetFontSize(20);
    editor->SetStyle(0, 3, big);
    SetLeftIndent(200);
    editor->SetSelection(0, 9);
    editor->SetInsertionPoint(1);
    editor->SetSelection(0, 9);
    for (int id : {ID_FORMAT_INDENT_LESS, ID_FORMAT_INDENT_MORE, ID_FORMAT_INDENT_LESS}) {
        Command(id);
        wxTextAttr attr;
        attr.SetFlags(wxTEXT_ATTR_FONT_SIZE);
        ASSERT_TRUE(editor->GetStyle(6, attr));
        EXPECT_NE(attr.GetFontSize(), 20) << "the small word keeps its font";
    }
    EXPECT_EQ(LeftIndent(6), 100);
}

TEST_F(FontToolBarTest, TheFontDialogAppliesToTheSelectionOnly)
{
    toolbar->SetRichTextControl(editor, true);
    editor->SetValue(wxT("some words"));
    wxFont start;
    wxFontToolBar::SetFontChooser([&start](wxWindow*, wxFontData& data) {
        start = data.GetInitialFont();
        wxFont chosen(18, wxFONTFAMILY_SWISS, wxFONTSTYLE_ITALIC, wxFONTWEIGHT_BOLD);
        data.SetChosenFont(chosen);
        data.SetColour(*wxRED);
        return wxID_OK;
    });
    editor->SetInsertionPoint(2);
    editor->SelectNone();
    Command(ID_FORMAT_FONT);
    EXPECT_TRUE(start.IsOk()) << "the dialog starts from the font at the caret";
    wxTextAttr attr;
    attr.SetFlags(wxTEXT_ATTR_FONT | wxTEXT_ATTR_TEXT_COLOUR);
    ASSERT_TRUE(editor->GetStyle(2, attr));
    EXPECT_NE(attr.GetFontSize(), 18) << "no selection: nothing changes";

    editor->SetSelection(0, 4);
    Command(ID_FORMAT_FONT);
    attr = wxTextAttr();
    attr.SetFlags(wxTEXT_ATTR_FONT | wxTEXT_ATTR_TEXT_COLOUR);
    ASSERT_TRUE(editor->GetStyle(1, attr));
    EXPECT_EQ(attr.GetFontSize(), 18);
    EXPECT_EQ(attr.GetFontStyle(), wxFONTSTYLE_ITALIC);
    EXPECT_EQ(attr.GetTextColour(), *wxRED);
    attr = wxTextAttr();
    attr.SetFlags(wxTEXT_ATTR_FONT_SIZE);
    ASSERT_TRUE(editor->GetStyle(6, attr));
    EXPECT_NE(attr.GetFontSize(), 18);
}

TEST_F(FontToolBarTest, TheCurrentFontComesFromTheCaretAtBinding)
{
    EXPECT_EQ(toolbar->GetCurrentFont().GetPointSize(), 12) << "the default before binding";
    editor->SetValue(wxT("ten point"));
    wxTextAttr ten;
    ten.SetFontSize(10);
    editor->SetStyle(0, editor->GetLastPosition(), ten);
    editor->SetInsertionPoint(3);
    toolbar->SetRichTextControl(editor, true);
    toolbar->ToggleTool(ID_FORMAT_ITALIC, true);
    const wxFont font = toolbar->GetCurrentFont();
    EXPECT_EQ(font.GetPointSize(), 10);
    EXPECT_EQ(font.GetStyle(), wxFONTSTYLE_ITALIC);
    EXPECT_EQ(font.GetWeight(), wxFONTWEIGHT_NORMAL) << "the Bold tool is not pressed";
    EXPECT_FALSE(font.GetUnderlined());
}

} // namespace
