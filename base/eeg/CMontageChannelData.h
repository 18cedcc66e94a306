// One channel of an EEG montage.
#pragma once

#include <wx/stream.h>
#include <wx/string.h>

#include <cstdint>
#include <vector>

class CDisplayChannel;
class CMontagePowerWork;

// The band powers of one analysed segment of a montage channel.
struct CEEGPower
{
    float m_alpha = 0;
    float m_beta = 0;
    float m_theta = 0;
    float m_delta = 0;
};

// The difference between an active and a reference electrode, named by their labels
// ("FP1", "Cz", "Ref", "Gnd"), with the display channels the labels were linked to.
// Copies carry every field, the links included, so a copy points at the same display
// channels.
class CMontageChannelData
{
public:
    CMontageChannelData() = default;
    CMontageChannelData(const wxString& active, const wxString& reference)
        : m_active_label(active), m_reference_label(reference)
    {
    }
    CMontageChannelData(const CMontageChannelData&) = default;
    CMontageChannelData& operator=(const CMontageChannelData&) = default;
    virtual ~CMontageChannelData() = default;

    // One channel line "active^reference^": clears both links and takes the two labels
    // without surrounding blanks. True only when both fields are there; a line with one
    // field sets the active label alone.
    bool ParseLine(wxString& line);
    // Appends the channel's line. Always true.
    bool WriteFile(wxOutputStream& out) const;
    wxString GetReferenceChannelLabel() const { return m_reference_label; }
    // True when the trace can be formed: the active electrode is linked and the reference
    // is linked too or is ground. An electrode that was not recorded gives no trace, no
    // powers and no values, rather than a trace as if that electrode read 0.
    bool HasTrace() const;
    // Links both electrodes to display channels of the list (the links point into it): by
    // the input labels that occur in the electrode labels, "Ref" by the montage list's
    // reference channel, a mapped index (else the input labelled Cz; -1 none), "Gnd" to
    // none, and by exact titles when neither electrode was found by label. A link that
    // brings an electrode position copies it.
    void UpdateEEGMontageChannels(const std::vector<CDisplayChannel>* channels, int32_t reference_ch_index = -1);
    // Replaces the power list with one record per whole second of the displayed points
    // (active minus reference, or the active electrode alone): the powers of the four EEG
    // bands, all zero for a second that meets an artifact of either electrode. Without an
    // active link the list stays as it was; with a reference that was not recorded, or
    // below one point per second, it is emptied.
    // Always 0.
    int CalculatePower();
    // The same with the window and work arrays of a run over several channels.
    int CalculatePower(CMontagePowerWork& work);

    // Display channels of the electrodes; not owned, null when not linked.
    CDisplayChannel* m_active_channel = nullptr;
    CDisplayChannel* m_reference_channel = nullptr;
    // Electrode positions on the head, x, y, z.
    float m_active_position[3] = {0, 0, 0};
    float m_reference_position[3] = {0, 0, 0};
    wxString m_active_label;
    wxString m_reference_label;
    // One entry per analysed segment, in time order.
    std::vector<CEEGPower> m_power;

private:
    void Link(const CDisplayChannel& channel, bool active);
};
