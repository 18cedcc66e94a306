// One recording run of a document.
#pragma once

#include "CAcquisitionSettings.h"
#include "CComputedDataChannel.h"
#include "CDataChannel.h"
#include "CGazePointData.h"
#include "CMark.h"
#include "CVideoCaptureData.h"

#include <wx/string.h>

#include <array>
#include <bitset>
#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

class CChannelUnitsSettings;
class wxGauge;
class wxStatusBar;

// A block: the settings it was recorded with, its raw channels (analog inputs, stimulator
// outputs, digital inputs), its computed channels, its marks, its eye-tracker and video
// records, and the working folder with the raw channels' buffer files. Every channel is
// addressed by its mapped index; tables by mapped index have 256 entries.
//
// Computed channels are defined once in the document's settings and evaluated per block
// on demand: every user of a block's data first calls UpdateChannelData, which recomputes
// only what changed and fills the table of sample stores by mapped index.
//
// Copying a block (construction or assignment) takes its identity and settings, not its
// data: CopyBlockData copies the samples, MoveBlockData swaps them.
//
// Threads. Everything runs on the GUI thread. A block whose channels hold a live ring is
// being recorded: the recording worker fills its channels, and the GUI reads them only
// while every live channel is paused (IsPausedForReading). The marks are guarded by
// GetMarksMutex(), which the mark operations and the recording's online marks take.
class CBlock
{
public:
    static constexpr int NUM_MAPPED_CHANNELS = 256;
    // Channel categories and the mapped index of their first channel.
    enum Category
    {
        ANALOG = 0,
        STIMULATOR = 1,
        DIGITAL = 2,
        COMPUTED = 3
    };
    using SourceTable = CComputedDataChannel::SourceTable;

    CBlock();
    explicit CBlock(int block_number);
    CBlock(const CBlock& other);
    CBlock& operator=(const CBlock& other);
    virtual ~CBlock();

    // Takes the other block's number, folder, settings, unit counts and delays; this
    // block's own channels, marks and records stay. Returns 0.
    int assign(const CBlock& other);
    // A deep copy of the other block's raw channels with their samples and its marks;
    // computed channels are rebuilt by the next UpdateChannelData.
    void CopyBlockData(CBlock& other);
    // Takes the other block's raw channels and marks without copying samples; the other
    // block receives this block's former ones.
    void MoveBlockData(CBlock& other);
    // Rebuilds the pointer list over the raw channels, drops the computed channels and
    // lowers the point count to the shortest raw channel.
    void ResetPointers();
    // Rebuilds the channel objects from the block's settings; returns 0.
    int SetupDataChannels();
    // The point count becomes the shortest raw channel's sample count.
    void CalculateNumPointsInBlock();
    // The sweep title, else "group:run" of the recording group, else the 1-based number.
    wxString GetBlockName() const;

    // ---- Recomputation, calibration and inversion.
    // Brings the computed channels up to date with the document's settings: the first
    // positive result of a computed channel that differs from the last pass's, or 0. A
    // block being recorded is refreshed only while paused, without recomputing; 47 else.
    int UpdateChannelData(CAcquisitionSettings& document, wxStatusBar* bar);
    // Shifts the channel's offset so that the mean over t1 ... t2 seconds becomes
    // baseline: 0, 22 without a units record, 47 while recorded and not paused.
    int SetBaselineForAllSweeps(int mapped_index, double t1, double t2, double baseline, int category);
    // A new units record for channel number within category: 0, or 22 when the block has
    // no such record or the calibration cannot be used.
    int SetCalibrationFunction(const CChannelUnitsSettings& units, int category, int channel, bool force);
    // The store of a mapped index from the last UpdateChannelData, null when there is none;
    // speed becomes the sampling speed.
    const std::deque<float>* GetConstDataVector(int mapped_index, float& speed) const;
    void InvertChannel(int category, int mapped_index, bool force);

    // ---- Threads.
    bool IsBeingRecorded() const;
    // Being recorded and every live channel's worker has stopped adding to its store.
    bool IsPausedForReading() const;
    std::mutex& GetMarksMutex() { return m_marks_mutex; }

    // ---- Class-wide progress controls, set by the data module; not owned.
    static wxStatusBar* p_statusBar;
    // The one progress gauge of the data channels and blocks.
    static wxGauge* p_progress_bar;
    static std::vector<CMark>* p_mark_vector;

    CAcquisitionSettings m_acq_settings;
    std::vector<CDataChannel> m_din_channels;
    std::vector<CDataChannel> m_dac_channels;
    std::vector<CDataChannel> m_analog_channels;
    std::vector<CComputedDataChannel> m_comp_channels;
    // The raw channels of the three vectors above; never the computed ones.
    std::vector<CDataChannel*> m_all_channels;
    std::bitset<NUM_MAPPED_CHANNELS> m_changed_channels;
    std::vector<CMark> m_marks;
    int32_t m_block_number;
    SourceTable m_display_data;
    std::array<int32_t, NUM_MAPPED_CHANNELS> m_samples_per_value;
    wxString m_block_folder;
    std::vector<int32_t> m_unit_channel_count;
    CGazePointData m_gaze_data;
    CVideoCaptureData m_video_data;
    std::vector<int32_t> m_channel_delays;
    double m_file_time_offset; // seconds from the file's first block
    int32_t m_last_calc_result;

protected:
    static int CategoryStart(int category);
    std::vector<CChannelUnitsSettings>* RecordsOf(int category);
    CDataChannel* FindChannel(int category, int mapped_index);
    void RebuildPointerList();

private:
    void CreateRawChannel(std::vector<CDataChannel>& channels, int mapped_index, const CChannelUnitsSettings* units);
    void SetupUnitChannels(size_t units);
    void SetupChannelsWithoutUnits();
    void SetupComputedChannels();
    int64_t RefreshRawStores();
    void RefreshComputedStores();
    void MatchComputedChannels(const CAcquisitionSettings& document);
    int RecomputeChannels(CAcquisitionSettings& document, wxStatusBar* bar, int64_t points, bool forced);
    double SpanMean(const std::deque<float>& store, double t1, double t2, bool& any) const;

    std::mutex m_marks_mutex;
};
