#include "CIMUSettings.h"

#include "CRecordLine.h"
#include "wxCLocaleTextInputStream.h"
#include "wxCLocaleTextOutputStream.h"

namespace {

// The orientation display divides by the maximum acceleration and the set-up dialog keeps
// it in this range; a record from outside is held to the same.
constexpr int32_t MIN_ACCELERATION = 1;
constexpr int32_t MAX_ACCELERATION = 100;

} // namespace

long IMU_Setup::WriteFile(wxCLocaleTextOutputStream& out) const
{
    const wxString gs(CRecordLine::GROUP_SEPARATOR);
    out << wxT("IMU_Settings_VECTOR:");
    for (int32_t index : m_channel_index)
        out << gs << static_cast<int>(index);
    out << gs << wxT("\n");
    return 0;
}

long IMU_Setup::ReadString(const wxString& line)
{
    std::fill(m_channel_index, m_channel_index + NUM_CHANNELS, -1);
    const std::vector<wxString> fields = CRecordLine::SplitFields(line, CRecordLine::GROUP_SEPARATOR);
    for (int slot = 0; slot < NUM_CHANNELS; ++slot)
        m_channel_index[slot] = CRecordLine::FieldInt(fields, static_cast<size_t>(slot) + 1, -1);
    return 0;
}

long CIMUSettings::WriteFile(wxOutputStream& stream) const
{
    wxCLocaleTextOutputStream text(stream, wxEOL_NATIVE, wxConvUTF8);
    const wxString gs(CRecordLine::GROUP_SEPARATOR);
    text << wxT("BEGIN_IMU_Settings:") << gs << static_cast<int>(m_max_acceleration) << gs << wxT("\n");
    for (const IMU_Setup& imu : m_imu_vector)
        imu.WriteFile(text);
    text << wxT("END_IMU_Settings:\n");
    return 0;
}

long CIMUSettings::LoadFile(wxInputStream& stream)
{
    m_imu_vector.clear();
    wxCLocaleTextInputStream text(stream, wxT(" \t"), wxConvUTF8);
    while (stream.IsOk()) {
        const wxString line = text.ReadLine();
        // An older "Views.txt" has no record here: its piece ends at "END_FILE", which the
        // piece reader still needs to see.
        if (line.Contains(wxT("END_IMU_Settings")) || line.Contains(wxT("END_FILE")))
            break;
        if (line.Contains(wxT("BEGIN_IMU_Settings"))) {
            const std::vector<wxString> fields = CRecordLine::SplitFields(line, CRecordLine::GROUP_SEPARATOR);
            m_max_acceleration =
                std::clamp(CRecordLine::FieldInt(fields, 1, m_max_acceleration), MIN_ACCELERATION, MAX_ACCELERATION);
        }
        if (line.Contains(wxT("IMU_Settings_VECTOR"))) {
            IMU_Setup imu;
            imu.ReadString(line);
            m_imu_vector.push_back(imu);
        }
    }
    return 0;
}
