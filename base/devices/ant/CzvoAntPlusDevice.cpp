/*
 * Carries what the ANT+ sensors have in common. Initialisation builds the analog channels from the
 * profile and registers the device for its ANT channel; Connect then joins the shared stick and
 * opens that channel. From there the library calls OnChannelEvent, which has the derived class
 * decode the page, and ReadData fetches the newest values for the acquisition. Retire undoes
 * registration and connection and has to run before a derived class is destroyed.
 */
#include "CzvoAntPlusDevice.h"

#include "CAntSetupHook.h"
#include "CAntStickSession.h"
#include "CHeldValueFrames.h"
#include "CTraceLog.h"
#include "ZvoErrorCodes.h"

#include <wx/intl.h>
#include <wx/log.h>

#include <algorithm>
#include <array>
#include <exception>
#include <mutex>
#include <vector>

namespace {

// The devices registered for each channel, in the order they registered: the last one's
// function is the channel's. A device that goes gives the channel back to the one before it.
struct Owners
{
    std::mutex lock;
    std::array<std::vector<CzvoAntPlusDevice*>, ANT_MAX_CHANNELS> devices;
};

Owners& TheOwners()
{
    static Owners owners;
    return owners;
}

void AssignTo(uint8_t channel, CzvoAntPlusDevice* device)
{
    if (!device) {
        ANT_AssignChannelEventFunction(channel, AntCallback(), nullptr);
        return;
    }
    // The function holds a bare pointer and the library is given the device's own message buffer,
    // so a device must unregister before it is destroyed.
    ANT_AssignChannelEventFunction(
        channel, [device](uint8_t on, uint8_t event) { return device->OnChannelEvent(on, event); },
        device->m_message_received);
}

} // namespace

CzvoAntPlusDevice::CzvoAntPlusDevice(const Profile& profile) : CDevice(profile.device_index), m_profile(profile) {}

CzvoAntPlusDevice::CzvoAntPlusDevice(const Profile& profile, int device_index)
    : CDevice(device_index), m_profile(profile)
{
}

// Registration and stick membership are not copied: each belongs to one object, and a copy that
// left the session would take away the original's place.
CzvoAntPlusDevice::CzvoAntPlusDevice(const CzvoAntPlusDevice& other) : CDevice(other), m_profile(other.m_profile) {}

CzvoAntPlusDevice& CzvoAntPlusDevice::operator=(const CzvoAntPlusDevice& other)
{
    if (this != &other)
        CDevice::operator=(other);
    return *this;
}

CzvoAntPlusDevice::~CzvoAntPlusDevice()
{
    Retire();
}

// Runs twice for a derived class that calls it in its destructor, as the base destructor calls it
// again. The flags are cleared on the first run, so the second neither unregisters nor leaves the
// session again.
void CzvoAntPlusDevice::Retire()
{
    Unregister();
    m_listening = false;
    if (m_in_session.exchange(false)) {
        ANT_CloseChannel(m_profile.channel);
        CAntStickSession::Leave();
    }
}

void CzvoAntPlusDevice::Trace(const char* operation) const
{
    CTraceLog::Append(wxString::Format(wxT("%s::%s() entered\n"), m_profile.class_name, operation));
}

void CzvoAntPlusDevice::Register()
{
    Owners& owners = TheOwners();
    std::lock_guard<std::mutex> guard(owners.lock);
    owners.devices[m_profile.channel].push_back(this);
    // Done under the owners' lock, so the list and the function set in the library cannot disagree
    // when devices come and go on different threads.
    AssignTo(m_profile.channel, this);
    m_registered = true;
}

void CzvoAntPlusDevice::Unregister()
{
    if (!m_registered)
        return;
    m_registered = false;
    Owners& owners = TheOwners();
    std::lock_guard<std::mutex> guard(owners.lock);
    std::vector<CzvoAntPlusDevice*>& devices = owners.devices[m_profile.channel];
    // Found out before the removal. With A and then B registered on a channel, B leaving hands it
    // back to A, while A leaving first changes nothing for B.
    const bool current = !devices.empty() && devices.back() == this;
    devices.erase(std::remove(devices.begin(), devices.end(), this), devices.end());
    if (current)
        AssignTo(m_profile.channel, devices.empty() ? nullptr : devices.back());
}

int CzvoAntPlusDevice::CommonInitialization()
{
    ClearNewestValues();
    // Initialising again also drops a port chosen in the set-up.
    m_ant_port = 0;
    m_din_channels.clear();
    m_used_din_channels.clear();
    m_num_din_lines = 0;
    m_num_dout_lines = 0;
    m_bytes_per_sample = 2;
    SetDeviceName(wxString::FromUTF8(m_profile.device_name));
    m_used_analog_channels.clear();
    m_analog_channels.clear();
    // One analog channel for each input of the profile, in the same order, so the index passed to
    // NewestValue is the profile's input index.
    m_analog_channels.resize(static_cast<size_t>(m_profile.num_inputs));
    for (int i = 0; i < m_profile.num_inputs; ++i) {
        const Input& input = m_profile.inputs[static_cast<size_t>(i)];
        CAnalogInChannel& channel = m_analog_channels[static_cast<size_t>(i)];
        channel.SetNumChModes(1, 0);
        const Channel_Mode mode = {5.0f, -5.0f, input.unit_value, 1.0f, 0.0f, 0.0f, 1, wxString(), wxString(), 0};
        channel.PushChannelModeSetting(mode, wxGetTranslation(wxString::FromUTF8(input.unit)),
                                       wxString::FromUTF8(input.mode_name), -1, -1, 0, 0);
        channel.SetLabel(wxString::FromUTF8(input.title));
    }
    m_dac_channels.clear();
    m_used_dac_channels.clear();
    m_max_speed = 100000.0f;
    m_single_device_rate = 10000.0f;
    m_chain_rate = 0.1f;
    m_speed_shared = false;
    if (m_profile.sets_index)
        m_device_index = m_profile.device_index;
    // Initialisation can run more than once, and a second entry in the owners' list would hand the
    // channel from the device to itself.
    if (!m_registered)
        Register();
    return 0;
}

int CzvoAntPlusDevice::InitializeDevice()
{
    Trace("InitializeDevice");
    CommonInitialization();
    // No stick is looked for at this point; that is left to Connect.
    return CODE_NO_DEVICE;
}

int CzvoAntPlusDevice::SetInputMode()
{
    return 0;
}

int CzvoAntPlusDevice::ChangeOutputSetting(const CSequenceMessage&)
{
    return 0;
}

int CzvoAntPlusDevice::SetDOutput(unsigned)
{
    return 0;
}

int CzvoAntPlusDevice::StartDacs(unsigned, bool, bool)
{
    return 0;
}

int CzvoAntPlusDevice::StopDacs(unsigned)
{
    return 0;
}

int CzvoAntPlusDevice::Pause()
{
    return 0;
}

int CzvoAntPlusDevice::TestDevice()
{
    return 0;
}

int CzvoAntPlusDevice::StartAcquisition(int)
{
    Trace("StartAcquisition");
    return 0;
}

// ---- Connection.

bool CzvoAntPlusDevice::ConnectToAntDevice()
{
    // Depending on the profile, a standard exception either reaches the caller or counts as a
    // failed connection.
    if (!m_profile.catches_exceptions)
        return Connect();
    try {
        return Connect();
    } catch (const std::exception&) {
        return false;
    }
}

bool CzvoAntPlusDevice::Connect()
{
    // The stored port itself changes, so a later set-up dialog starts from 0 and not from -1.
    if (m_ant_port < 0)
        m_ant_port = 0;
    ClearNewestValues();
    // Broadcasts that still arrive during the set-up are dropped.
    m_listening = false;
    // Only the device's own channel: the stick may serve other devices.
    ANT_CloseChannel(m_profile.channel);
    // A reconnecting device keeps its place in the session; joining twice would leave the stick
    // open after its single Leave.
    if (!m_in_session) {
        if (!CAntStickSession::Join(m_ant_port))
            return false;
        m_in_session = true;
    }
    const uint8_t channel = m_profile.channel;
    // The channel has to be assigned before its ID, search timeout and frequency can be set, and
    // opening comes last.
    ANT_AssignChannel(channel, 0, 0);
    ANT_SetChannelId(channel, 0, m_profile.device_type, 0);
    ANT_SetChannelSearchTimeout(channel, SEARCH_TIMEOUT);
    ANT_SetChannelRFFreq(channel, RF_FREQUENCY);
    // Set before the channel opens, so the very first broadcast is not lost.
    m_listening = true;
    ANT_OpenChannel(channel);
    return true;
}

bool CzvoAntPlusDevice::DisconnectAntDevice()
{
    m_listening = false;
    ANT_CloseChannel(m_profile.channel);
    // Leaves after the channel is closed, because the last Leave closes the stick. The exchange
    // makes repeated calls leave only once.
    if (m_in_session.exchange(false))
        CAntStickSession::Leave();
    return true;
}

int CzvoAntPlusDevice::PreStartSetup(CProgressSink*)
{
    Trace("PreStartSetup");
    m_dout_value = 0;
    // A failed connection is only logged; the result stays 0, and the inputs keep the values they
    // were cleared to.
    if (!ConnectToAntDevice())
        wxLogMessage("%s", wxGetTranslation(wxString::FromUTF8(m_profile.connect_message)));
    return 0;
}

int CzvoAntPlusDevice::Restart(unsigned)
{
    // Connects from scratch, clearing the newest values; a failure is not reported here.
    ConnectToAntDevice();
    return 0;
}

int CzvoAntPlusDevice::Stop()
{
    Trace("Stop");
    DisconnectAntDevice();
    return 0;
}

int CzvoAntPlusDevice::StopADConly()
{
    Stop();
    return 0;
}

int CzvoAntPlusDevice::SetupExtDevice(bool& enabled)
{
    int port = m_ant_port;
    // A new port matters only when the stick is next joined, not while the device is already in
    // the session.
    if (CAntSetupHook::AskUser(wxGetTranslation(wxString::FromUTF8(m_profile.label)), port, enabled))
        m_ant_port = port;
    return 0;
}

// ---- Values.

bool CzvoAntPlusDevice::OnChannelEvent(uint8_t, uint8_t event)
{
    if (event != ANT_EVENT_RX_BROADCAST)
        return false;
    // A late broadcast counts as handled but is not decoded, so it cannot overwrite the values
    // after a stop.
    if (!m_listening)
        return true;
    // The result is not needed: a page the device does not use leaves the last values in place.
    Decode(m_message_received);
    return true;
}

int CzvoAntPlusDevice::ReadData(float* values, int capacity, int& frames, long&, std::atomic<int>&, wxString&)
{
    // Values are fetched at the time of reading and not from a queue, so of several pages received
    // between two reads only the latest values are seen.
    CHeldValueFrames::Write(m_analog_channels, m_used_analog_channels, m_oversampling, values, capacity, frames,
                            [this](int input) { return NewestValue(input); });
    return 0;
}
