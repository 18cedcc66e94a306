#include "CMacroDoutPanel.h"

#include "CMacroObject.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

wxIMPLEMENT_DYNAMIC_CLASS(CMacroDoutPanel, CMacroStepPage);

CMacroDoutPanel::CMacroDoutPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    Create(parent, id, pos, size, style);
}

void CMacroDoutPanel::CreateControls()
{
    auto* grid = new wxFlexGridSizer(3, LINE_COUNT + 1, 0, 0);
    SetSizer(grid);
    const int flags = wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL | wxALL;
    grid->Add(new wxStaticText(this, wxID_STATIC, wxEmptyString), 0, flags, 5);
    // D7 on the left, as the lines are written in a byte.
    for (int line = LINE_COUNT - 1; line >= 0; --line)
        grid->Add(new wxStaticText(this, wxID_STATIC, wxString::Format(_("D%d"), line)), 0, flags, 5);
    const struct
    {
        wxString label;
        int first_id;
        Row* boxes;
    } rows[] = {{_("Turn ON"), ID_FIRST_ON, &m_on_boxes}, {_("Turn OFF"), ID_FIRST_OFF, &m_off_boxes}};
    for (const auto& row : rows) {
        grid->Add(new wxStaticText(this, wxID_STATIC, row.label), 0, flags, 5);
        for (int line = LINE_COUNT - 1; line >= 0; --line) {
            auto* box = new wxCheckBox(this, row.first_id + line, wxEmptyString);
            (*row.boxes)[static_cast<size_t>(line)] = box;
            grid->Add(box, 0, flags, 5);
        }
    }
}

void CMacroDoutPanel::ShowMask(const Row& row, int mask)
{
    for (int line = 0; line < LINE_COUNT; ++line)
        row[static_cast<size_t>(line)]->SetValue((mask >> line) & 1);
}

int32_t CMacroDoutPanel::MaskOf(const Row& row)
{
    int32_t mask = 0;
    for (int line = 0; line < LINE_COUNT; ++line) {
        if (row[static_cast<size_t>(line)]->GetValue())
            mask |= 1 << line;
    }
    return mask;
}

void CMacroDoutPanel::LoadMacroObject(CMacroObject* step)
{
    const std::vector<int32_t>& ints = step->m_int_params;
    if (ints.size() < 2)
        return;
    ShowMask(m_on_boxes, ints[0]);
    ShowMask(m_off_boxes, ints[1]);
}

void CMacroDoutPanel::SaveMacroObject(CMacroObject* step)
{
    step->m_int_params = {MaskOf(m_on_boxes), MaskOf(m_off_boxes)};
}
