// The readable reports of a set of acquisition settings. They are for people, not for
// reading back: printf-style formatting in the current locale.
#include "CAcquisitionSettings.h"

#include "CPlurimondConstants.h"

#include <wx/intl.h>

#include <iterator>

namespace {

// Entry k is the name of acquisition mode k, so the order is fixed by the mode numbers: 0 gives
// Chart and 4 gives Chart:Multiple. wxTRANSLATE only marks the texts for the message catalogue;
// the lookup happens in Tr when a report is made, so the names follow the language in use at that
// moment.
const char* const ACQUISITION_MODE_NAMES[] = {
    wxTRANSLATE("Chart"),          wxTRANSLATE("Scope:Repetitive"), wxTRANSLATE("Scope:Multiple"),
    wxTRANSLATE("Scope:Averaged"), wxTRANSLATE("Chart:Multiple"),
};

// Looks a label up in the message catalogue; a text without a translation comes back unchanged.
// The literal is the lookup key, so its blanks and colons are part of it, and editing one detaches
// its translation.
wxString Tr(const char* text)
{
    return wxGetTranslation(wxString::FromUTF8(text));
}

// Entry index of a name table; a number from a damaged file that names no entry is shown
// as the number itself.
wxString NameOrNumber(const wxString* names, int count, int index)
{
    return index >= 0 && index < count ? names[index] : wxString::Format("%d", index);
}

// Checks the range before translating, so a mode outside the table never indexes it: 3 gives the
// translated Scope:Averaged, 7 gives the text 7.
wxString AcquisitionModeName(int mode)
{
    const int count = static_cast<int>(std::size(ACQUISITION_MODE_NAMES));
    return mode >= 0 && mode < count ? Tr(ACQUISITION_MODE_NAMES[mode]) : wxString::Format("%d", mode);
}

// "Version", the hardware name and serial number: the first lines of both reports.
void AppendIdentity(wxString& text, double version, const wxString& hardware, const wxString& serial)
{
    // The hardware name and serial number are appended, not used as a format, so a percent sign in
    // them is printed as it stands.
    text += Tr("Version") + wxString::Format(" : %f\n", version);
    text += Tr("Hardware: ") + hardware + "\n";
    text += Tr("Hardware Serial Number: ") + serial + "\n";
}

void AppendStartTime(wxString& text, const wxDateTime& start)
{
    // An invalid wxDateTime must not be formatted, so an unset start time adds nothing at all, not
    // even an empty line.
    if (start.IsValid())
        text += start.Format("%Y-%m-%d    %H:%M:%S     %l\n");
}

void AppendSweeps(wxString& text, int sweeps, float delay)
{
    text += wxString::Format("\t%s : %d\n", Tr("Number of Sweeps :"), sweeps);
    text += wxString::Format("\t%s : %f\n", Tr("Delay Between Sweeps:"), static_cast<double>(delay));
}

// Head, title and " :", then "Off" or the mode and calibration, with or without units.
void AppendChannelLine(wxString& text, const char* head, size_t position, const CChannelUnitsSettings& record,
                       bool can_be_off, bool with_units)
{
    // The head must hold exactly one %d. It receives the list position plus one, so the record at
    // position 0 is shown as channel 1.
    text += wxString::Format(head, static_cast<int>(position) + 1);
    text += record.GetTitle();
    text += Tr(" :");
    // Mode index -1 means switched off. The line then ends here, since slope, offset and units say
    // nothing about a channel that is not recorded.
    if (can_be_off && record.m_mode_index == -1) {
        text += Tr("Off \n");
        return;
    }
    // The mode is shown counting from 1, so a stored index of 0 reads as Mode 1.
    text += wxString::Format("Mode %d : slope = %g, offset = %g : ", record.m_mode_index + 1, record.m_slope,
                             record.m_offset);
    if (with_units)
        text += record.m_units;
    text += Tr(" \n");
}

// Differs from AppendChannelLine in naming the mode instead of numbering it and in adding a second
// line with the filters and range of that mode.
void AppendErgChannelLine(wxString& text, size_t position, const CChannelUnitsSettings& record)
{
    text += wxString::Format("Analog Channel: %d : ", static_cast<int>(position) + 1);
    text += record.GetTitle();
    text += Tr(" :");
    if (record.m_mode_index == -1) {
        text += Tr("Off \n");
        return;
    }
    // A mode from a damaged file that names no entry of the mode list has no name and no
    // filter line.
    const bool known =
        record.m_mode_index >= 0 && static_cast<size_t>(record.m_mode_index) < record.m_channel_modes.size();
    // Null stands for an index outside the mode list. With two modes and an index of 3, the line
    // still gives slope, offset and units, but the name and the filter line are left out.
    const CChannelMode* mode = known ? &record.m_channel_modes[static_cast<size_t>(record.m_mode_index)] : nullptr;
    if (mode)
        text += mode->m_name;
    text += wxString::Format(" : slope = %g, offset = %g : ", record.m_slope, record.m_offset);
    text += record.m_units;
    text += Tr(" \n");
    if (mode) {
        // The high-pass value is kept in thousandths of a hertz.
        const float high_pass = static_cast<float>(mode->m_hp_filter) / 1000.0f;
        // A stored high-pass value of 300 prints as 0.3 Hz, while the low-pass value is printed as
        // stored, in whole hertz.
        text += wxString::Format("High Pass Filter = %g Hz, Low Pass Filter = %d Hz, Range = %g mV\n",
                                 static_cast<double>(high_pass), mode->m_lp_filter,
                                 static_cast<double>(mode->m_unit_value1));
    }
}

// The recorded time shown: the one given, or, when that is negative, the data points per
// channel over the sampling speed.
double ReportedRecordingTime(const CAcquisitionSettings& s, double total_time)
{
    // With 120000 points per channel at 2000 samples per second, a negative total gives 60
    // seconds. A total of 0 is a real value and is shown as 0.
    return total_time < 0 ? static_cast<double>(s.m_num_points) / s.m_speed : total_time;
}

// Shared by both reports, so a change here alters the general and the ERG text alike.
void AppendStartStopLines(wxString& text, const CAcquisitionSettings& s)
{
    text += Tr("Start Mode") + " : " +
            NameOrNumber(CPlurimondConstants::m_start_comboStrings,
                         static_cast<int>(std::size(CPlurimondConstants::m_start_comboStrings)), s.m_start_mode) +
            "\n";
    // Start mode 0 uses no trigger, so the indented trigger values appear for higher modes only;
    // the stop time below follows the same rule.
    if (s.m_start_mode > 0) {
        text += wxString::Format("\t%s : %d\n", Tr("Trigger Channel"), s.m_trigger_channel);
        text += wxString::Format("\t%s : %f\n", Tr("High Value"), static_cast<double>(s.m_trigger_high));
        text += wxString::Format("\t%s : %f\n", Tr("Low Value"), static_cast<double>(s.m_trigger_low));
        text += wxString::Format("\t%s : %f\n", Tr("Time"), static_cast<double>(s.m_trigger_time));
    }
    text += Tr("Stop Mode") + " : " +
            NameOrNumber(CPlurimondConstants::m_stop_comboStrings,
                         static_cast<int>(std::size(CPlurimondConstants::m_stop_comboStrings)), s.m_stop_mode) +
            "\n";
    if (s.m_stop_mode > 0)
        text += wxString::Format("\t%s : %f\n", Tr("Time"), static_cast<double>(s.m_stop_time));
}

} // namespace

// Appends to text without clearing it. The sign of total_time has two effects: a negative value
// has the recorded time computed and also adds the definitions of the computed channels at the
// end.
void CAcquisitionSettings::GetGeneralProperties(wxString& text, double total_time) const
{
    const wxString mode_name = AcquisitionModeName(m_acquisition_mode);
    AppendIdentity(text, m_version, m_hardware_name, m_hardware_serial);
    text += Tr("Username: ") + m_user_name + "\n";
    AppendStartTime(text, m_start_time);
    text += Tr("Acquisition Mode") + wxString::Format(" : %s\n", mode_name);
    // Mode 0, the plain chart, has no sweeps or recording groups, so these lines are left out for
    // it.
    if (m_acquisition_mode > 0) {
        AppendSweeps(text, m_num_sweeps, m_sweep_delay);
        // The two halves of one number are shown apart: 131075 is 2 * 65536 + 3, so it reads as
        // group 2 and index 3.
        text += wxString::Format("\tRecording Group : %d\n", static_cast<int>(m_recording_group >> 16));
        text += wxString::Format("\tIndex within Recording Group : %d\n", static_cast<int>(m_recording_group & 0xFFFF));
        text += wxString::Format("\tSave File Every : %d blocks\n", m_save_file_every);
    }
    text += wxString::Format("%s : %f\n", Tr("Sampling Speed"), m_speed);
    if (m_num_points > 0)
        text += Tr("Number of Data Points Recorded per Channel") +
                wxString::Format(": %ld\n", static_cast<long>(m_num_points));
    // The counts come from the used sets as they were last computed. This method is const and
    // cannot refresh them, so a caller that has changed modes must call UpdateChannelsUsed first.
    text += wxString::Format("%s : %d\n", Tr("Number of Analog Input Channels"), static_cast<int>(m_ain_used.count()));
    text += wxString::Format("%s : %d\n", Tr("Number of Analog Output Channels"), static_cast<int>(m_dac_used.count()));
    text += wxString::Format("%s : %d\n", Tr("Number of Digital Input Channels"), static_cast<int>(m_din_used.count()));
    AppendStartStopLines(text, *this);
    text += wxString::Format("Total Recorded Time: %g sec\n", ReportedRecordingTime(*this, total_time));
    // Leaves out -1, which stands for unknown, and 0 as well.
    if (m_barometric_pressure > 0)
        text += wxString::Format("Barometric Pressure: %d mmHg\n", m_barometric_pressure);

    for (size_t j = 0; j < m_ain_calibration.size(); ++j)
        AppendChannelLine(text, "Analog Channel: %d : ", j, m_ain_calibration[j], true, true);
    for (size_t j = 0; j < m_dac_calibration.size(); ++j)
        AppendChannelLine(text, "Stimulator Channel: %d : ", j, m_dac_calibration[j], true, true);
    // Digital inputs are listed without units.
    for (size_t j = 0; j < m_din_calibration.size(); ++j)
        AppendChannelLine(text, "Digital Input Channel: %d : ", j, m_din_calibration[j], true, false);
    // Computed channels are never shown as off; asked to compute the recorded time, the
    // report describes their definitions too.
    for (size_t j = 0; j < m_comp_calibration.size(); ++j) {
        AppendChannelLine(text, "Computed Channel: %d : ", j, m_comp_calibration[j], false, true);
        // A definition belongs to the units record at the same position. The two lists are stored
        // separately and may differ in length, so the index is checked before use.
        if (total_time < 0 && j < m_comp_settings.size())
            m_comp_settings[j].WriteSetting(text);
    }
}

// The shorter report: no user name, recording group, channel counts or pressure, but the filters
// of each analog mode and the pulse protocols. The sign of total_time matters here only for the
// recorded time.
void CAcquisitionSettings::GetERGProperties(wxString& text, double total_time) const
{
    const wxString mode_name = AcquisitionModeName(m_acquisition_mode);
    AppendIdentity(text, m_version, m_hardware_name, m_hardware_serial);
    // An unset start time has no line, as in the general report.
    AppendStartTime(text, m_start_time);
    text += Tr("Acquisition Mode") + wxString::Format(" : %s\n", mode_name);
    if (m_acquisition_mode > 0)
        AppendSweeps(text, m_num_sweeps, m_sweep_delay);
    text += Tr("Sampling Speed") + wxString::Format(" : %f\n", m_speed);
    AppendStartStopLines(text, *this);
    text += wxString::Format("Total Recorded Time: %g sec\n", ReportedRecordingTime(*this, total_time));

    for (size_t j = 0; j < m_ain_calibration.size(); ++j)
        AppendErgChannelLine(text, j, m_ain_calibration[j]);
    for (const CDacChannelSettings& output : m_dac_settings) {
        // Outputs with another protocol have no line, so the number of lines can be smaller than
        // the number of outputs.
        if (output.m_protocol != CDacChannelSettings::PROTOCOL_PULSE)
            continue;
        // The whole format is translated, so a translation has to keep the same conversions in the
        // same order: three %g for the doubles, then one %d for the pulse count.
        text += wxString::Format(
            Tr("Stimulator Protocol: Pulse : Delay = %g\t Amplitude = %g \tPulse Width = %g \tNum of Pulses =%d\n"),
            static_cast<double>(output.m_delay), static_cast<double>(output.m_amplitude),
            static_cast<double>(output.m_on_time), output.m_num_pulses);
    }
}
