// What the tests of the channel page share: acquisition settings with inputs in use as
// asked and computed channels whose definitions read one another, and a user's click on a
// bar's button or box.
#pragma once

#include "CAcquisitionSettings.h"
#include "CChPrefBarPanel.h"
#include "CChannelUnitsSettings.h"
#include "CCompChannelSettings.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/string.h>

namespace chpreftest {

inline void Click(wxButton* button)
{
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->ProcessWindowEvent(click);
}

// The bar's box set to the state and its event sent as the toolkit sends it.
inline void SetBox(CChPrefBarPanel* bar, bool checked)
{
    bar->m_visible_check->SetValue(checked);
    wxCommandEvent event(wxEVT_CHECKBOX, CChPrefBarPanel::ID_VISIBLE_CHECK);
    event.SetEventObject(bar->m_visible_check);
    event.SetInt(checked ? 1 : 0);
    bar->m_visible_check->ProcessWindowEvent(event);
}

inline CChannelUnitsSettings Channel(const wxString& title, const wxString& label, bool used)
{
    CChannelUnitsSettings units;
    units.m_default_title = title;
    units.m_hardware_label = label;
    units.m_options.Clear();
    units.m_options.Add(wxT("Off"));
    units.m_options.Add(wxT("DC"));
    units.m_mode_index = used ? 0 : -1;
    return units;
}

// Settings with the inputs in use as given and computed channels fed by analog input 0.
inline CAcquisitionSettings Settings(int analog, int outputs, int digital, int computed = 0)
{
    CAcquisitionSettings s;
    s.m_ain_calibration.clear();
    s.m_dac_calibration.clear();
    s.m_din_calibration.clear();
    s.m_comp_calibration.clear();
    s.m_comp_settings.clear();
    s.m_num_ain_available = analog;
    s.m_num_dac_available = outputs;
    s.m_num_din_available = digital;
    s.m_max_speed = 100000;
    s.m_shared_speed = false;
    s.m_speed = 1000;
    s.m_acquisition_mode = 0;
    s.m_start_mode = 0;
    s.m_trigger_channel = -1;
    s.m_stop_mode = 0;
    s.m_stop_time = -1;
    s.m_trigger_time = 0;
    for (int i = 0; i < analog; ++i)
        s.m_ain_calibration.push_back(
            Channel(wxString::Format("Input %d", i + 1), wxString::Format("A%d", i + 1), true));
    for (int j = 0; j < outputs; ++j)
        s.m_dac_calibration.push_back(
            Channel(wxString::Format("Output %d", j + 1), wxString::Format("S%d", j + 1), false));
    for (int k = 0; k < digital; ++k)
        s.m_din_calibration.push_back(
            Channel(wxString::Format("Digital %d", k + 1), wxString::Format("D%d", k + 1), false));
    for (int j = 0; j < computed; ++j) {
        CChannelUnitsSettings units =
            Channel(wxString::Format("Comp Ch %d", j + 1), wxString::Format("C%d", j + 1), true);
        s.m_comp_calibration.push_back(units);
        CCompChannelSettings comp;
        comp.m_function_type = 3;
        for (int& source : comp.m_source_channels)
            source = 0;
        comp.m_title = wxString::Format("Derivative %d", j + 1);
        s.m_comp_settings.push_back(comp);
    }
    return s;
}

// Four computed channels: 0 fed by input 0 (deleted), 1 by input 1, 2 channel math on
// computed channel 1 with E to H naming 0, 129, 1 and none, 3 a cross-time channel triggered
// by computed channel 2.
inline CAcquisitionSettings ChainedSettings()
{
    CAcquisitionSettings s = Settings(2, 0, 0, 4);
    for (int& source : s.m_comp_settings[1].m_source_channels)
        source = 1;
    CCompChannelSettings& math = s.m_comp_settings[2];
    math.m_function_type = CCompChannelSettings::CHANNEL_MATH_FUNCTION;
    for (int& source : math.m_source_channels)
        source = 129;
    math.m_extra_parameters = {0, 129, 1, -1};
    CCompChannelSettings& cross = s.m_comp_settings[3];
    cross.m_function_type = CCompChannelSettings::CROSS_TIME_FUNCTION;
    for (int& source : cross.m_source_channels)
        source = 1;
    cross.m_parameters[3] = 130;
    return s;
}

} // namespace chpreftest
