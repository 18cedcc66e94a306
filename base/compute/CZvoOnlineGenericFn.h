// The base of the online evaluators of computed channels.
#pragma once

#include "CCompChannelSettings.h"

#include <vector>

class CAcquisitionSettings;
class CMark;

// While a block is recorded, each computed channel owns one evaluator. For every sample
// instant the recording worker hands it the online frame (the calibrated values of that
// instant, indexed by mapped channel index, computed channels before this one included)
// and takes back the channel's raw value, which the channel then calibrates. Evaluators
// read the channel's definition copy through m_settings at every call. This base
// evaluator's value is always 0: it stands in for every function without an evaluator.
//
// Eval runs on the recording worker only.
class CZvoOnlineGenericFn
{
public:
    explicit CZvoOnlineGenericFn(CCompChannelSettings* settings) : m_settings(settings), m_marks(nullptr) {}
    CZvoOnlineGenericFn(const CZvoOnlineGenericFn&) = delete;
    CZvoOnlineGenericFn& operator=(const CZvoOnlineGenericFn&) = delete;
    virtual ~CZvoOnlineGenericFn();

    // 0 times the frame's first value: 0 for any finite input.
    virtual float Eval(const float* frame) { return 0.0f * frame[0]; }
    // The block's marks, which some evaluators read; not owned.
    virtual void SetMarkPointer(const std::vector<CMark>* marks) { m_marks = marks; }
    // The acquisition settings of the recording, where its start stores the measured
    // barometric pressure; not owned, null outside a recording.
    void SetRecordingSettings(const CAcquisitionSettings* recording) { m_recording = recording; }

protected:
    // The frame's value of the first source ch1 into x; false when the definition names no
    // first source, for the evaluators that then give 0.
    bool ReadFirstSource(const float* frame, float& x) const
    {
        const int channel = m_settings->m_source_channels[0];
        if (channel < 0)
            return false;
        x = frame[channel];
        return true;
    }

    // The pressure in mmHg that the start of the recording stored; -1 when it stored none
    // or there is no recording.
    double RecordingPressure() const;

    CCompChannelSettings* m_settings; // the owning channel's definition copy; not owned
    const std::vector<CMark>* m_marks;
    const CAcquisitionSettings* m_recording = nullptr;
};
