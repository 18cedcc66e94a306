// What the three ANT+ sensor devices share.
#pragma once

#include "CDevice.h"
#include "ZvoAntSdk.h"

#include <array>
#include <atomic>
#include <cstdint>

// One ANT+ sensor as extra channels of a recording: a receive channel of the shared stick
// (CAntStickSession) that pairs with the first sensor of its device type, the newest decoded
// values kept in the device and clocked into its channels for every sample the main unit
// delivers (sample and hold). The members of the family differ only in their profile (names,
// indices, channel, device type, channels, messages) and their decoding.
//
// The device registers its own channel with itself as the target when it is built (not when
// it is copied); of several devices built for one channel the last one built receives, and
// when it is destroyed the channel goes back to the one before it. The device opens and
// closes only its own channel and leaves the stick to the session.
//
// Threads: the GUI thread builds and destroys the device and runs its set-up; PreStartSetup,
// Pause, Restart and Stop come from the GUI or the recording thread; ReadData from the
// recording thread; the decoding from the ANT layer's message thread. The newest values are
// atomic words, read afresh at every clocking; no lock.
class CzvoAntPlusDevice : public CDevice
{
public:
    struct Input
    {
        const char* title;
        const char* mode_name;
        const char* unit;
        float unit_value; // the value in units of raw 1
    };
    struct Profile
    {
        const char* class_name;
        const char* device_name;
        int device_index;
        uint8_t channel;
        uint8_t device_type;
        const char* label;           // in the set-up dialog
        const char* connect_message; // when no stick opens
        bool catches_exceptions;     // raised while connecting
        bool sets_index;             // CommonInitialization sets device_index again
        int num_inputs;
        std::array<Input, 2> inputs;
    };

    static constexpr unsigned BAUD_RATE = ANT_BAUD_RATE;
    static constexpr uint8_t SEARCH_TIMEOUT = 232; // 2.5 s steps: 580 s
    static constexpr uint8_t RF_FREQUENCY = 57;    // 2457 MHz

    ~CzvoAntPlusDevice() override;

    // A sensor has no outputs and no self-test (no capability for them); these answer callers
    // that name them on the sensor.
    int ChangeOutputSetting(const CSequenceMessage& message); // 0
    int SetDOutput(unsigned value);                           // 0
    // Closes the device's channel and leaves the stick. 0.
    int Stop() override;
    int StopADConly() override;                                         // Stop
    int StartDacs(unsigned outputs, bool first_flag, bool second_flag); // 0
    int StopDacs(unsigned outputs);                                     // 0
    // The connection again (values -1 until the sensor is heard). 0.
    int Restart(unsigned outputs) override;
    int Pause() override; // 0: the channel stays open
    // Connects; when no stick opens, the family's message goes to the log. 0 in every case.
    int PreStartSetup(CProgressSink* progress) override;
    // frames frames of the newest values, as many as the main unit delivered this pass
    // (frames is not changed), at most as many as capacity holds. 0.
    int ReadData(float* values, int capacity, int& frames, long& trigger_position, std::atomic<int>& keep_waiting,
                 wxString& trigger_text) override;
    int TestDevice();                             // 0
    int StartAcquisition(int start_arg) override; // trace; 0
    int InitializeDevice() override;              // trace, CommonInitialization; 7

    // Name, channels, rates; the newest values -1; registers the channel (not for a copy).
    int CommonInitialization();
    // The stick (joined when the device is not in the session yet) and the device's channel
    // opened as a receive channel for its sensor type; true when a stick was open. A family
    // that catches exceptions gives false for one raised meanwhile; the others let it pass.
    bool ConnectToAntDevice();
    // Closes the device's channel and leaves the stick; true.
    bool DisconnectAntDevice();
    // The set-up dialog through CAntSetupHook: on OK the port and the flag; 0.
    int SetupExtDevice(bool& enabled);
    int SetInputMode(); // 0

    // The registered function: event 154 decodes the buffer (when the channel is open for
    // the device); other events change nothing and give false.
    bool OnChannelEvent(uint8_t channel, uint8_t event);
    // The device's decoding of a buffer (byte 0 the channel, bytes 1 to 8 the data page),
    // stored in this device; false for a page the device does not decode.
    virtual bool Decode(const uint8_t* buffer) = 0;
    // The newest value of input 0 or 1 as clocked into its channel.
    virtual float NewestValue(int input) const = 0;

    const Profile& GetProfile() const { return m_profile; }
    // True while the device is one of the stick's users.
    bool InSession() const { return m_in_session.load(); }

    int32_t m_ant_port = 0;
    // Filled by the layer before it calls OnChannelEvent, on the message thread.
    uint8_t m_message_received[ANT_MESSAGE_BUFFER_BYTES] = {};

protected:
    // The device base at the profile's index; CommonInitialization is the derived
    // constructor's, once the decoding exists.
    explicit CzvoAntPlusDevice(const Profile& profile);
    CzvoAntPlusDevice(const Profile& profile, int device_index);
    // The device base only; no registration.
    CzvoAntPlusDevice(const CzvoAntPlusDevice& other);
    CzvoAntPlusDevice& operator=(const CzvoAntPlusDevice& other);

    // Sets the newest values to -1 as a connection does (the cadence keeps its value).
    virtual void ClearNewestValues() = 0;
    // Takes the registration back (waiting for a call of it in progress) and leaves the
    // stick. The derived destructor calls it first, while its decoding still exists.
    void Retire();

private:
    void Trace(const char* operation) const;
    bool Connect();
    void Register();
    void Unregister();

    const Profile& m_profile;
    std::atomic<bool> m_in_session{false};
    std::atomic<bool> m_listening{false};
    bool m_registered = false;
};
