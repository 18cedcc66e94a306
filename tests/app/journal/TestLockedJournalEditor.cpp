// The journal editor's locked content: a journal whose second paragraph carries "Lock"
// refuses deletion across it and typing inside it, and shows it on a grey background.
#include "CJournalPanel.h"

#include "PlurimondApp.h"
#include "ZvoTestSupport.h"
#include "wxRichTextEnhancedDrawingHandler.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/richtext/richtextbuffer.h>

namespace {

// "First paragraph" holds 0..14, its break 15; "Locked words" 16..27, break 28; "Last
// paragraph" from 29 on.
const long LOCKED_START = 16;
const long LOCKED_END = 28;

class LockedJournalEditor : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, wxT("Journal"), wxDefaultPosition, wxSize(600, 400));
        panel = new CJournalPanel(frame, 11193, wxGetApp().GetDocument(), wxGetApp().GetStyleSheet(), nullptr);
        editor = panel->m_editor;
    }
    void TearDown() override { frame->Destroy(); }

    // Writes the three paragraphs with the second one locked to journal.xml and loads it.
    void LoadLockedJournal(long lock = 7)
    {
        editor->SetValue(wxT("First paragraph\nLocked words\nLast paragraph"));
        wxRichTextParagraph* second = editor->GetBuffer().GetParagraphAtLine(1);
        ASSERT_NE(second, nullptr);
        for (wxRichTextObject* object : second->GetChildren())
            object->GetProperties().SetProperty(wxT("Lock"), lock);
        const wxString path = dir.File(wxT("journal.xml"));
        ASSERT_EQ(panel->SaveJournal(path), 0);
        editor->Clear();
        panel->LoadJournalFile(path);
        ASSERT_EQ(editor->GetValue(), "First paragraph\nLocked words\nLast paragraph");
    }
    void Type(long position, wxChar key)
    {
        editor->SelectNone();
        editor->SetInsertionPoint(position);
        wxKeyEvent event(wxEVT_CHAR);
        event.m_keyCode = key;
        event.m_uniChar = key;
        event.SetEventObject(editor);
        editor->ProcessWindowEvent(event);
    }
    void DeleteRange(long from, long to)
    {
        editor->SetSelection(from, to);
        editor->DeleteSelection();
    }
    // Pixels of the locked grey in the editor's content drawn into a bitmap.
    int GreyPixels()
    {
        frame->Show();
        frame->Layout();
        editor->LayoutContent();
        const wxRect area(wxPoint(0, 0), editor->GetClientSize());
        wxBitmap bitmap(area.GetWidth(), area.GetHeight(), 24);
        {
            wxMemoryDC dc(bitmap);
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            editor->PrepareDC(dc);
            wxRichTextBuffer& buffer = editor->GetBuffer();
            wxRichTextDrawingContext context(&buffer);
            buffer.Draw(dc, context, buffer.GetOwnRange(), wxRichTextSelection(), area, 0, 0);
        }
        const wxImage image = bitmap.ConvertToImage();
        int grey = 0;
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x)
                grey += image.GetRed(x, y) == 220 && image.GetGreen(x, y) == 220 && image.GetBlue(x, y) == 220;
        // Anti-aliased glyph edges may hit the grey now and then; a background fills rows.
        return grey;
    }

    zvotest::TempDir dir;
    wxFrame* frame = nullptr;
    CJournalPanel* panel = nullptr;
    MyRichTextCtrl* editor = nullptr;
};

TEST_F(LockedJournalEditor, DeletingAcrossLockedContentIsRefused)
{
    LoadLockedJournal();
    const wxString text = editor->GetValue();
    struct Case
    {
        long from, to;
        bool refused;
    };
    for (const Case& c : {Case{10, 20, true}, Case{20, 22, true}, Case{0, 40, true}, Case{LOCKED_END, 30, true},
                          Case{5, LOCKED_START, false}}) {
        LoadLockedJournal();
        EXPECT_EQ(editor->CanDeleteRange(editor->GetBuffer(), wxRichTextRange(c.from, c.to)), !c.refused)
            << c.from << ".." << c.to;
        DeleteRange(c.from, c.to);
        EXPECT_EQ(editor->GetValue() == text, c.refused) << c.from << ".." << c.to;
    }
    // Select All and Delete over the whole journal.
    LoadLockedJournal();
    editor->SelectAll();
    editor->DeleteSelection();
    EXPECT_EQ(editor->GetValue(), text);
}

// The checks walk the objects once; their answers are those of a look-up per position,
// on a journal of mixed runs, differently locked neighbours, an empty paragraph and a
// picture.
TEST_F(LockedJournalEditor, TheWalkAnswersAsALookUpPerPosition)
{
    editor->SetValue(wxT("free "));
    editor->SetInsertionPointEnd();
    editor->BeginBold();
    editor->WriteText(wxT("bold"));
    editor->EndBold();
    editor->WriteText(wxT(" tail\n\nnext "));
    wxImage picture(8, 8);
    editor->WriteImage(picture);
    editor->WriteText(wxT(" end"));
    long lock = 1;
    for (size_t k = 0; k < editor->GetBuffer().GetChildCount(); ++k) {
        auto* paragraph = wxDynamicCast(editor->GetBuffer().GetChild(k), wxRichTextParagraph);
        size_t index = 0;
        for (wxRichTextObject* object : paragraph->GetChildren())
            if (index++ % 2 == 1)
                object->GetProperties().SetProperty(wxT("Lock"), lock++ % 3);
    }
    wxRichTextParagraphLayoutBox& buffer = editor->GetBuffer();
    auto locked = [&buffer](long p) {
        const wxRichTextObject* object = buffer.GetLeafObjectAtPosition(p);
        return object && object->GetProperties().HasProperty(wxT("Lock"));
    };
    auto value = [&buffer](long p) {
        const wxRichTextObject* object = buffer.GetLeafObjectAtPosition(p);
        return object && object->GetProperties().HasProperty(wxT("Lock"))
                   ? object->GetProperties().GetPropertyLong(wxT("Lock"))
                   : -1L;
    };
    const long last = editor->GetLastPosition() + 1;
    for (long from = 0; from <= last; ++from) {
        bool any = false;
        for (long to = from; to <= last; ++to) {
            EXPECT_EQ(editor->CanDeleteRange(buffer, wxRichTextRange(from, to)), !any) << from << ".." << to;
            any = any || locked(to);
        }
        const bool inside = value(from) != -1 && value(from) == value(from - 1);
        const bool at_start = from == 0 && value(from) != -1;
        EXPECT_EQ(editor->CanInsertContent(buffer, from), !inside && !at_start) << from;
    }
}

TEST_F(LockedJournalEditor, TypingInsideLockedContentIsRefusedAtItsEdgesAllowed)
{
    LoadLockedJournal();
    Type(20, 'x');
    EXPECT_EQ(editor->GetValue(), "First paragraph\nLocked words\nLast paragraph") << "inside the locked run";
    Type(15, 'a');
    EXPECT_EQ(editor->GetValue(), "First paragrapha\nLocked words\nLast paragraph") << "end of the paragraph before";
    Type(30, 'b');
    EXPECT_EQ(editor->GetValue(), "First paragrapha\nLocked words\nbLast paragraph") << "start of the one after";
}

TEST_F(LockedJournalEditor, ALockedStartRefusesTypingAtZero)
{
    editor->SetValue(wxT("Locked start\nfree"));
    for (wxRichTextObject* object : editor->GetBuffer().GetParagraphAtLine(0)->GetChildren())
        object->GetProperties().SetProperty(wxT("Lock"), 3L);
    EXPECT_FALSE(editor->CanInsertContent(editor->GetBuffer(), 0));
    Type(0, 'x');
    EXPECT_EQ(editor->GetValue(), "Locked start\nfree");
    EXPECT_TRUE(editor->CanInsertContent(editor->GetBuffer(), 13)) << "start of the free paragraph";
}

// A lock of -1 protects the object from deletion but not from insertions beside it.
TEST_F(LockedJournalEditor, ALockOfMinusOneStillRefusesDeletion)
{
    LoadLockedJournal(-1);
    EXPECT_FALSE(editor->CanDeleteRange(editor->GetBuffer(), wxRichTextRange(20, 21)));
    EXPECT_TRUE(editor->CanInsertContent(editor->GetBuffer(), 20));
    EXPECT_TRUE(editor->CanInsertContent(editor->GetBuffer(), 0));
}

TEST_F(LockedJournalEditor, LockingStampsInsertedContent)
{
    editor->SetValue(wxT("free"));
    editor->m_locking = true;
    editor->m_lock_id = 5;
    editor->SetInsertionPointEnd();
    editor->WriteText(wxT(" stamped\nand more"));
    editor->m_locking = false;
    int stamped = 0;
    for (size_t k = 0; k < editor->GetBuffer().GetChildCount(); ++k) {
        auto* paragraph = wxDynamicCast(editor->GetBuffer().GetChild(k), wxRichTextParagraph);
        ASSERT_NE(paragraph, nullptr);
        for (wxRichTextObject* object : paragraph->GetChildren()) {
            if (!object->GetProperties().HasProperty(wxT("Lock")))
                continue;
            EXPECT_EQ(object->GetProperties().GetPropertyLong(wxT("Lock")), 5);
            ++stamped;
        }
    }
    EXPECT_GE(stamped, 2) << "every inserted paragraph";
    EXPECT_FALSE(editor->CanInsertContent(editor->GetBuffer(), 10));
    EXPECT_FALSE(editor->CanDeleteRange(editor->GetBuffer(), wxRichTextRange(0, 20)));
}

TEST_F(LockedJournalEditor, FindsTheObjectAndTableAtTheCaret)
{
    editor->SetValue(wxT("plain text\n"));
    editor->SetInsertionPoint(3);
    wxRichTextObject* here = editor->FindCurrentPosition();
    ASSERT_NE(wxDynamicCast(here, wxRichTextPlainText), nullptr);
    EXPECT_TRUE(here->GetRange().Contains(3));
    EXPECT_EQ(editor->FindTable(), nullptr);

    editor->SetInsertionPointEnd();
    wxRichTextTable* table = editor->WriteTable(2, 2);
    ASSERT_NE(table, nullptr);
    wxRichTextCell* cell = table->GetCell(1, 1);
    editor->SetFocusObject(cell, true);
    editor->WriteText(wxT("cell"));
    editor->SetInsertionPoint(cell->GetRange().GetStart() + 1);
    EXPECT_EQ(editor->FindTable(), table);
}

TEST_F(LockedJournalEditor, LockedContentIsDrawnOnGrey)
{
    editor->SetValue(wxT("First paragraph\nsecond\nthird"));
    EXPECT_LT(GreyPixels(), 50);
    LoadLockedJournal();
    EXPECT_GT(GreyPixels(), 200);
    int handlers = 0;
    for (wxObject* handler : wxRichTextBuffer::GetDrawingHandlers())
        handlers += static_cast<wxRichTextDrawingHandler*>(handler)->GetName() == "enhanceddrawing";
    EXPECT_EQ(handlers, 1) << "one lock-aware handler for every panel";
}

} // namespace
