// The display window of the main window: zoom, half, double, undo, preset display times,
// the preferred time, live pause, the sweeps of the scope modes and the display-time texts.
#include "CPlxDocument.h"

#include <wx/intl.h>
#include <wx/menu.h>

#include <algorithm>
#include <cmath>

namespace {

// The display-time menu: preset k (from 1) has id 13410 + k, at most ten of them.
constexpr int DISPLAY_TIME_MENU_FIRST_ID = 13411;
// Ten presets take ids 13411 to 13420, below the id of the manage entry. With twelve, the last
// would be 13411 + 11 = 13422 and the two entries would share an id.
constexpr size_t DISPLAY_TIME_MENU_ENTRIES = 10;
constexpr int DISPLAY_TIME_MANAGE_ID = 13422;
// Bit 0 of the changed flags: data, settings or display.
constexpr int DISPLAY_TIMES_CHANGED = 0x1;

} // namespace

// Holds one level of undo, so it has to run before the window is changed; a second change
// overwrites the window saved for the first.
void CPlxDocument::SaveForUndo()
{
    m_undo_display_start = m_display_start;
    m_undo_display_time = m_display_time;
}

void CPlxDocument::CursorsAtThirds()
{
    // The cursor positions are counted in points from the left edge of the window, since the
    // display start is not added. A speed of 1000 and a time of 1 give n = 1000 and cursors at 333
    // and 666. The new display time must be set before this is called.
    const double n = static_cast<double>(m_display_speed) * m_display_time;
    m_data_module.SetCursorPositions(static_cast<long>(std::trunc(n / 3)), static_cast<long>(std::trunc(2 * n / 3)));
}

// The limits are strict: exactly 60 still reads as seconds, and exactly 3600 as 60 minutes. The
// parts are not padded with zeros, so 3725.5 becomes 1 hour, 2 minutes and 5.5 seconds, shown as
// "1:2:5.500 ".
wxString CPlxDocument::GetDisplayTimeTextLabel()
{
    const double t = m_display_time;
    if (t < 1)
        return wxString::Format("%.2f %s", t * 1000, wxGetTranslation("msec"));
    if (t > 3600) {
        const int hours = static_cast<int>(t / 3600);
        const int minutes = static_cast<int>((t - 3600.0 * hours) / 60);
        const float seconds = static_cast<float>(t - 3600.0 * hours - 60.0 * minutes);
        return wxString::Format("%d:%d:%.3f ", hours, minutes, static_cast<double>(seconds));
    }
    if (t > 60) {
        const int minutes = static_cast<int>(t / 60);
        const float seconds = static_cast<float>(t - 60.0 * minutes);
        return wxString::Format("%d:%.3f ", minutes, static_cast<double>(seconds));
    }
    return wxString::Format("%.3f %s", t, wxGetTranslation("sec"));
}

wxString CPlxDocument::GetDisplayTimeLabel()
{
    return wxGetTranslation("Display Time") + wxT(": ") + GetDisplayTimeTextLabel();
}

void CPlxDocument::OnDisplayZoom()
{
    CDocumentUi::Busy busy(*m_ui);
    SaveForUndo();
    m_data_module.OnDisplayZoom(m_display_start, m_display_time);
    // Computed after the zoom, from the start then in force: a sweep that starts at 10 and a
    // window that starts at 10.5 give 0.5. UpdateScopeDisplayGraph passes this offset on.
    m_sweep_time_offset = m_display_start - m_sweep_display_start;
}

void CPlxDocument::OnDisplayHalf()
{
    CDocumentUi::Busy busy(*m_ui);
    SaveForUndo();
    // The start stays, so the left half of the window remains in view; the cursors must then move
    // to fit the shorter span.
    m_display_time = 0.5 * m_display_time;
    CursorsAtThirds();
}

void CPlxDocument::OnDisplayDouble()
{
    CDocumentUi::Busy busy(*m_ui);
    SaveForUndo();
    if (InScopeMode()) {
        m_data_module.SetDisplaySweep(m_current_sweep, m_display_start, m_display_time, m_display_speed);
        return;
    }
    const CDisplaySettings settings = m_data_module.GetDisplaySettings();
    m_data_module.OnDisplayDouble(m_display_start, m_display_time, settings.m_max_display_length,
                                  settings.m_max_online_display_length);
}

void CPlxDocument::OnScopeDisplayDouble()
{
    CDocumentUi::Busy busy(*m_ui);
    SaveForUndo();
    m_display_time = 2 * m_display_time;
}

// The window being left is not saved, so there is no redo, and a second undo in a row restores the
// same window.
void CPlxDocument::OnDisplayUndo()
{
    CDocumentUi::Busy busy(*m_ui);
    m_display_start = m_undo_display_start;
    m_display_time = m_undo_display_time;
    CursorsAtThirds();
}

void CPlxDocument::OnSetDisplayFromMenu(int index)
{
    CDocumentUi::Busy busy(*m_ui);
    SaveForUndo();
    if (InScopeMode()) {
        m_data_module.SetDisplaySweepFromMenu(index, m_current_sweep, m_display_start, m_display_time, m_display_speed);
        return;
    }
    const CDisplaySettings settings = m_data_module.GetDisplaySettings();
    m_data_module.OnSetDisplayFromMenu(index, m_display_start, m_display_time, settings.m_max_display_length,
                                       settings.m_max_online_display_length);
}

wxMenu* CPlxDocument::CreateDisplayTimeMenu()
{
    const std::vector<double> times = m_data_module.GetDisplayTimeList();
    auto* menu = new wxMenu;
    // Presets past the tenth stay in the list but get no menu entry; an empty list leaves just the
    // separator and the manage entry.
    const size_t shown = std::min(times.size(), DISPLAY_TIME_MENU_ENTRIES);
    for (size_t k = 0; k < shown; ++k)
        menu->Append(DISPLAY_TIME_MENU_FIRST_ID + static_cast<int>(k), wxString::Format("%f", times[k]));
    menu->AppendSeparator();
    menu->Append(DISPLAY_TIME_MANAGE_ID, wxGetTranslation("Manage..."));
    return menu;
}

void CPlxDocument::OnManageDisplayMenu()
{
    // The dialog edits a copy, so cancelling changes neither the stored list nor the changed flag.
    std::vector<double> times = m_data_module.GetDisplayTimeList();
    if (!m_ui->EditDisplayTimes(times))
        return;
    m_data_module.SetDisplayTimeList(times);
    m_data_module.SetChangedFlag(DISPLAY_TIMES_CHANGED);
}

void CPlxDocument::SetPreferedDisplayTime()
{
    CDocumentUi::Busy busy(*m_ui);
    // Zero or less means no preference: the current time is kept, but the window is still applied.
    if (m_preferred_display_time > 0)
        m_display_time = m_preferred_display_time;
    ApplyDisplayWindow();
}

int CPlxDocument::OnPauseDisplay()
{
    const int result = m_data_module.OnPauseDisplay();
    if (result != 0)
        return result;
    // Puts the end of the window at the last recorded moment: 120 recorded and 10 displayed give a
    // start of 110. This is done after the pause has succeeded; a failed pause leaves the window
    // alone.
    m_display_start = m_data_module.GetTotalRecordedTime() - m_display_time;
    ApplyDisplayWindow();
    return 0;
}

int CPlxDocument::OnResumeDisplay()
{
    return m_data_module.OnResumeDisplay();
}

void CPlxDocument::SetDisplaySweep(int& sweep)
{
    CDocumentUi::Busy busy(*m_ui);
    m_data_module.SetDisplaySweep(sweep, m_display_start, m_display_time, m_display_speed);
    m_current_sweep = sweep;
    m_sweep_display_time = m_display_time;
    // The window of the sweep becomes the reference from which a later zoom measures its offset,
    // which is why the offset restarts at zero here.
    m_sweep_display_start = m_display_start;
    m_sweep_time_offset = 0;
    m_sweep_time = m_data_module.GetMaxBlockTime();
}

double CPlxDocument::UpdateScopeDisplayGraph(const std::vector<int>& selected, int average)
{
    m_sweep_time =
        m_data_module.UpdateScopeDisplayGraph(average != 0, m_current_sweep, m_sweep_display_start, m_sweep_time_offset,
                                              m_display_start, m_display_time, m_display_speed, selected);
    return m_sweep_time;
}
