// The journal's rich-text editor: content that carries the "Lock" property can be neither
// deleted nor split by typing, and everything inserted while locking is on gets the lock.
#pragma once

#include <wx/richtext/richtextctrl.h>

class wxRichTextTable;

class MyRichTextCtrl : public wxRichTextCtrl
{
public:
    MyRichTextCtrl(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& value = wxEmptyString,
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                   long style = wxRE_MULTILINE, const wxValidator& validator = wxDefaultValidator,
                   const wxString& name = wxTextCtrlNameStr);
    ~MyRichTextCtrl() override;

    // Stamps "Lock" = m_lock_id on every object of every inserted paragraph while locking.
    void PrepareContent(wxRichTextParagraphLayoutBox& container) override;
    // False when any object of the range carries "Lock".
    bool CanDeleteRange(wxRichTextParagraphLayoutBox& container, const wxRichTextRange& range) const override;
    // False inside one locked run and in front of a locked object at the very start.
    bool CanInsertContent(wxRichTextParagraphLayoutBox& container, long pos) const override;

    // Adds one lock-aware drawing handler to the toolkit's list, which owns it.
    static void SetEnhancedDrawingHandler();

    // The object at the one-position selection, else at the caret; null when none.
    wxRichTextObject* FindCurrentPosition() const;
    // The table that holds the current position, or null.
    wxRichTextTable* FindTable() const;

    long m_lock_id = 0;
    bool m_locking = false;
};
