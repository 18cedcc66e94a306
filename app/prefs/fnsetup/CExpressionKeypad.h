// The keypad of the expression fields: keys that write their token into the expression.
#pragma once

#include <wx/string.h>

#include <functional>
#include <map>

class wxButton;
class wxCommandEvent;
class wxFlexGridSizer;
class wxSizer;
class wxTextCtrl;
class wxWindow;

// Digits, the point, the four operators, brackets and twelve functions in a grid of eight
// columns, and any further keys the dialog places itself (the variable letters): a key
// replaces the expression field's selection (or writes at the caret when nothing is
// selected) with its token, a function its name and an empty pair of brackets, and gives
// the keyboard focus back to the field. One handler serves every key: the keys carry
// consecutive window ids from the first one the dialog gives, and the keypad looks their
// token up by id. The dialog owns the keypad and its buttons; the keypad lives as long as
// the dialog.
class CExpressionKeypad
{
public:
    // Widths of the keys in dialog units.
    static constexpr int NARROW_KEY = 20;
    static constexpr int WIDE_KEY = 26;
    static constexpr int COLUMNS = 8;

    // Keys take the ids from first_id on; the owner's buttons with those ids are the keys.
    CExpressionKeypad(wxWindow* owner, int first_id);
    // Takes the keys' handler off the owner, which outlives its members.
    ~CExpressionKeypad();
    CExpressionKeypad(const CExpressionKeypad&) = delete;
    CExpressionKeypad& operator=(const CExpressionKeypad&) = delete;

    // The field the keys write into.
    void SetField(wxTextCtrl* field) { m_field = field; }

    // A key of its own caption and token, width in dialog units, added to the sizer.
    wxButton* AddKey(wxSizer* sizer, const wxString& caption, const wxString& token, int width);
    // The cells a dialog puts before each of the keypad's four rows (row from 0).
    using LeadingCells = std::function<void(wxSizer* grid, int row)>;
    // What the keypad's empty cells are: buttons without a caption that write nothing, or
    // bare spacers.
    enum class EmptyCell
    {
        BLANK_KEY,
        SPACER,
    };

    // The grid of digits, operators, brackets and functions, each row opened by the
    // dialog's own lead_columns cells.
    wxFlexGridSizer* CreateKeypadGrid(EmptyCell empty = EmptyCell::BLANK_KEY, int lead_columns = 0,
                                      const LeadingCells& leading = {});

    // The token of the key with the id; empty for any other window.
    wxString TokenOf(int id) const;
    // The first id after the keys made so far.
    int NextId() const { return m_next_id; }

    // The selection of the field (an empty range at the caret without one) replaced with
    // the text; the focus back to the field.
    static void Insert(wxTextCtrl* field, const wxString& text);

private:
    void OnKey(wxCommandEvent& event);
    // A button of the width in dialog units taking the next id.
    wxButton* NewKey(const wxString& caption, int width);

    wxWindow* m_owner;
    wxTextCtrl* m_field = nullptr;
    int m_first_id;
    int m_next_id;
    std::map<int, wxString> m_tokens;
};
