// The family of the analog-front-end recorders: Nesbra, Tamrel and EEG.
#pragma once

#include "AfeRequests.h"
#include "IChainSync.h"
#include "ISelfTest.h"
#include "CAfeModeTable.h"
#include "CWiredDevice.h"

#include <cstdint>

// The three recorders are USB units built around biopotential converters. Each is
// identified over USB, configured by the 64-byte image of its front-end registers on the
// bulk OUT pipe before every start, and streams one little-endian 32-bit sample per enabled
// input and converter frame. They differ only in what their Profile holds: the model, the
// identification text's place, the channel tables and image defaults, and the three ways of
// the EEG unit (a fixed data rate and the lead-off set-up from input 1, a start in two
// requests, a synchronisation line). An emulated unit (negative index) holds only its
// tables and never touches USB.
//
// Threads as CWiredDevice: construction, PreStartSetup and SetInputMode on the GUI thread;
// ReadData, Pause, Restart and the worker's Stop on the recording worker.
class CzvoAfeDevice : public CWiredDevice, public IChainSync, public ISelfTest
{
public:
    // The mode type of the Tamrel accessory mode, whose inputs get DC lead-off detection.
    static constexpr int ACCESSORY_MODE_TYPE = 106;

    // What a model is made of.
    struct Profile
    {
        int model;
        const char* trace_name;
        const char* display_name;
        // The identification text: characters at reply bytes first, first + 2, ...
        size_t text_first;
        size_t text_characters;
        const AfeChannelTable& channels;
        // Image bytes 1 to 12 and 20 to 33 of the defaults (every other byte 0).
        uint8_t defaults_1_12[12];
        uint8_t defaults_20_33[14];
        int sync_family;
        float max_speed;
        float single_device_rate;
        float chain_rate;
        // Pause after the transport's stream ends in Stop.
        int stop_settle_ms;
        // The EEG unit: signed samples, a fixed data-rate byte, the lead-off set-up from
        // input 1 instead of per-input bytes, the start in two requests, the line of
        // SyncStatus.
        bool eeg;
        // The Tamrel unit and the K7V line: DC lead-off detection on the inputs whose mode
        // has lead_off_mode_type; byte 4 of the defaults when none has.
        bool accessory_lead_off;
        // The K7V line: the synchronisation line of SyncStatus as the EEG unit's, 16-bit
        // samples, lead-off on the resistance modes, the bias derivation from the inputs
        // whose mode has options code BIAS_OPTIONS (bytes 13 and 14, bias_default until the
        // first start).
        bool sync_line = false;
        int sample_bytes = 4;
        int lead_off_mode_type = ACCESSORY_MODE_TYPE;
        bool bias_from_options = false;
        uint8_t bias_default = 0;
    };

    // The profile of a four-input unit (Nesbra, Tamrel): what differs between them is the
    // name, the tables, the central-terminal bytes (image bytes 24 and 25) and the accessory's
    // lead-off detection.
    static Profile FourInputProfile(int model, const char* trace_name, const char* display_name,
                                    const AfeChannelTable& channels, uint8_t terminal_a, uint8_t terminal_b,
                                    bool accessory_lead_off);

    // The options code of a mode whose input joins the bias derivation (K7V line).
    static constexpr unsigned BIAS_OPTIONS = 2;

    // Names the device, sets its fixed settings and image defaults, sizes the input list and
    // fills every input's mode table (labels and electrode positions on the EEG unit); every
    // input ends on its first mode. The model is not read. Returns 0.
    int CommonInitialization(int model) override;
    // Closes and reopens the unit: 7 ("None", model -1) when it reports another model; the
    // tables, the halt, the identification (13 after Stop when refused), the serial text and
    // firmware level, all eight inputs enabled, the request after identification; closed
    // again, 0.
    int InitializeDevice() override;
    // The image from the current modes (data rate, per-input bytes, lead-off), written,
    // then the start, the dropped first block and the chain role: 0; the check's code (7)
    // before anything is sent; 9 when the rate cannot be sampled or the image write fails
    // (nothing is started then).
    int PreStartSetup(CProgressSink* progress) override;
    // The image written after the EEG unit's lead-off set-up from input 1 (lead-off on
    // every input and input 1's mode on all when its code word is not 0, off otherwise): 0; 9
    // when the write fails.
    int SetInputMode();

    // Ends the stream, waits, halts the unit: 0, the raw buffer freed; 9 when an open unit
    // refuses the halt (the buffer is kept).
    int Stop() override;
    // The start requests of the last PreStartSetup again, then the transport's stream; 0.
    int Restart(unsigned outputs) override;
    // The EEG unit's synchronisation line (request 5): true when it reports the line active.
    // The other units send nothing and answer false.
    bool SyncStatus(bool drive, bool enable, bool query) override;
    // The units have no outputs: 0, nothing sent.
    int SetDOutput(unsigned output) override;
    int ChangeOutputSetting(const CSequenceMessage& message) override;
    // The factory self-test (CAfeSelfTest); always 0.
    int TestDevice() override;

    const Profile& GetProfile() const { return *m_profile; }

    // The register image and its spare byte.
    uint8_t m_register_image[afe::IMAGE_HELD_BYTES] = {};
    // The start requests: the clock divider, the channel word (the mask bits 16-31 on the
    // EEG unit) and the EEG unit's mask bits 0-15.
    uint16_t m_start_value = 1;
    uint16_t m_start_mask_word = 10;
    uint16_t m_start_mask_low = 0;

protected:
    CzvoAfeDevice(int device_index, const Profile& profile);

    // A driver of several models chooses the model's profile before the tables are built;
    // the frame format stays the one of the constructor's profile.
    void SelectProfile(const Profile& profile) { m_profile = &profile; }
    // The models the connected unit may report; the profile's own by default.
    virtual bool IsOwnModel(int model) const { return model == m_profile->model; }

private:
    friend class CAfeSelfTest;

    void SetImageDefaults();
    void BuildInputs();
    // The code words of the inputs into their image bytes.
    void WriteInputBytes();
    // Lead-off detection on the inputs in the lead-off mode type, off when none is.
    void WriteAccessoryLeadOff();
    // The bias derivation from the inputs whose mode asks for it (K7V line).
    void WriteBiasInputs();
    // The image on the bulk OUT pipe: true when the unit took it.
    bool WriteImage();
    // The start requests of the last preparation.
    void SendStart();
    // The dropped block and the chain role that end a preparation.
    void FinishPreparation();
    int PrepareEcgUnit(int rate);
    int PrepareEegUnit(int rate);

    const Profile* m_profile; // a static of the model's class
};
