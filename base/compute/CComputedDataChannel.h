// A channel of a block whose samples are computed from other channels of the block.
#pragma once

#include "CCompChannelSettings.h"
#include "CDataChannel.h"
#include "CZvoOnlineGenericFn.h"

#include <wx/datetime.h>

#include <bitset>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <vector>

class CAcquisitionSettings;
class CGazePointData;
class CMark;

// A computed channel: the function its definition names (type, subtype, sources,
// parameters) turns the samples of source channels into this channel's samples, which
// the channel calibrates like acquired ones.
//
// Offline, GetCompDisplayDataVector recomputes every sample from the stored sources when
// the definition or a source changed, or when forced. Online, SetOnlineCompChannelSettings
// gives the channel an evaluator before a recording, and the write paths ask it for one
// value per sample instant. A function whose evaluator or routine is not available gives
// 6 ("Base Class function called"): online the base evaluator (value 0) stands in, offline
// the channel stays empty.
//
// Copies take the data-channel part only: a copy has a default definition and no
// evaluator, so it recomputes in full and must be set up again before it records. The
// channel has no move operations, so a vector that grows copies its channels by this rule
// and never leaves an evaluator pointing at a moved definition.
//
// Threads. SetOnlineCompChannelSettings and GetCompDisplayDataVector run on the GUI
// thread while no recording worker runs on the channel; the write paths, and through
// them the evaluator, run on the recording worker only.
class CProgressSink;

class CComputedDataChannel : public CDataChannel
{
public:
    using SourceTable = std::vector<const std::deque<float>*>;
    static constexpr int COMPUTED_CATEGORY = 3;

    CComputedDataChannel();
    explicit CComputedDataChannel(int mapped_index);
    CComputedDataChannel(const CComputedDataChannel& other);
    CComputedDataChannel& operator=(const CComputedDataChannel& other);
    ~CComputedDataChannel() override;

    // Takes a copy of the definition with the recording's rate as its sampling speed and
    // creates the evaluator its function names. 0, or 6 when that evaluator is not
    // available. For the value-bar feeds whose online-calculation record is missing the
    // standard out-of-range error leaves here, with the base evaluator installed.
    // marks_mutex guards the marks while the GUI may change them (null when nothing does);
    // recording is the acquisition settings of the recording (not owned; null for none),
    // where its start stores the measured barometric pressure.
    int SetOnlineCompChannelSettings(const CCompChannelSettings& definition, double rate,
                                     const std::vector<CMark>* marks, std::mutex* marks_mutex = nullptr,
                                     const CAcquisitionSettings* recording = nullptr);

    // ---- On the recording worker: evaluate one online frame and store the value.
    float WriteCompDataToOnlineBuffer(const float* frame, const int& pos)
    {
        const float value = Evaluate(frame);
        return WriteDataToOnlineBuffer(value, pos);
    }
    using CDataChannel::WriteScopeDataToOnlineBuffer;
    float WriteScopeDataToOnlineBuffer(const float* frame, const int& sweep_offset, const int& index)
    {
        const float value = Evaluate(frame);
        return CDataChannel::WriteScopeDataToOnlineBuffer(value, sweep_offset, index);
    }

    // Brings the channel up to date with definition over the block's source table (256
    // stores by mapped index, null where there is no data), then enters this channel's
    // store (null when empty) and changed bit. points is the largest raw sample count;
    // edges the block's 256 leading-sample counts. Returns 0, a routine's result of 0 or
    // below, or the positive result code of a routine, which leaves the channel empty.
    int GetCompDisplayDataVector(CCompChannelSettings& definition, const CAcquisitionSettings* settings,
                                 SourceTable& sources, std::bitset<256>& changed, int64_t points, int* edges,
                                 bool force, const std::vector<CMark>* marks, const CGazePointData* gaze,
                                 CProgressSink* progress = nullptr);

    // Enters the store (null when empty) at the channel's index and its changed flag into
    // changed, then lowers the flag.
    void PublishStore(SourceTable& sources, std::bitset<256>& changed);

    const CCompChannelSettings& GetCompSettings() const { return m_comp_settings; }
    bool HasOnlineFunction() const { return m_online_fn != nullptr; }
    // The evaluator, null before SetOnlineCompChannelSettings; owned by the channel.
    const CZvoOnlineGenericFn* GetOnlineFunction() const { return m_online_fn.get(); }
    CZvoOnlineGenericFn* GetOnlineFunction() { return m_online_fn.get(); }

    // The number of samples that every one of the mapped channels holds in sources, at most
    // n: a routine that reads them computes no further. A channel without data holds none.
    static size_t SmallestSourceCount(const SourceTable& sources, size_t n, std::initializer_list<int> channels);

    // ---- Eye tracking: the gaze speed (subtype 0), the area-of-interest hits (1) and the
    // pupil value (2) of the block's eye-tracker record at positions 0 to count - 1 of the
    // store, the record's samples placed by their times after block_start. Nothing is
    // written without samples, without a usable count or when either start time is unset.
    // Always 0.
    int GetEyeTrackingVelocityData(wxDateTime block_start, const CGazePointData* record, int count);
    int GetEyeTrackingAOIData(wxDateTime block_start, const CGazePointData* record, int count);
    int GetEyeTrackingPupilDiameterData(wxDateTime block_start, const CGazePointData* record, int count);

private:
    float Evaluate(const float* frame) { return m_online_fn ? m_online_fn->Eval(frame) : 0.0f; }
    int Recompute(const SourceTable& sources, int64_t points, int* edges, const std::vector<CMark>* marks,
                  const CGazePointData* gaze, const CAcquisitionSettings* settings);
    void TakeEdgeCount(int* edges, int source) const;
    void EmptyStore();
    // The dispatch tables from function type and subtype.
    int CreateOnlineFunction();
    int CreatePeriodicFunction();
    int CreateEEGFunction();
    int CreateGasExchangeFunction();
    int CreateFilterFunction();
    int CreateSpirometerVolumeFunction();
    // Writes the band of an EEG band signal or band power into param1 (upper edge) and
    // param2 (lower edge); false for a subtype without a band.
    static bool TakeEEGBand(CCompChannelSettings& definition);
    void ApplyTimingChannelDefault();
    int RunOfflineRoutine(const SourceTable& sources, size_t n, int* edges, const std::vector<CMark>* marks,
                          const CGazePointData* gaze, const CAcquisitionSettings* settings);
    void CopyFirstSource(const SourceTable& sources, size_t n);
    // ---- The offline routines of the function families.
    int GetPeriodicData(const SourceTable& sources, size_t n);
    int PeriodicTimingChannel(const SourceTable& sources) const;
    int GetIntegralData(const SourceTable& sources, size_t n);
    int GetDerivativeData(const SourceTable& sources, size_t n, int* edges);
    int GetGainTelegraphData(const SourceTable& sources, size_t n, int* edges);
    int GetTemperatureData(const SourceTable& sources, size_t n);
    int GetBaselineData(const SourceTable& sources, size_t n);
    // Gas exchange.
    int RunGasExchangeRoutine(const SourceTable& sources, size_t n, int* edges);
    int GetVO2_VCO2Data(const SourceTable& sources, size_t n);
    int GetRERData(const SourceTable& sources, size_t n, int* edges);
    int GetEnergyData(const SourceTable& sources, size_t n, int* edges);
    int GetSpiroVeData(const SourceTable& sources, size_t n, int* edges);
    // Cardiac, spectral power and the EEG index.
    int GetCardiacData(const SourceTable& sources, size_t n, int* edges);
    int GetCardiacMOBDData(const SourceTable& sources, size_t n, int* edges);
    int GetHRVData(const SourceTable& sources, size_t n, int* edges);
    int GetPowerData(const SourceTable& sources, size_t n, int* edges);
    int GetEEGPowerRatioData(const SourceTable& sources, size_t n, int* edges);
    // Pressure-volume loop: catheter volumes and conductances, wall stress.
    int RunPVLoopRoutine(const SourceTable& sources, size_t n);
    int GetPVLoopVolData(const SourceTable& sources, size_t n);
    int GetPVLoopAdVolData(const SourceTable& sources, size_t n);
    int GetPVLoopStressData(const SourceTable& sources, size_t n);
    // The value-bar feeds: an online calculation re-run over the stored samples.
    int RunValueBarFeed(const SourceTable& sources, size_t n);
    int GetPVLoopToolbarData(const SourceTable& sources, size_t n);
    int GetBPToolbarData(const SourceTable& sources, size_t n);
    int GetMBToolbarData(const SourceTable& sources, size_t n);
    int GetMCToolbarData(const SourceTable& sources, size_t n);
    // Template match and time shift.
    int GetTemplateData(const SourceTable& sources, size_t n, int* edges);
    int GetTimeShiftData(const SourceTable& sources, size_t n, int* edges);
    int RunEyeTrackingRoutine(const CAcquisitionSettings* settings, const CGazePointData* gaze, size_t n);
    // The windowed routines' edges: the first and the last edge samples take the value of
    // their nearest computed sample, and the channel's edge count becomes edge.
    void FlattenWindowEdges(int* edges, int64_t edge);
    int GetFilterData(const SourceTable& sources, size_t n, int* edges);
    int GetNotchFilterData(const SourceTable& sources, size_t n);
    int GetArithmeticData(const SourceTable& sources, size_t n, int* edges);
    int GetSpirometerData(const SourceTable& sources, size_t n);
    int GetSpirometerATPSyringData(const SourceTable& sources, size_t n);
    int GetSpirometerSTDPMixingChamberData(const SourceTable& sources, size_t n);

    // Envelope, autocorrelation, digital inputs, cross-time, event markers, correct
    // responses and the sensors.
    int CreateEventAndSensorFunction();
    void GiveMarksMutex(std::mutex* marks_mutex);
    int RunEventAndSensorRoutine(const SourceTable& sources, size_t n, int* edges, const std::vector<CMark>* marks);
    int GetCrossTimeChData(const SourceTable& sources, size_t n, int* edges, const std::vector<CMark>* marks);
    int GetAutoCorellationData(const SourceTable& sources, size_t n, int* edges);
    // The gauge of the recomputation under way (GetCompDisplayDataVector's), null outside it.
    CProgressSink* m_recompute_progress = nullptr;
    int GetDigitalInputData(const SourceTable& sources, size_t n);
    int GetDigitalFunctionData(const SourceTable& sources, size_t n);
    int GetEventMarkerData(const SourceTable& sources, size_t n);
    int GetCorrectResponseData(const SourceTable& sources, size_t n, const std::vector<CMark>* marks);
    int GetSonomicrometryData(const SourceTable& sources, size_t n);
    int GetPulseOximetryData(const SourceTable& sources, size_t n);
    int GetBioFeedbackScoreData(const SourceTable& sources, size_t n);

    static void ApplyPercentThresholds(CCompChannelSettings& definition);
    static void KeepSourcesInTables(CCompChannelSettings& definition);

    // Evaluators point at it: it keeps its address while the channel lives.
    CCompChannelSettings m_comp_settings;
    std::unique_ptr<CZvoOnlineGenericFn> m_online_fn;
};
