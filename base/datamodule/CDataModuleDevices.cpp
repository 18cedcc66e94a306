// The device operations of the windows and the document, forwarded to the acquisition
// module, and the rebuild of everything that follows the acquisition settings.
#include "CDataModule.h"
#include "ZvoErrorCodes.h"

#include "CDataModuleThread.h"
#include "CDisplayChannel.h"
#include "CPlurimondConstants.h"
#include "CTraceLog.h"
#include "ZvoDataModuleEvents.h"

#include <wx/intl.h>
#include <wx/log.h>

namespace {

constexpr int LAST_EXT_DEVICE = 15;

enum DisplayKind
{
    KIND_ANALOG = 0,
    KIND_STIMULATOR = 1,
    KIND_DIGITAL = 2,
    KIND_COMPUTED = 3,
};

// An enum can carry a number outside its named values, so the range is checked before it is used
// as a bit position.
bool ValidExtDevice(EXT_DEV_INDEX index)
{
    return static_cast<int>(index) >= 0 && static_cast<int>(index) <= LAST_EXT_DEVICE;
}

} // namespace

// The devices, the settings and the display channels stay as they are while a worker
// exists: it reads them.
bool CDataModule::RefuseWhileWorker(int& code)
{
    // The code is written just when the call is refused; otherwise the caller's variable keeps its
    // old value. Both the thread and the live state are tested, so either one is enough to refuse.
    if (!m_thread && !IsLive())
        return false;
    code = ERROR_RECORDING_NOT_STOPPED;
    return true;
}

// Asking for the text also appends it to the trace log, so repeated calls leave repeated entries.
wxString CDataModule::GetLastError()
{
    const wxString text = CPlurimondConstants::GetError(m_last_error);
    CTraceLog::Append(text);
    return text;
}

// Returns a "name:serial" entry for each device found. On refusal or a failed search the list
// holds one error text and the count is 0, so callers should go by the count and not by the list's
// size. With no device, both are empty.
wxArrayString CDataModule::FindDevices(int& count, bool notify)
{
    wxArrayString list;
    wxString text = _("None");
    count = 0;
    if (RefuseWhileWorker(m_last_error)) {
        list.Add(GetLastError());
        return list;
    }
    // The name of the hardware used last decides the probe flag that is handed to the search.
    const bool probe_flag = m_display_settings.m_last_used_hardware.Contains(wxT("ZV-QM-47"));
    m_last_error = m_acquisition_module.FindDevices(probe_flag, m_ext_devices_available, true);
    if (m_last_error != 0) {
        list.Add(GetLastError());
    } else {
        count = m_acquisition_module.GetDevicesCount();
        if (count > 0) {
            for (int h = 0; h < count; ++h) {
                wxString name;
                wxString serial;
                int model = 0;
                // Overwritten on each pass, so after the loop m_last_error reflects the last
                // device's query and not the search.
                m_last_error =
                    m_acquisition_module.GetDeviceNameAndSerialNumber(static_cast<unsigned>(h), name, serial, model);
                text = name + wxT(":") + serial;
                // A device without a serial is still listed, as its name and a colon, and the user
                // is asked to restart it.
                if (serial.empty())
                    wxLogMessage("%s",
                                 wxString(wxT("Please Restart ")) + name + wxT(", and click Tools Find Hardware."));
                list.Add(text);
            }
            // Reading the settings and rebuilding go together: the display channels and links
            // would otherwise still describe the old devices.
            m_acquisition_module.GetDeviceAcquisitionSettings(m_acquisition_settings);
            OnAcquisitionSettingsChanged(notify);
        }
    }
    CTraceLog::Append(wxString::Format("CDataModule::FindDevices: %d devices, ", count) + text + wxT("\n"));
    return list;
}

int CDataModule::CreateDummyDevice(std::vector<int>& models, wxString& text, bool notify)
{
    int result = 0;
    if (RefuseWhileWorker(result))
        return result;
    result = m_acquisition_module.CreateDummyDevice(models, text);
    if (result != 0)
        return result;
    result = m_acquisition_module.GetDeviceAcquisitionSettings(m_acquisition_settings);
    // A text left by the creation call suppresses the rebuild, though the settings have been read
    // and the status is still shown.
    if (text.empty())
        OnAcquisitionSettingsChanged(notify);
    ShowStatus(_("Created Dummy Hardware:") + m_acquisition_module.GetDeviceName());
    return result;
}

// The silent form used by Reset. It rebuilds just when the read succeeds and passes the read's
// code back, whereas UpdateDeviceAcquisitionSettings rebuilds regardless of it.
int CDataModule::TakeDeviceAcquisitionSettings()
{
    const int code = m_acquisition_module.GetDeviceAcquisitionSettings(m_acquisition_settings);
    if (code == 0)
        OnAcquisitionSettingsChanged(false);
    return code;
}

int CDataModule::SetCurrentDevices(const wxArrayString& serials)
{
    int result = 0;
    if (RefuseWhileWorker(result))
        return result;
    result = m_acquisition_module.SetCurrentDevices(serials);
    // Read back even when the selection failed, so the settings follow whatever the acquisition
    // module now holds. The caller still gets the selection's code.
    m_acquisition_module.GetDeviceAcquisitionSettings(m_acquisition_settings);
    OnAcquisitionSettingsChanged(false);
    return result;
}

int CDataModule::UpdateDeviceAcquisitionSettings(bool notify)
{
    int refused = 0;
    if (RefuseWhileWorker(refused))
        return refused;
    m_acquisition_module.GetDeviceAcquisitionSettings(m_acquisition_settings);
    OnAcquisitionSettingsChanged(notify);
    return 0;
}

int CDataModule::GetCurrentHardwareInfo(wxString& name, wxString& serial, wxString& firmware)
{
    const int result = m_acquisition_module.GetCurrentHardwareInfo(name, serial, firmware);
    m_acquisition_settings.SetCurrentHardwareInfo(name, serial, firmware);
    // An empty name or one containing "None" is not stored, so the last real device stays
    // remembered for the probe choice in FindDevices.
    if (!name.empty() && !name.Contains(wxT("None")))
        m_display_settings.SetLastUsedHardware(name);
    return result;
}

// ---- External devices -----------------------------------------------------------------------------

void CDataModule::SetupExtDevice(EXT_DEV_INDEX index)
{
    int refused = 0;
    if (!ValidExtDevice(index) || RefuseWhileWorker(refused))
        return;
    // The flag goes in with the device's present state, and its value after the call is what gets
    // stored, so the setup can switch the device on or off.
    bool enabled = m_ext_devices_available.test(static_cast<size_t>(index));
    m_acquisition_module.SetupExtDevice(index, enabled);
    m_ext_devices_available.set(static_cast<size_t>(index), enabled);
    // The availability set is passed on before the settings are read back, so that what is read
    // reflects the new set; the rebuild then works from those settings.
    m_acquisition_module.UpdateExtDevices(m_ext_devices_available);
    m_acquisition_module.GetDeviceAcquisitionSettings(m_acquisition_settings);
    OnAcquisitionSettingsChanged(true);
}

bool CDataModule::IsExtDevEnabled(EXT_DEV_INDEX index) const
{
    return ValidExtDevice(index) && m_ext_devices_available.test(static_cast<size_t>(index));
}

// Returns the state after the call: the flipped one, the unchanged one when a worker refuses the
// change, or false for an index out of range.
bool CDataModule::ToggleExtDevEnabled(EXT_DEV_INDEX index)
{
    int refused = 0;
    if (!ValidExtDevice(index))
        return false;
    if (RefuseWhileWorker(refused))
        return IsExtDevEnabled(index);
    m_ext_devices_available.flip(static_cast<size_t>(index));
    m_acquisition_module.UpdateExtDevices(m_ext_devices_available);
    m_acquisition_module.GetDeviceAcquisitionSettings(m_acquisition_settings);
    OnAcquisitionSettingsChanged(true);
    return m_ext_devices_available.test(static_cast<size_t>(index));
}

// ---- Factory test and stimulator requests ---------------------------------------------------------

int CDataModule::TestDevice()
{
    int refused = 0;
    if (RefuseWhileWorker(refused))
        return refused;
    m_acquisition_settings.m_acquisition_mode += DEVICE_TEST_MODE;
    // Marks that the mode above was raised by an addition, so that it can be restored later. The
    // refusal of a running worker also keeps the addition from being applied twice during a test.
    m_device_test_mode_raised = true;
    if (!RunWorker(RECORD_DEVICE_TEST | 0x40)) {
        // The worker did not start, so the mode and the record state are put back here before the
        // error is returned.
        RestoreDeviceTestMode();
        m_record.store(0, std::memory_order_release);
        return CODE_MEMORY;
    }
    return 0;
}

// Takes over the caller's updates by one of two routes: queued for the worker during a recording,
// applied at once otherwise. The caller's list is empty afterwards on both.
void CDataModule::ChangeStimSettings(CMacroStimUpdateData& updates)
{
    if (updates.m_values.empty())
        return;
    if (m_thread || IsLive()) {
        std::lock_guard<std::mutex> lock(m_request_mutex);
        // Appended, not replaced, so updates still waiting from an earlier call are kept in order.
        m_stim_updates.m_values.insert(m_stim_updates.m_values.end(), updates.m_values.begin(), updates.m_values.end());
        // The load and the store are two separate steps that the mutex holds together, so other
        // code that changes these flags must hold it too or a request could be lost.
        m_requests_pending.store(m_requests_pending.load(std::memory_order_relaxed) | PENDING_STIM,
                                 std::memory_order_release);
    } else {
        m_acquisition_module.ChangeStimSettings(updates);
        // Reads the resulting values back, so the settings kept here match what the acquisition
        // module applied.
        m_acquisition_module.GetDacSettingsVector(m_acquisition_settings.m_dac_settings);
    }
    updates.m_values.clear();
}

int CDataModule::StopDacs(unsigned int mask)
{
    // Requests add up until they are taken: mask 1 followed by mask 4 leaves 5. Without a live
    // recording nothing is stored, and the return is 0 as well.
    if (IsLive())
        m_dac_stop_mask.fetch_or(mask, std::memory_order_release);
    return 0;
}

void CDataModule::SetInputMode(int channel, int mode)
{
    int refused = 0;
    if (RefuseWhileWorker(refused))
        return;
    m_acquisition_settings.SetInputMode(channel, mode);
    OnAcquisitionSettingsChanged(true);
}

// ---- The rebuild after a change of the settings ----------------------------------------------------

void CDataModule::BuildDisplayChannels()
{
    // Rebuilds the list from the used channels in a fixed order: analog, stimulator, digital,
    // computed. Clearing it ends the life of the old channel objects, so pointers to them must be
    // linked again afterwards.
    CAcquisitionSettings& s = m_acquisition_settings;
    ++m_display_channel_rebuilds;
    m_display_channels.clear();
    // Reserving the full number up front keeps the channels from being moved while the list grows.
    m_display_channels.reserve(s.m_ain_used.count() + s.m_dac_used.count() + s.m_din_used.count() +
                               s.m_comp_settings.size());
    for (size_t i = 0; i < s.m_ain_used.size(); ++i) {
        // The channel gets its index within its kind. For the later kinds the units are looked up
        // at that index plus the kind's first position in the settings.
        if (s.m_ain_used.test(i))
            m_display_channels.emplace_back(m_display_window, static_cast<int>(i), KIND_ANALOG,
                                            s.GetChannelUnitsSettings(static_cast<int>(i)), nullptr);
    }
    for (size_t i = 0; i < s.m_dac_used.size(); ++i) {
        if (s.m_dac_used.test(i))
            m_display_channels.emplace_back(
                m_display_window, static_cast<int>(i), KIND_STIMULATOR,
                s.GetChannelUnitsSettings(CAcquisitionSettings::FIRST_STIM_INDEX + static_cast<int>(i)), nullptr);
    }
    for (size_t i = 0; i < s.m_din_used.size(); ++i) {
        if (s.m_din_used.test(i))
            m_display_channels.emplace_back(
                m_display_window, static_cast<int>(i), KIND_DIGITAL,
                s.GetChannelUnitsSettings(CAcquisitionSettings::FIRST_DIGITAL_INDEX + static_cast<int>(i)), nullptr);
    }
    const size_t computed = std::min(s.m_comp_settings.size(), CAcquisitionSettings::MAX_COMPUTED);
    for (size_t i = 0; i < computed; ++i) {
        const int mapped = CAcquisitionSettings::FIRST_COMPUTED_INDEX + static_cast<int>(i);
        // The caller has cleared these bits, so a computed channel since removed does not stay
        // marked as displayed.
        s.m_displayed.set(static_cast<size_t>(mapped));
        // The display channel gets this element's address, and the element gets pointers to its
        // sources' units. Resizing m_comp_settings leaves the addresses dangling until the next
        // rebuild.
        CCompChannelSettings& definition = s.m_comp_settings[i];
        for (int k = 0; k < CCompChannelSettings::NUM_SOURCES; ++k)
            definition.m_source_units[k] = s.GetChannelUnitsSettings(definition.m_source_channels[k]);
        CChannelUnitsSettings* units = s.GetChannelUnitsSettings(mapped);
        if (units)
            units->m_hardware_label = wxString::Format(wxT("C%d"), static_cast<int>(i) + 1);
        m_display_channels.emplace_back(m_display_window, static_cast<int>(i), KIND_COMPUTED, units, &definition);
    }
}

// Each calculation's units records follow its input channels: the first input, and for the
// vital-signs bar the second as well.
void CDataModule::RelinkOnlineCalculations()
{
    // An input missing from the list gives a null link instead of a leftover one, so users of the
    // links must allow for null.
    for (CZvoOnlineCalcData& record : m_online_calcs) {
        const std::vector<int32_t>& inputs = record.m_channels;
        record.m_units1 = inputs.empty() ? nullptr : m_acquisition_settings.GetChannelUnitsSettings(inputs[0]);
        if (record.m_type == CZvoOnlineCalcData::TYPE_VITAL_SIGNS)
            record.m_units2 = inputs.size() < 2 ? nullptr : m_acquisition_settings.GetChannelUnitsSettings(inputs[1]);
    }
}

// Brings everything derived from the settings up to date in dependency order: used channels,
// display channels, device values, then the links. It does nothing while a worker exists, so
// callers that change settings check for one first or rely on a later call.
void CDataModule::OnAcquisitionSettingsChanged(bool notify)
{
    // The display channels are bound to the rings of the block being recorded.
    if (m_thread || IsLive())
        return;
    CAcquisitionSettings& s = m_acquisition_settings;
    s.m_displayed.reset();
    // Has to come before the build, which reads the used-channel bits this call updates.
    s.UpdateChannelsUsed(true);
    BuildDisplayChannels();
    // The window gets addresses of the module's own marks and settings, not copies, and is left as
    // it was when no channel is in use.
    if (!m_display_channels.empty()) {
        m_display_window.p_mark_vector = &m_mark_container;
        m_display_window.SetDisplayAndAwinSettings(&m_display_settings, &m_awin_functions);
    }
    m_current_max_speed.store(static_cast<float>(s.m_speed), std::memory_order_release);
    m_changed_flags |= 1;
    // Sends the stimulator settings back to the acquisition module, so a change made here in
    // m_acquisition_settings reaches it too.
    m_acquisition_module.SetDacSettingsVector(s.m_dac_settings);
    RelinkOnlineCalculations();
    // The montages' links point into the display channels just rebuilt.
    UpdateEEGMontageChannels();
    if (notify) {
        // The display is refilled for the same start and length through local copies, and the
        // event is posted after that, so its handlers find the new data in place.
        double start = m_display_start_time.load(std::memory_order_acquire);
        double time = m_last_display_time;
        GetDataToDisplay(start, time);
        PostEvent(wxEVT_ZVO_ON_ACQ_SETTING_CHANGED);
    }
}
