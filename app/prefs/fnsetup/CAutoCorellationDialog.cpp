#include "CAutoCorellationDialog.h"

#include "CCompChannelSettings.h"
#include "CTraceLog.h"
#include "CZvoBaseChart.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cmath>

wxIMPLEMENT_DYNAMIC_CLASS(CAutoCorellationDialog, CZvoDialog);

namespace {

// A cursor position as a point index: truncated toward zero and held to 0 .. points.
int PointOf(float position, int points)
{
    if (!(position > 0))
        return 0;
    return static_cast<int>(std::min(std::trunc(static_cast<double>(position)), static_cast<double>(points)));
}

} // namespace

CAutoCorellationDialog::CAutoCorellationDialog() = default;

CAutoCorellationDialog::CAutoCorellationDialog(wxWindow* parent, wxWindowID id, const wxString& caption,
                                               const wxPoint& pos, const wxSize& size, long style)
{
    Create(parent, id, caption, pos, size, style);
}

void CAutoCorellationDialog::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    top->Add(new wxStaticText(this, wxID_STATIC,
                              _("Choose a Region of the waveform to create a template for AutoCorellation.")),
             0, wxALIGN_LEFT | wxALL, 5);
    m_chart = new CZvoBaseChart(this, ID_AUTOCORRELATION_GRAPH, wxDefaultPosition, wxSize(-1, 100), wxBORDER_SUNKEN);
    top->Add(m_chart, 1, wxEXPAND | wxALL, 5);
    top->Add(new wxStaticText(this, wxID_STATIC,
                              _("Warning!!! Sampling Speed has to be the same in all blocks for this function to work "
                                "properly")),
             0, wxALIGN_LEFT | wxALL, 5);
    AddOkCancelRow(top, wxALIGN_RIGHT | wxALL);
}

void CAutoCorellationDialog::SetDialogParameters(CCompChannelSettings*, float* data, int count, float scale,
                                                 float offset)
{
    m_data = data;
    m_num_points = count;
    m_scale = scale;
    m_offset = offset;
    if (data && count > 0) {
        m_chart->UpdateData(data, count, 1, nullptr);
        m_chart->SetNumCursors(2, true, 1, false);
        m_chart->SetCursors(static_cast<float>(0.3 * count), static_cast<float>(0.6 * count));
    } else {
        m_chart->Show(false);
    }
    Refresh();
}

void CAutoCorellationDialog::GetCompChSettingsFromDialog(CCompChannelSettings* settings)
{
    if (m_num_points > 0 && m_data) {
        const int a = PointOf(m_chart->m_cursor_location[0], m_num_points);
        const int b = PointOf(m_chart->m_cursor_location[1], m_num_points);
        const int start = std::min(a, b);
        const int end = std::max(a, b);
        std::vector<double>& extra = settings->m_extra_parameters;
        extra.clear();
        extra.reserve(static_cast<size_t>(end - start));
        for (int i = start; i < end; ++i)
            extra.push_back(static_cast<double>(m_data[i] * m_scale + m_offset));
    }
    if (CTraceLog::IsEnabled())
        CTraceLog::Append(wxString::Format(
            wxT("CAutoCorellationDialog::GetCompChSettingsFromDialog: m_num_points = %d\n"), m_num_points));
}

// The event table stands last, where nothing follows it (the formatter cannot parse it).
// clang-format off
wxBEGIN_EVENT_TABLE(CAutoCorellationDialog, CZvoDialog)
wxEND_EVENT_TABLE()
