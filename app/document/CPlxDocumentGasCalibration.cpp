// The two-point calibration of the gas channels of an online metabolic calculation.
#include "CPlurimondConstants.h"
#include "CPlxDocument.h"

#include <wx/intl.h>

#include <algorithm>
#include <cmath>

namespace {

bool GasCalibrationIsFinite(const CChannelUnitsSettings& units)
{
    // A division by a zero difference gives infinity or NaN, and isfinite refuses both. A zero
    // slope is finite but would turn each sample into the same value, so it is tested separately.
    return std::isfinite(units.m_slope) && std::isfinite(units.m_offset) && units.m_slope != 0.0;
}

} // namespace

void CPlxDocument::CalibrateGasChannels(int online_type, wxWindow* parent)
{
    // The order of the list matters: entry 0 is taken as the O2 channel and entry 1 as the CO2
    // channel; later entries are ignored.
    const std::vector<int32_t> sources = m_data_module.GetOnlineData(online_type).m_channels;
    if (sources.size() < 2)
        return;
    CDisplayChannel* o2 = m_data_module.FindDsplChannelByMappedIndex(sources[0]);
    CDisplayChannel* co2 = m_data_module.FindDsplChannelByMappedIndex(sources[1]);
    // Both unit settings are dereferenced below, so each pointer must be tested first.
    if (!o2 || !co2 || !o2->m_units_settings || !co2->m_units_settings)
        return;
    // The upper limit comes first. The scale is only widened: 12 to 18 becomes 10 to 21, while 0
    // to 25 stays. This happens before the dialog, so cancelling keeps the wider scale.
    o2->SetScale(std::max(static_cast<float>(o2->GetYMax()), 21.0f),
                 std::min(static_cast<float>(o2->GetYMin()), 10.0f));
    co2->SetScale(std::max(static_cast<float>(co2->GetYMax()), 6.0f),
                  std::min(static_cast<float>(co2->GetYMin()), -0.5f));
    // The clamp keeps the type a valid index for the start table read below. The O2 channel's type
    // serves for both channels.
    const int kind = std::clamp(o2->m_ch_type, 0, 3);

    // The dialog works on copies, so a cancelled or undefined calibration leaves the channels' own
    // units untouched.
    CChannelUnitsSettings o2_units = *o2->m_units_settings;
    CChannelUnitsSettings co2_units = *co2->m_units_settings;
    int cal_first = 0;
    int cal_last = 0;
    int out_of_range = 0;
    if (!m_ui->CalibrateGas(*o2, *co2, o2_units, co2_units, cal_first, cal_last, out_of_range, parent))
        return;
    // Equal means of the two gases leave the fit undefined: such a conversion would turn
    // every sample of every block into no number.
    if (!GasCalibrationIsFinite(o2_units) || !GasCalibrationIsFinite(co2_units)) {
        m_ui->MessageBox(_("The gas calibration failed: the signals of the room air and the calibration gas do not "
                           "differ.\nThe channels keep their calibration."),
                         _("Gas Calibration"), wxOK | wxICON_ERROR);
        return;
    }
    if (out_of_range && m_data_module.GetAcquisitionModule().IsGasAnalyser() &&
        m_ui->MessageBox(
            _("Warning!!!. The calibration is out of normal range.\n Do you want to redo the calibration?."),
            _("Gas Calibration"), wxYES_NO | wxICON_QUESTION) == wxYES) {
        m_ui->ShowHtmlMessage(
            _("Gas Calibration"),
            _("<html><body><b>Please check the following.</b><br><ul>  <li>Check your Gas Cylinder and "
              "regulator</li>  <li>Make sure the filter and the Nafion tubing are connected to the SampleIn port of "
              "Gas Analyzer.</li>  <li>Make sure the other end of Nafion tubing is connected to the regulator using "
              "the A-CAL-570.</li>  <li>Make sure ONLY the filter is connected to the Room Air port of the Gas "
              "Analyzer.</li></ul></body></html>"),
            parent);
    }
    const int start = CPlurimondConstants::CHANNEL_START_INDEX[kind];
    // Both indices are read before the first SetCalibrationFunction call, because that call may
    // leave o2 and co2 pointing at removed channels. If the type started at 16, mapped index 18
    // would give channel number 2.
    const int o2_index = o2->m_mapped_index;
    const int co2_index = co2->m_mapped_index;
    SetCalibrationFunction(o2_units, kind, o2_index - start, -1, -1, true, true);
    SetCalibrationFunction(co2_units, kind, co2_index - start, -1, -1, true, true);
    // The separation lock is lifted so that both cursors can go to the calibration points, then
    // put back as the user had it.
    const bool locked = GetDisplayWindow().m_lock_cursor_separation;
    GetDisplayWindow().m_lock_cursor_separation = false;
    GetDisplayWindow().SetBothCursorsPointIndex(cal_first, cal_last, false);
    GetDisplayWindow().m_lock_cursor_separation = locked;
    // The calibration may have rebuilt the display channels.
    for (int index : {o2_index, co2_index})
        if (CDisplayChannel* channel = m_data_module.FindDsplChannelByMappedIndex(index))
            channel->OnChannelSettingsChanged();
}
