/*
 * Shows a grid for typing lactate values against test time and turns it into a map from seconds to
 * mmol/L. Cells are free text: GetDialogParameters passes each through LeadingNumber, which takes
 * the number a text starts with and gives 0 when there is none. Rows without a positive time and
 * lactate are left out.
 */
#include "CAddLactateDataDialog.h"

#include <wx/button.h>
#include <wx/grid.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <clocale>

wxIMPLEMENT_DYNAMIC_CLASS(CAddLactateDataDialog, CZvoDialog);

CAddLactateDataDialog::CAddLactateDataDialog() = default;

CAddLactateDataDialog::CAddLactateDataDialog(wxWindow* parent, wxWindowID id, const wxString& caption,
                                             const wxPoint& pos, const wxSize& size, long style)
{
    Create(parent, id, caption, pos, size, style);
}

void CAddLactateDataDialog::CreateControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);
    column->Add(new wxStaticText(this, wxID_STATIC, _("Enter the time from start of Test and the lactate value")), 0,
                wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    m_grid =
        new wxGrid(this, ID_LACTATE_GRID, wxDefaultPosition, wxSize(200, 290), wxSUNKEN_BORDER | wxHSCROLL | wxVSCROLL);
    m_grid->SetDefaultColSize(75);
    m_grid->SetDefaultRowSize(25);
    m_grid->SetColLabelSize(25);
    m_grid->SetRowLabelSize(25);
    m_grid->CreateGrid(NUM_ROWS, 3, wxGrid::wxGridSelectCells);
    m_grid->SetColLabelValue(0, _("Time(min"));
    m_grid->SetColLabelValue(1, _("Time(sec"));
    m_grid->SetColLabelValue(2, _("Lactate (mmol/L)"));
    column->Add(m_grid, 0, wxGROW | wxALL, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    column->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    buttons->Add(new wxButton(this, wxID_OK, _("&OK")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("&Cancel")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
}

// Reads sign, digits, fraction and exponent by hand and ignores what follows: "1.5 mmol" gives
// 1.5. Where the locale's separator is a comma, "1,5" gives 1.5 too.
double CAddLactateDataDialog::LeadingNumber(const wxString& text)
{
    const char* point = std::localeconv()->decimal_point;
    const wxChar separator = point && point[0] ? wxChar(point[0]) : wxChar('.');
    const wxString trimmed = wxString(text).Trim(false);
    wxString number;
    size_t i = 0;
    // Copies a run of digits, moves i past it and returns its length, so that a lone sign or point
    // can be told from a number.
    auto digits = [&]() {
        size_t count = 0;
        while (i < trimmed.length() && wxIsdigit(trimmed[i])) {
            number += trimmed[i++];
            ++count;
        }
        return count;
    };
    if (i < trimmed.length() && (trimmed[i] == '+' || trimmed[i] == '-'))
        number += trimmed[i++];
    size_t count = digits();
    // The point always, and the locale's separator too.
    if (i < trimmed.length() && (trimmed[i] == '.' || trimmed[i] == separator)) {
        // Written as a point whatever was typed, because ToCDouble reads the C locale's form.
        number += '.';
        ++i;
        count += digits();
    }
    if (count == 0)
        return 0.0;
    // An exponent only when digits follow it.
    if (i < trimmed.length() && (trimmed[i] == 'e' || trimmed[i] == 'E')) {
        // j looks ahead so that an incomplete exponent is not copied: "5e" stays 5, while "5e3"
        // gives 5000.
        size_t j = i + 1;
        if (j < trimmed.length() && (trimmed[j] == '+' || trimmed[j] == '-'))
            ++j;
        if (j < trimmed.length() && wxIsdigit(trimmed[j])) {
            number += trimmed.Mid(i, j - i);
            i = j;
            digits();
        }
    }
    double value = 0.0;
    return number.ToCDouble(&value) ? value : 0.0;
}

std::map<float, float> CAddLactateDataDialog::GetDialogParameters() const
{
    std::map<float, float> values;
    for (int row = 0; row < m_grid->GetNumberRows(); ++row) {
        const wxString lactate_text = m_grid->GetCellValue(row, 2);
        // The lactate cell decides whether a row counts; an empty time cell reads as 0, so seconds
        // alone are enough.
        if (lactate_text.empty())
            continue;
        const double minutes = LeadingNumber(m_grid->GetCellValue(row, 0));
        const double seconds = LeadingNumber(m_grid->GetCellValue(row, 1));
        const double lactate = LeadingNumber(lactate_text);
        const double time = minutes * 60 + seconds;
        // 2 min 30 s is stored under 150. The map orders the rows by time, and of two rows with
        // the same time the lower one in the grid wins.
        if (lactate > 0 && time > 0)
            values[float(time)] = float(lactate);
    }
    return values;
}
