/*
 * Lets the user edit a channel's normalization points as text in a two-column grid.
 * UpdateDialogWithData copies the points in, and GetDataFromDialog parses the cells back into the
 * channel's units settings. The grid is the only store in between, so it has to be filled before
 * the dialog is shown: reading back a grid that was never filled or typed in leaves the channel
 * with no points.
 */
#include "CNormalizationDialog.h"

#include "CChannelUnitsSettings.h"
#include "CDisplayChannel.h"

#include <wx/button.h>
#include <wx/grid.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <vector>

namespace {
// A few empty rows below the points, for new ones.
constexpr int NORMALIZATION_SPARE_ROWS = 5;
} // namespace

CNormalizationDialog::CNormalizationDialog(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                                           const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);
    m_points_grid = new wxGrid(this, wxID_ANY);
    m_points_grid->CreateGrid(NORMALIZATION_SPARE_ROWS, 2);
    m_points_grid->SetColLabelValue(0, _("Micrometer Reading"));
    m_points_grid->SetColLabelValue(1, _("Mean Force"));
    m_points_grid->SetColSize(0, 160);
    m_points_grid->SetColSize(1, 160);
    sizer->Add(m_points_grid, 1, wxEXPAND | wxALL, 5);
    sizer->Add(new wxStaticText(this, wxID_STATIC, _("The normalization fit is not built yet.")), 0, wxALL, 5);
    wxStdDialogButtonSizer* buttons = new wxStdDialogButtonSizer;
    buttons->AddButton(new wxButton(this, wxID_OK, _("&OK")));
    buttons->AddButton(new wxButton(this, wxID_CANCEL, _("&Cancel")));
    buttons->Realize();
    sizer->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 5);
}

void CNormalizationDialog::UpdateDialogWithData(CDisplayChannel* channel)
{
    if (!channel || !channel->m_units_settings)
        return;
    const CNormalizationData& data = channel->m_units_settings->m_normalization;
    // The two vectors may differ in length, and only complete pairs are shown: 7 readings with 6
    // forces give 6 points and 11 rows.
    const size_t points = std::min(data.m_micrometer.size(), data.m_force.size());
    const int rows = static_cast<int>(points) + NORMALIZATION_SPARE_ROWS;
    if (m_points_grid->GetNumberRows() < rows)
        m_points_grid->AppendRows(rows - m_points_grid->GetNumberRows());
    // ClearGrid empties the cells but keeps the rows, so a second call with fewer points leaves no
    // old numbers below the new ones.
    m_points_grid->ClearGrid();
    for (size_t k = 0; k < points; ++k) {
        m_points_grid->SetCellValue(static_cast<int>(k), 0, wxString::Format("%f", data.m_micrometer[k]));
        m_points_grid->SetCellValue(static_cast<int>(k), 1, wxString::Format("%f", data.m_force[k]));
    }
}

void CNormalizationDialog::GetDataFromDialog(CDisplayChannel* channel)
{
    if (!channel || !channel->m_units_settings)
        return;
    std::vector<float> micrometer;
    std::vector<float> force;
    for (int row = 0; row < m_points_grid->GetNumberRows(); ++row) {
        double reading = 0;
        double mean = 0;
        if (!m_points_grid->GetCellValue(row, 0).ToDouble(&reading) ||
            !m_points_grid->GetCellValue(row, 1).ToDouble(&mean))
            continue;
        micrometer.push_back(static_cast<float>(reading));
        force.push_back(static_cast<float>(mean));
    }
    // Both vectors are replaced together, which keeps them equal in length.
    CNormalizationData& data = channel->m_units_settings->m_normalization;
    data.m_micrometer = std::move(micrometer);
    data.m_force = std::move(force);
}
