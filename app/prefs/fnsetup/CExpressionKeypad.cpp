/*
 * Builds expression keys from a fixed table or from single calls and routes their clicks through
 * one handler. Creating a key takes the next window id and binds the handler on the owner for that
 * id; a key with a token also enters it in a map under the id. A click then goes from the id to
 * the token and into the field set by SetField. The destructor undoes the bindings over the same
 * run of ids.
 */
#include "CExpressionKeypad.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/translation.h>

namespace {

// One cell of the keypad grid, row by row; a cell without a token is an empty button.
// Only "cos" of the captions goes through the message catalog.
struct KeypadCell
{
    const char* caption;
    const char* token;
    int width;
    bool translated;
};

// Short names that keep the rows of the table below readable.
constexpr int N = CExpressionKeypad::NARROW_KEY;
constexpr int W = CExpressionKeypad::WIDE_KEY;

// clang-format off
const KeypadCell KEYPAD_CELLS[] = {
    {"7", "7", N, false}, {"8", "8", N, false}, {"9", "9", N, false}, {"/", "/", N, false},
    {"(", "(", W, false}, {")", ")", W, false}, {"", nullptr, W, false}, {"", nullptr, W, false},
    {"4", "4", N, false}, {"5", "5", N, false}, {"6", "6", N, false}, {"*", "*", N, false},
    {"sin", "sin()", W, false}, {"asin", "asin()", W, false}, {"exp", "exp()", W, false}, {"ceil", "ceil()", W, false},
    {"1", "1", N, false}, {"2", "2", N, false}, {"3", "3", N, false}, {"-", "-", N, false},
    {"cos", "cos()", W, true}, {"acos", "acos()", W, false}, {"sqrt", "sqrt()", W, false}, {"floor", "floor()", W, false},
    {"0", "0", N, false}, {"", nullptr, N, false}, {".", ".", N, false}, {"+", "+", N, false},
    {"tan", "tan()", W, false}, {"atan", "atan()", W, false}, {"log", "log()", W, false}, {"abs", "abs()", W, false},
};
// clang-format on

} // namespace

CExpressionKeypad::CExpressionKeypad(wxWindow* owner, int first_id)
    : m_owner(owner), m_first_id(first_id), m_next_id(first_id)
{
}

CExpressionKeypad::~CExpressionKeypad()
{
    // The half-open range covers exactly the ids NewKey has handed out, blank keys included.
    // Event, method, object and id have to match those given to Bind, or the binding would stay on
    // the owner and point at a destroyed keypad.
    for (int id = m_first_id; id < m_next_id; ++id)
        m_owner->Unbind(wxEVT_BUTTON, &CExpressionKeypad::OnKey, this, id);
}

wxButton* CExpressionKeypad::NewKey(const wxString& caption, int width)
{
    const int id = m_next_id++;
    // Only the width is converted from dialog units; -1 leaves the height to the toolkit.
    const wxSize size(m_owner->ConvertDialogToPixels(wxSize(width, -1)).x, -1);
    auto* button = new wxButton(m_owner, id, caption, wxDefaultPosition, size, wxBU_EXACTFIT);
    m_owner->Bind(wxEVT_BUTTON, &CExpressionKeypad::OnKey, this, id);
    return button;
}

wxButton* CExpressionKeypad::AddKey(wxSizer* sizer, const wxString& caption, const wxString& token, int width)
{
    wxButton* button = NewKey(caption, width);
    // The map entry is what makes a key write: a key made by NewKey alone has an id and a handler
    // but no token, so OnKey ignores it.
    m_tokens[button->GetId()] = token;
    sizer->Add(button, 0, wxALIGN_CENTER_VERTICAL | wxALL, 1);
    return button;
}

wxFlexGridSizer* CExpressionKeypad::CreateKeypadGrid(EmptyCell empty, int lead_columns, const LeadingCells& leading)
{
    // Zero rows lets the sizer grow by as many as the cells fill.
    auto* grid = new wxFlexGridSizer(0, COLUMNS + lead_columns, 0, 0);
    int column = 0;
    for (const KeypadCell& cell : KEYPAD_CELLS) {
        // The counter leaves the leading cells out, so it is a multiple of COLUMNS just before
        // each row: cell 8 opens row 1 whatever lead_columns is. The callback has to add exactly
        // lead_columns cells, or the following keys shift.
        if (column % COLUMNS == 0 && leading)
            leading(grid, column / COLUMNS);
        ++column;
        const wxString caption = cell.translated ? wxGetTranslation(cell.caption) : wxString(cell.caption);
        if (cell.token) {
            AddKey(grid, caption, cell.token, cell.width);
        } else if (empty == EmptyCell::SPACER) {
            // A spacer takes no id. Without leading keys the 32 cells use 29 ids with spacers and
            // 32 with blank keys, so ids that follow should come from NextId.
            grid->AddSpacer(0);
        } else {
            grid->Add(NewKey(caption, cell.width), 0, wxALIGN_CENTER_VERTICAL | wxALL, 1);
        }
    }
    return grid;
}

wxString CExpressionKeypad::TokenOf(int id) const
{
    const auto found = m_tokens.find(id);
    return found == m_tokens.end() ? wxString() : found->second;
}

void CExpressionKeypad::OnKey(wxCommandEvent& event)
{
    const auto found = m_tokens.find(event.GetId());
    // Blank keys end here, as does a click before SetField has named a field.
    if (found == m_tokens.end() || !m_field)
        return;
    Insert(m_field, found->second);
}

void CExpressionKeypad::Insert(wxTextCtrl* field, const wxString& text)
{
    long from = 0;
    long to = 0;
    field->GetSelection(&from, &to);
    field->Replace(from, to, text);
    // Focus first: the toolkit selects a field's whole text when it takes the focus.
    field->SetFocus();
    // The caret lands after the whole token: "sin()" written at position 2 leaves it at 7, behind
    // the closing bracket.
    field->SetInsertionPoint(from + static_cast<long>(text.length()));
}
