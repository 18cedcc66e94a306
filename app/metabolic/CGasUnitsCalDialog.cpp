/*
 * Calibrates an oxygen and a carbon-dioxide channel from two stretches of signal whose gas
 * concentrations the user enters. SetDialogParameters stores both channels with their present
 * slope and offset and plots them with cursor pairs; GetDialogParameters later averages each
 * stretch, undoes that stored scaling and solves a straight line through the two points of each
 * gas. The second call therefore depends on what the first one stored. The first two cursors are
 * read as room air, the next two as calibration gas.
 */
#include "CGasUnitsCalDialog.h"

#include "CAddLactateDataDialog.h"
#include "CChannelUnitsSettings.h"
#include "CDisplayChannel.h"
#include "CMark.h"
#include "CZvoBaseChart.h"
#include "ZvoColourConversion.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cmath>

wxIMPLEMENT_DYNAMIC_CLASS(CGasUnitsCalDialog, CZvoDialog);

CGasUnitsCalDialog::CGasUnitsCalDialog()
{
    Init();
}

CGasUnitsCalDialog::CGasUnitsCalDialog(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                       const wxSize& size, long style)
{
    Init();
    Create(parent, id, caption, pos, size, style);
}

void CGasUnitsCalDialog::Init()
{
    m_chart = nullptr;
    m_room_air_o2 = nullptr;
    m_room_air_co2 = nullptr;
    m_cal_gas_o2 = nullptr;
    m_cal_gas_co2 = nullptr;
    m_o2_channel = nullptr;
    m_co2_channel = nullptr;
    m_o2_new_slope = m_o2_new_offset = m_o2_old_slope = m_o2_old_offset = 0.0;
    m_co2_new_slope = m_co2_new_offset = m_co2_old_slope = m_co2_old_offset = 0.0;
}

void CGasUnitsCalDialog::FitFieldToConcentration(wxTextCtrl& field)
{
    // 40 pixels, or what a concentration such as 20.93 needs where the toolkit draws wide
    // frames around its text fields.
    const int needed = field.GetSizeFromTextSize(field.GetTextExtent(wxT("20.930")).x).x;
    field.SetMinSize(wxSize(std::max(40, needed), -1));
}

void CGasUnitsCalDialog::CreateControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);
    m_chart = new CZvoBaseChart(this, ID_GAS_CHART, wxDefaultPosition, wxSize(600, 200), wxSUNKEN_BORDER);
    column->Add(m_chart, 1, wxGROW | wxALL, 5);
    column->Add(new wxStaticText(this, wxID_STATIC,
                                 _("Place the room air cursors around the region corresponding to Room Air.\nPlace "
                                   "the Cal Gas cursors around the region corresponding to the Cal Gas.\n")),
                0, wxALIGN_LEFT | wxALL, 5);

    auto* grid = new wxFlexGridSizer(2, 6, 0, 0);
    column->Add(grid, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    // Each call adds six items, one full line of the six-column grid, and stores the two new
    // fields through the pointer references, so the members passed in are set on return.
    auto row = [&](const wxString& title, wxWindowID o2_id, const wxString& o2, wxWindowID co2_id, const wxString& co2,
                   wxTextCtrl*& o2_field, wxTextCtrl*& co2_field) {
        grid->Add(new wxStaticText(this, wxID_STATIC, title), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        grid->Add(new wxStaticText(this, wxID_STATIC, _("O2 =")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        o2_field = new wxTextCtrl(this, o2_id, o2, wxDefaultPosition, wxSize(40, -1));
        FitFieldToConcentration(*o2_field);
        grid->Add(o2_field, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        grid->Add(new wxStaticText(this, wxID_STATIC, _("%  CO2 =")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        co2_field = new wxTextCtrl(this, co2_id, co2, wxDefaultPosition, wxSize(40, -1));
        FitFieldToConcentration(*co2_field);
        grid->Add(co2_field, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        grid->Add(new wxStaticText(this, wxID_STATIC, _("%")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    };
    row(_("Room Air (%):"), ID_ROOM_AIR_O2, wxT("20.93"), ID_ROOM_AIR_CO2, wxT("0.04"), m_room_air_o2, m_room_air_co2);
    row(_("Cal Gas (%):"), ID_CAL_GAS_O2, wxT("12.0"), ID_CAL_GAS_CO2, wxT("5.0"), m_cal_gas_o2, m_cal_gas_co2);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    column->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("&Cancel")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* ok = new wxButton(this, wxID_OK, _("&OK"));
    ok->SetDefault();
    buttons->Add(ok, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
}

void CGasUnitsCalDialog::SetDialogParameters(const CDisplayChannel* o2, const CDisplayChannel* co2)
{
    m_o2_channel = o2;
    m_co2_channel = co2;
    if (!o2 || !co2 || !o2->m_units_settings || !co2->m_units_settings)
        return;
    // The new values start equal to the old ones and describe the present calibration until
    // GetDialogParameters computes others.
    m_o2_old_slope = m_o2_new_slope = o2->m_units_settings->m_slope;
    m_o2_old_offset = m_o2_new_offset = o2->m_units_settings->m_offset;
    m_co2_old_slope = m_co2_new_slope = co2->m_units_settings->m_slope;
    m_co2_old_offset = m_co2_new_offset = co2->m_units_settings->m_offset;

    const int n = o2->Window().m_num_data_points;
    const int w = static_cast<int>(o2->Window().m_current_display_speed);
    m_cursor_positions.clear();
    bool cal_seen = false;
    bool room_seen = false;
    {
        // The marks are walked under their lock; the surrounding braces release it before the
        // samples are read.
        std::unique_lock<std::mutex> lock = o2->Window().LockMarks();
        if (o2->Window().p_mark_vector) {
            for (const CMark& mark : *o2->Window().p_mark_vector) {
                if (mark.m_type != MARK_CAL_AIR && mark.m_type != MARK_ROOM_AIR)
                    continue;
                const float p = static_cast<float>(mark.m_display_index);
                // The display speed serves as half the width of a stretch: a mark at point 500
                // with a speed of 100 gives cursors at 400 and 600.
                m_cursor_positions.push_back(p - static_cast<float>(w));
                m_cursor_positions.push_back(p + static_cast<float>(w));
                (mark.m_type == MARK_CAL_AIR ? cal_seen : room_seen) = true;
            }
        }
    }
    if (!cal_seen) {
        // With 4000 points and a speed of 100 these are 900 and 1100. In a short display the lower
        // one can fall below zero; GetDialogParameters clamps what it reads back.
        m_cursor_positions.push_back(static_cast<float>(n / 4 - w));
        m_cursor_positions.push_back(static_cast<float>(n / 4 + w));
    }
    if (!room_seen) {
        m_cursor_positions.push_back(static_cast<float>(3 * n / 4 - w));
        m_cursor_positions.push_back(static_cast<float>(3 * n / 4 + w));
    }

    m_o2_trace.clear();
    m_co2_trace.clear();
    // Both channels are sampled at the same indices, counted by the oxygen channel's window. The
    // traces were emptied first so that a second call does not append to the first.
    for (int i = 0; i < n; ++i) {
        m_o2_trace.push_back(o2->GetScaledDataForGraph(i));
        m_co2_trace.push_back(co2->GetScaledDataForGraph(i));
    }
    m_traces = {&m_o2_trace, &m_co2_trace};
    m_chart->UpdateData(m_traces, {ToWxColour(o2->GetLineColor()), ToWxColour(co2->GetLineColor())});
    std::vector<wxString> labels = {_("RoomAir:1"), _("RoomAir:2"), _("CalGas:1"), _("CalGas:2")};
    m_chart->SetMultipleCursors(1, m_cursor_positions, n, labels, true, {}, *wxBLUE);
}

double CGasUnitsCalDialog::PairMean(const CDisplayChannel& channel, float first, float last)
{
    double sum = 0.0;
    long count = 0;
    // Truncating first takes in the point just below the cursor, and last itself is left out: 10.6
    // to 13.0 averages points 10, 11 and 12, while 10.0 to 10.0 sums nothing and yields 0.
    for (long k = static_cast<long>(first); static_cast<float>(k) < last; ++k, ++count)
        sum += channel.GetOfflineValueAtCursor(k);
    return count > 0 ? sum / static_cast<double>(count) : 0.0;
}

double CGasUnitsCalDialog::FieldNumber(const wxTextCtrl* field)
{
    // The number the text begins with, with a point or the user's decimal separator, as the
    // other metabolic entry fields read it.
    return CAddLactateDataDialog::LeadingNumber(field->GetValue());
}

void CGasUnitsCalDialog::GetDialogParameters(CChannelUnitsSettings& o2, CChannelUnitsSettings& co2, int& cal_first,
                                             int& cal_last, int& out_of_range)
{
    out_of_range = 0;
    int mode = 0;
    int count = 0;
    std::vector<float> located;
    m_chart->GetCursorLocations(mode, located, count);
    // Four positions are indexed below, so missing ones are filled with 1.
    located.resize(std::max<size_t>(located.size(), 4), 1.0f);
    // The upper limit is never below 1, because std::clamp needs its bounds in order; with a count
    // of 0 or 1 all four positions become 1.
    const float top = static_cast<float>(std::max(count - 1, 1));
    for (size_t i = 0; i < 4; ++i)
        located[i] = std::clamp(located[i], 1.0f, top);
    // The cursors of a pair may have been dragged past each other; PairMean counts upwards and
    // needs the lower position first.
    if (located[0] > located[1])
        std::swap(located[0], located[1]);
    if (located[2] > located[3])
        std::swap(located[2], located[3]);
    m_cursor_positions = located;
    // Set before the channel test, so the caller gets these indices even when a channel is missing
    // and both records stay untouched.
    cal_first = static_cast<int>(located[2]);
    cal_last = static_cast<int>(located[3]);
    if (!m_o2_channel || !m_co2_channel)
        return;

    // The means are taken as raw * slope + offset, so this recovers the raw value: a mean of 21
    // with slope 2 and offset 1 is raw 10.
    const double o2_room = (PairMean(*m_o2_channel, located[0], located[1]) - m_o2_old_offset) / m_o2_old_slope;
    const double o2_cal = (PairMean(*m_o2_channel, located[2], located[3]) - m_o2_old_offset) / m_o2_old_slope;
    const double co2_room = (PairMean(*m_co2_channel, located[0], located[1]) - m_co2_old_offset) / m_co2_old_slope;
    const double co2_cal = (PairMean(*m_co2_channel, located[2], located[3]) - m_co2_old_offset) / m_co2_old_slope;
    const double a = FieldNumber(m_room_air_o2);
    const double b = FieldNumber(m_room_air_co2);
    const double c = FieldNumber(m_cal_gas_o2);
    const double d = FieldNumber(m_cal_gas_co2);

    // A channel is flagged when its raw signal moves by less than 0.2 for each percent between the
    // two entries. With 20.93 and 12.0 entered, oxygen has to differ by about 1.79. This is only a
    // flag: the fit below is carried out either way.
    if (std::fabs(o2_cal - o2_room) * 100.0 / std::fabs(c - a) < 20.0 ||
        std::fabs(co2_cal - co2_room) * 100.0 / std::fabs(d - b) < 20.0)
        out_of_range = 1;

    // Room air is fitted at 0.05 % more oxygen than entered.
    const double a_fitted = a + 0.05;
    // The line runs through both (raw, percent) points. With raw means 5.49 and 1.0 and the
    // default entries, the slope is (20.98 - 12) / 4.49 = 2 and the offset 20.98 - 5.49 * 2 = 10,
    // which maps 1.0 back to 12.
    m_o2_new_slope = (a_fitted - c) / (o2_room - o2_cal);
    m_o2_new_offset = a_fitted - o2_room * m_o2_new_slope;
    m_co2_new_slope = (b - d) / (co2_room - co2_cal);
    m_co2_new_offset = b - m_co2_new_slope * co2_room;

    o2.m_slope = m_o2_new_slope;
    o2.m_offset = m_o2_new_offset;
    o2.m_units = _("%O2");
    o2.m_display_max = 22.0;
    o2.m_display_min = 10.0;
    co2.m_slope = m_co2_new_slope;
    co2.m_offset = m_co2_new_offset;
    co2.m_units = _("%CO2");
    co2.m_display_max = 6.0;
    co2.m_display_min = -0.5;
}
