#include "CArithmeticSetupDlg.h"

#include "CAcquisitionSettings.h"
#include "CSourceChannelList.h"
#include "FunctionParser.h"

#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cmath>
#include <cstdint>
#include <map>

wxIMPLEMENT_DYNAMIC_CLASS(CArithmeticSetupDlg, CExpressionSetupDialog);

namespace {

const char* const LETTERS[CArithmeticSetupDlg::NUM_LETTERS] = {"A", "B", "C", "D", "E", "F", "G", "H"};

// A stored extra parameter as the channel it names: truncated, and no channel at all when
// it is no number or beyond the int range.
int ChannelNamed(double stored)
{
    if (!(std::fabs(stored) < 2147483647.0))
        return -1;
    return static_cast<int>(std::trunc(stored));
}

} // namespace

CArithmeticSetupDlg::CArithmeticSetupDlg() : CExpressionSetupDialog(ID_MATH_FIRST_KEY) {}

CArithmeticSetupDlg::CArithmeticSetupDlg(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                         const wxSize& size, long style)
    : CExpressionSetupDialog(ID_MATH_FIRST_KEY)
{
    Create(parent, id, caption, pos, size, style);
}

void CArithmeticSetupDlg::AddLetterRow(wxSizer* grid, int letter)
{
    m_keypad.AddKey(grid, LETTERS[letter], LETTERS[letter], CExpressionKeypad::NARROW_KEY);
    m_channel_combo[letter] = new wxComboBox(this, ID_MATH_CHANNEL_COMBOBOX + letter, wxEmptyString, wxDefaultPosition,
                                             wxDefaultSize, wxArrayString(), wxCB_READONLY);
    grid->Add(m_channel_combo[letter], 0, wxEXPAND | wxALIGN_CENTER_VERTICAL | wxALL, 1);
}

void CArithmeticSetupDlg::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    const int centred = wxALIGN_CENTER_VERTICAL | wxALL;

    // Rows A to D: the letter and its list before each row of the keypad.
    top->Add(m_keypad.CreateKeypadGrid(CExpressionKeypad::EmptyCell::SPACER, 2,
                                       [this](wxSizer* grid, int row) { AddLetterRow(grid, row); }),
             0, wxALIGN_LEFT | wxALL, 2);

    auto* more = new wxFlexGridSizer(0, 2, 0, 0);
    top->Add(more, 0, wxALIGN_LEFT | wxALL, 2);
    for (int letter = NUM_LETTERS - NUM_EXTRA_LETTERS; letter < NUM_LETTERS; ++letter)
        AddLetterRow(more, letter);
    m_keypad.AddKey(more, wxT("T"), wxT("T"), CExpressionKeypad::NARROW_KEY);
    more->Add(new wxStaticText(this, wxID_STATIC, wxT("Time in Block")), 0, centred, 3);

    m_fn_text = AddFormulaRows(top, {ID_MATH_TITLE_TEXTCTRL, ID_MATH_FN_TEXTCTRL, ID_MATH_UNITS_TEXTCTRL}, _(" ="),
                               ID_MATH_CHECK_BUTTON, wxSize(50, -1));
}

// ---- Filling.

void CArithmeticSetupDlg::ShowEntry(const CCompChannelSettings& entry, const std::map<int, wxString>& titles)
{
    const std::vector<double>& extra = entry.m_extra_parameters;
    const bool own_extra = extra.size() >= static_cast<size_t>(NUM_EXTRA_LETTERS);
    int wanted[NUM_LETTERS];
    for (int k = 0; k < CCompChannelSettings::NUM_SOURCES; ++k)
        wanted[k] = entry.m_source_channels[k];
    for (int k = 0; k < NUM_EXTRA_LETTERS; ++k) {
        m_shown_extra[k] = own_extra ? extra[static_cast<size_t>(k)] : entry.m_source_channels[0];
        wanted[CCompChannelSettings::NUM_SOURCES + k] = own_extra ? ChannelNamed(m_shown_extra[k]) : wanted[0];
    }
    CSourceChannelList::Offer(m_channel_combo, wanted, NUM_LETTERS, titles,
                              CAcquisitionSettings::FIRST_COMPUTED_INDEX + m_cur_ch_index);
    for (wxComboBox* list : m_channel_combo) {
        if (list->GetSelection() == wxNOT_FOUND && list->GetCount() > 0)
            list->SetSelection(0);
    }
    // The lists widen to the longest title.
    Fit();
    GetSizer()->SetSizeHints(this);
    Fit();
}

// ---- Reading back.

void CArithmeticSetupDlg::StoreEntry(CCompChannelSettings& entry)
{
    // A list without a selection (nothing offered) keeps what the record held.
    for (int k = 0; k < CCompChannelSettings::NUM_SOURCES; ++k)
        CSourceChannelList::ReadSelected(m_channel_combo[k], entry.m_source_channels[k]);
    std::vector<double>& extra = entry.m_extra_parameters;
    extra.resize(static_cast<size_t>(NUM_EXTRA_LETTERS));
    for (int k = 0; k < NUM_EXTRA_LETTERS; ++k) {
        const wxComboBox* list = m_channel_combo[CCompChannelSettings::NUM_SOURCES + k];
        const int selected = list->GetSelection();
        extra[static_cast<size_t>(k)] =
            selected == wxNOT_FOUND ? m_shown_extra[k] : CSourceChannelList::MappedIndexAt(list, selected);
    }
}

// ---- The expression.

int CArithmeticSetupDlg::ParseExpression(const wxString& expression)
{
    FunctionParser parser;
    return parser.Parse(expression.wc_str(), 9, 'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'T');
}

void CArithmeticSetupDlg::OnEditFn(const wxString& text)
{
    CExpressionKeypad::Insert(m_fn_text, text);
}

wxTextCtrl* CArithmeticSetupDlg::ExpressionField() const
{
    return m_fn_text;
}

// The event table stands last, where nothing follows it (the formatter cannot parse it).
// clang-format off
wxBEGIN_EVENT_TABLE(CArithmeticSetupDlg, CExpressionSetupDialog)
    EVT_BUTTON(ID_MATH_CHECK_BUTTON, CArithmeticSetupDlg::OnMathCheckButtonClick)
wxEND_EVENT_TABLE()
