// One recording run of a document.
#pragma once

#include "CAcquisitionSettings.h"
#include "CComputedDataChannel.h"
#include "CDataChannel.h"
#include "CGazePointData.h"
#include "CMark.h"
#include "CVideoCaptureData.h"
#include "MarkValueTime.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <array>
#include <cstdio>
#include <bitset>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <vector>

class CAutoMarkData;
class CChannelUnitsSettings;
class CDisplayChannel;
class CUnnamedFile;
class CDisplaySettings;
class CDocumentPassEngine;
class CSpikeWindowSink;
class CDoseResponseData;
class CEDFFile;
class CExportParameters;
class CECGClassifierData;
class CERGClassifierData;
class CERPStimulusData;
class COfflineCalcData;
class CSpikeClassifierData;
class CTextImportParameters;
class wxDateTime;
class wxInputStream;
class wxOutputStream;
class CProgressSink;
class CSegmentExportData;
class CStimRespMeasurementSettings;
class CZipArchiveOutput;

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
    // Seconds between the eye tracker's clock and this block; the tracker's records carry
    // no clock of their own yet, so always 0.
    double CalculateEyeTrackingOffset() const { return 0.0; }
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
    int UpdateChannelData(CAcquisitionSettings& document, CProgressSink* sink);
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

    // ---- Marks and artifact regions. Each holds the mark mutex while it reads or changes
    // the marks. Added marks go to the end of the list; searches walk it from the front.
    // One mark per "^"-field of text ("Stim^A1^A2": Stim on channel 0 at index, on
    // channel 1 at index + 1); an empty text becomes "mark #n". Returns 0.
    int AddMark(const wxString& text, long sample_index, int channel);
    // At a time in seconds from the block's start; a mark already at that sample gets
    // "; text" appended instead. Returns 0.
    int AddMark(const wxString& text, double time, int channel);
    // Edits of the first mark with the identifier: 37 for another block's number, 42 when
    // no mark has the identifier, 0 otherwise.
    int EditMark(int block_number, int mark_id, int channel, double y_position);
    int SetMarkText(int block_number, int mark_id, const wxString& text);
    int DeleteMark(int block_number, int mark_id);
    // The mark with the same identifier as *mark goes to all channels.
    void ResetMarkLocation(int block_number, std::vector<CMark>::const_iterator mark);
    // Appends an entry per mark before the point count, timed from the document's start
    // (time, in: this block's start; out: the next block's start).
    void GetMarkValuesAndTimes(std::vector<MarkValueTime>& entries, double& time);
    // Takes back the edits of the entries that fall into this block; an entry whose time of
    // day is invalid deletes its mark. time as above.
    void SetMarkValuesAndTimes(std::vector<MarkValueTime>& entries, double& time);
    // The index of the first mark after start whose text holds (or, exact, is) search, or -1.
    long FindMark(long start, const wxString& search, wxString& text, int& channel, bool exact);
    // The text of the last image (image true) or colour mark (image false) before index;
    // empty, with image unchanged, when there is none.
    wxString FindImageDisplayedAtIndex(long index, bool& image);
    // A region from first to last (a negative last: the point count) on channel (-1: all);
    // the applying region marks inside it go when it overlaps an older region. Returns 0.
    int AddArtifactRegion(int64_t first, int64_t last, int channel);
    // Regions over every run of samples above high or below low of the channel's store
    // from the last UpdateChannelData; each ends on the first good sample. 0, or 47 while
    // the block is being recorded.
    int AddAutoChannelArtifactRegion(float high, float low, int channel);
    bool DoesRegionContainArtifact(int64_t first, int64_t last, int channel);
    // The texts of the marks in [first, last) in list order, without separators; marks of
    // kind 3 are never collected.
    wxString MarkTextsIn(int64_t first, int64_t last);
    // The identifiers of the region's begin and end marks go to begin_id and end_id.
    bool IsPointInArtifactRegion(int64_t index, int channel, int64_t& begin_id, int64_t& end_id);
    bool DeleteArtifactRegion(int64_t index, int channel);
    void DeleteAllArtifacts();

    // ---- Find and analysis marks (CBlockFind.cpp, CBlockAutomarks.cpp).
    // From time (seconds into the block) on channel: kind 5 next and 6 previous maximum, 7
    // next and 8 previous minimum (each with hysteresis between the two levels), 9 next
    // rising crossing of high, 10 next falling crossing of low, 11 and 12 the previous
    // ones (sample 0 when none lies before). True with time at the sample found; false,
    // with time unchanged, otherwise (always for a block being recorded whose stores are not
    // held). Reads the store of the last UpdateChannelData.
    bool FindAndPlaceCursors(double& time, int channel, int kind, float high, float low);
    // This block's share of a peak-analysis automark run: from the record's start mark (or
    // the block's start once the start was met) to its stop mark (or the block's end).
    // Nothing once the stop mark was met in an earlier block. Returns 0.
    int AddAutomarks(CAutoMarkData& data, wxString& report, const CDisplaySettings& display, bool& flag);
    // The window walk over samples first to end - 1 of the record's channel: marks at each
    // peak's extremes and one report row per window; flag becomes false. Returns 0.
    int AddMaxRespAutomarks(CAutoMarkData& data, wxString& report, long first, long end,
                            const CDisplaySettings& display, bool& flag);
    // One mark on all channels per entry (seconds from the block start to mmol/L), in
    // ascending time: "Lactate = <value> mmol/L".
    void AddLactateMarks(std::map<float, float>& lactate);

    // ---- The analysis modules' passes over this block (CBlockBPDocumentPass.cpp,
    // CBlockDocumentPasses.cpp). Channel entry k of the settings is the series of its mapped
    // index from the last UpdateChannelData; an entry beyond the list, outside 0 to 255 or
    // without a series gives none, a number beyond the list reads as 0. The settings are
    // only read; rows, texts, series and records are only appended to, a row's text being
    // the texts of the marks inside its cycles. The cycles are found and measured by engine,
    // or by the cycle-detection engine itself when it is null. A block being recorded whose
    // stores are not held adds nothing. Progress goes to the sink, one line at a time.

    // One averaged row of 138 values per selection window with at least one accepted beat,
    // its time whole seconds of this block's start after reference. Returns 0.
    int CalculateBPParametersDocument(COfflineCalcData& settings, std::vector<std::vector<double>>& rows,
                                      std::vector<wxString>& texts, CProgressSink* progress, wxDateTime& reference,
                                      CDocumentPassEngine* engine = nullptr);
    // One row of the engine per cycle between the minima (action potential) or maxima
    // (lymphatic contraction) of channel entry 0. 0; 41 without that series; 47 while the
    // block is being recorded and not held. progress and reference are not used.
    int CalculateAPParametersDocument(COfflineCalcData& settings, std::vector<std::vector<double>>& rows,
                                      std::vector<wxString>& texts, CProgressSink* progress, wxDateTime& reference,
                                      CDocumentPassEngine* engine = nullptr);
    int CalculateLCParametersDocument(COfflineCalcData& settings, std::vector<std::vector<double>>& rows,
                                      std::vector<wxString>& texts, CProgressSink* progress, wxDateTime& reference,
                                      CDocumentPassEngine* engine = nullptr);
    // The series of channel entry 0 and this block's sweep record, its interval counted
    // from reference, which then becomes this block's start. Nothing without the series.
    // Returns 0.
    int CalculateERGParametersDocument(COfflineCalcData& settings, std::vector<const std::deque<float>*>& series,
                                       CProgressSink* progress, wxDateTime& reference,
                                       std::vector<CERGClassifierData>& sweeps);
    // The engine's metabolic segments of channel entries 0, 1 and 2 (required) and 3, 4 and
    // 8 (each empty when it gives no series): the engine's result, 0 without a required
    // series, 47 while the block is being recorded and not held.
    int CalculateMetabolicOutput(COfflineCalcData& settings, std::vector<std::vector<double>>& rows,
                                 std::vector<wxString>& texts, int mode, CProgressSink* progress,
                                 CDocumentPassEngine* engine = nullptr);

    // ---- Spike, R-wave, dose-response and ERP passes over this block
    // (CBlockEventPasses.cpp, CBlockDoseResponsePass.cpp, CBlockERPSegments.cpp). As above,
    // the series are those of the last UpdateChannelData.

    // The engine's spike search on channel over from .. to (negative: the whole block),
    // offset seconds of recording before this block: its result; 0 for a channel outside 0
    // to 255 or without a series; 47 while the block is being recorded and not held. The
    // sink (or none) takes each spike's window as it is written.
    int FindSpike_Location(int channel, std::vector<int>& positions, std::vector<CSpikeClassifierData>& spikes,
                           std::vector<std::deque<float>>& waveforms, long from, long to,
                           std::vector<double>& parameters, CProgressSink* progress, double& offset,
                           CDocumentPassEngine* engine = nullptr, CSpikeWindowSink* sink = nullptr);
    // The engine's R-wave search likewise. With parameter 0 equal to 2 (every block) the
    // records count this block's start in seconds after reference, else from 0; they also
    // carry the block's number and its start offset in the file.
    int FindECG_R_Location(int channel, std::vector<CECGClassifierData>& cycles,
                           std::vector<std::deque<float>>& waveforms, long from, long to,
                           std::vector<double>& parameters, wxDateTime& reference, CProgressSink* progress,
                           CDocumentPassEngine* engine = nullptr);
    // One record per mark whose text holds the search text and per channel entry: the
    // selection cut at the mark with its concentration, baseline and response, appended to
    // selections. A selection whose measured windows start past the channel's end gives no
    // record. Returns 0 (47, adding nothing, while the block is being recorded and not held).
    int FindDoseResponseSelections(std::vector<CDoseResponseData>& selections, COfflineCalcData& settings,
                                   CProgressSink* progress);
    // The segments around the stimulus marks of both kinds, appended to records 0 and 1 of
    // stimuli (made when missing), the accepted ones' positions to their selected lists.
    // 0; 41 without the series of channel entry 0; 47 while the block is being recorded and
    // not held. reference and progress are not used.
    int FindERPSegments(COfflineCalcData& settings, std::vector<CERPStimulusData>& stimuli, wxDateTime& reference,
                        CProgressSink* progress);

    // ---- Display data.
    // Appends this block's share of the display window (start seconds into the block, time
    // seconds long) to every display channel at the display rate and copies of its marks,
    // at display indices, to marks; start becomes 0, time and points follow what was used.
    // 0, or 47 with nothing appended while being recorded and not paused.
    int GetDataToDisplay(double& start, double& time, float display_rate, std::vector<CDisplayChannel>& channels,
                         std::vector<CMark>& marks, int64_t& points);
    // What GetDataToDisplay appends to one display channel: `zeros` zeros where the channel
    // has no store, else the samples a ... a + count - 1 of `store` at r display points a
    // sample (nothing with neither).
    struct DisplayShare
    {
        const std::deque<float>* store = nullptr;
        int64_t zeros = 0;
        int64_t a = 0;
        int64_t count = 0;
        float r = 1.0f;
    };
    // GetDataToDisplay without appending: shares gets one entry per channel (none when
    // nothing is appended), to be appended by AppendDisplayShare.
    int PlanDataToDisplay(double& start, double& time, float display_rate,
                          const std::vector<CDisplayChannel>& channels, std::vector<CMark>& marks, int64_t& points,
                          std::vector<DisplayShare>& shares);
    // Appends a share to its channel; the store is only read, so the shares of different
    // channels may be appended on different threads while the block stays as it is.
    static void AppendDisplayShare(const DisplayShare& share, CDisplayChannel& channel);
    // The marks GetDataToDisplay gives for the same window into a display holding offset
    // points, without reading a sample; nothing while being recorded and not paused.
    void GetDisplayMarks(double start, double time, float display_rate, std::vector<CMark>& marks,
                         int64_t offset = 0);

    // ---- Crop and down-sample. Neither touches the computed channels.
    // Keeps a span of samples (type 2: from t1 to the end; 3: up to t1 + t2; 4: t2 seconds
    // from t1) in memory and in the new working folder, the old one with suffix; settings,
    // marks and samples follow. 0; 15 when a file cannot be written (the marks are then cut
    // in memory; a failed text data file or channel file leaves the block as it was); 16
    // when the old text data file cannot be read; 45 when the folder cannot be created; 47
    // while being recorded.
    int CropData(CProgressSink* sink, int type, double t1, double t2, const wxString& suffix);
    // Averages each group of speed / new_speed (whole part) samples into one, in memory and
    // in the working folder; the block then has that ratio's speed. 0 (also when the new
    // speed is not below the old); 15, with speed, count, marks, samples and files as they
    // were, when a file cannot be written; 47 while being recorded.
    int DownSample(float new_speed, CProgressSink* sink);

    // ---- Loading from the working folder.
    // Sizes the channels and loads their samples from the text data file or the buffer
    // files of folder; the point count becomes what the channels hold. 0; 16 when a file
    // cannot be read; 47 while being recorded.
    int ReadOnlineDataFromFile(const wxString& folder, CProgressSink* sink, long keep_from);
    // The marks (when the block has none) and the samples from folder, which becomes the
    // working folder unless empty; results as ReadOnlineDataFromFile.
    int ReadDataFromFolder(CProgressSink* sink, const wxString& folder, long keep_from);

    // ---- The block's folder in a data file (CBlockZipEntries.cpp).
    // Stores the block under folder_prefix ("blk0/" for the first block): "blk_setting.txt",
    // every channel file of the working folder (or, without any, its text data file),
    // "marks.txt" sorted by time, and the video with its record when the folder holds one;
    // each entry name is folder_prefix, "/" and the file name. Every entry's CRC-32 is added
    // to checksum_sum. 0; 15 when the archive cannot be written; 16 when a file cannot be
    // read, or when a raw channel that holds samples has no channel file (the archive then
    // lacks data and must not replace a saved file).
    int WriteDataToZippedFile(CZipArchiveOutput& zip, wxString folder_prefix, unsigned int& checksum_sum);
    // The bytes of the working folder's files that WriteDataToZippedFile stores whole
    // (channel files or the text data, the video), for the progress of a save.
    uint64_t GetZippedFileBytes() const;
    // Stores the block's share of a selection under folder_prefix: from start_offset seconds
    // into the block for at most length seconds, as "blk_setting.txt" (the share's point
    // count and start time), "marks.txt" (positions from the share's first sample, earlier
    // marks left out) and the cut channel files of the working folder (or, without any, its
    // cut text data file). length becomes what is left for the next block and start_offset
    // 0; every entry's CRC-32 is added to checksum_sum. The block itself is left as it is.
    // 0; 15 when the archive cannot be written; 16 when a file of the folder cannot be read.
    int WriteSelectionToZippedFile(CZipArchiveOutput& zip, wxString folder_prefix, double& start_offset, double& length,
                                   unsigned int& checksum_sum);
    // Takes one entry of the block's folder in a data file: working_folder (created when
    // missing) becomes the working folder, the entry is placed there under its own name and
    // loaded: the settings (which build the channel objects), the marks, the text data, a
    // channel file into the raw channel of its number, the video and its record; other
    // entries are left alone. 0; 15 when the marks file cannot be rewritten; 16 when a copy
    // cannot be made or read back; 45 when the folder cannot be created.
    int ReadDataFromZippedFile(wxInputStream& entry, wxString entry_name, wxString working_folder, CProgressSink* sink);
    // The block reader takes the entry as a channel file: its name holds ".dat" and none of
    // the names tested before it.
    static bool IsChannelFileEntry(const wxString& entry_name);
    // A channel file entry as ReadDataFromZippedFile takes it, into the working folder,
    // which must exist, without progress reports. It changes only the copy and the channel
    // of its number, so the entries of different channels of one block may be read at the
    // same time on separate threads. 0; 16 when the copy cannot be made (a damaged entry
    // included) or read back.
    int ReadChannelFileEntry(wxInputStream& entry, const wxString& entry_name);
    // The same from the entry's bytes, inflated whole and checked: written out as the copy
    // (or, given the unnamed file that holds them, that file named as the copy), and the
    // channel's samples taken from them instead of read back.
    int ReadChannelFileBytes(const unsigned char* bytes, size_t size, const wxString& entry_name,
                             CUnnamedFile* copy = nullptr);
    // The most bytes a channel file of this block can hold: its header and a value for each
    // of the block's points, with room for a quarter more and 64 Ki values besides (the
    // channels of a block end a transfer apart); no limit while the block's settings name
    // no points.
    uint64_t ChannelEntryLimit() const;
    // The channel number a channel file entry names ("CH012.dat" names 12); -1 for none.
    static long ChannelNumberOfEntry(const wxString& entry_name);

    // ---- Export and import.
    // Appends the span from start seconds into the block, for at most duration seconds, as
    // delimited text: a title line when asked, then a line per N samples with the clock
    // time, the time, one value per channel and the texts of the marks in that window.
    // Afterwards duration holds what is left for the next block and start is 0. Sorts the
    // marks; returns 0.
    int WriteTextFile(wxOutputStream& out, const wxString& separator, const std::vector<CDisplayChannel*>& channels,
                      double& start, double& duration, const CExportParameters& params);
    // Appends the span's matrix "b<block_number>" to an open MAT-file: a time column and one
    // column per channel, one row per full group of N samples, then one structure per mark
    // in the span, numbered on from mark_counter. 0; 15 when a write fails; 77 when the
    // matrix is too large for a MAT-file element. The two flags have no effect.
    int WriteMatLabFile(FILE* file, const std::vector<CDisplayChannel*>& channels, double& start, double& duration,
                        int block_number, int& mark_counter, int reduction, int per_value, bool titles,
                        bool time_values);
    // Writes the span as a DADiSP ASCII file of its own. 0; 15 when the file cannot be
    // written (nothing is left behind). The titles flag has no effect.
    int WriteDADISPFile(const wxString& file_name, const std::vector<CDisplayChannel*>& channels, double& start,
                        double& duration, int reduction, int per_value, bool titles, bool time_values);
    // Writes the whole block, whatever the start, as one EDF+ file: every sample, the block
    // start and the marks as annotations. 0; 15 when the file cannot be written (nothing is
    // left behind); 77 when the sampling rate fits no EDF record duration. The reduction and
    // the flags have no effect.
    int WriteEDFFile(const wxString& path, const std::vector<CDisplayChannel*>& channels, double& start,
                     double& duration, int reduction, int per_value, bool titles, bool time_values);
    // ---- The analysis modules' exports, each appending to an open stream.
    // One comma-separated line per segment of the settings' channel: the clock time of the
    // mark that opens it, then "0," for every position before the block's first sample and
    // each sample ("%f") followed by ",". 0; 41 when the block has no store for the
    // channel (nothing written); 15 when the stream fails.
    int ExportEEGSegments(wxOutputStream& out, const CSegmentExportData& settings);
    // The lines of stimulus `stimulus` of the settings: the header first while write_header
    // is set (it is cleared then), then one line per matching mark. 0; 20 for a stimulus
    // index outside the list; 15 when the stream fails.
    int ExportOneStimResponseData(wxOutputStream& out, const CStimRespMeasurementSettings& settings, int stimulus,
                                  bool& write_header);
    // The RR intervals of the channel, one per line in seconds: type 0 reads it as a heart
    // rate in beats per minute, any other type finds its cycles between the first and the
    // second level. 0 (also for a channel without store); 15 when the stream fails.
    int ExportRRIntervals(double level1, double level2, int channel, wxOutputStream& out, int type);
    // The block's eye-tracking export: the gaze record's rows, cut anew at each change of
    // image, under the export's header lines into a new file. 0; 15 when the file cannot be
    // opened or written (a half-written file goes again).
    int ExportEyeTrackingData(wxString& file_name);
    // The clock time of sample `index`: the block's start plus the whole milliseconds of
    // index / speed, local time, "%Y-%m-%d %H:%M:%S.%l".
    wxString SampleClockText(int64_t index) const;

    // Fills the block from an open EDF file: the settings' channels, signal i into channel
    // i at the block's speed (a held value where the rates differ), the marks file, the
    // settings file and the channel files in folder. 0; 45 when the folder cannot be made;
    // 28 when the marks file cannot be written; 15 when the settings file cannot.
    int ImportEDFFile(const CAcquisitionSettings& settings, CEDFFile* file, const wxString& folder,
                      CProgressSink* sink);
    // Reads the next block of a text file from the open stream: the settings' channels,
    // the file's rows brought to the block's speed (smoothed by the import filter when the
    // speed goes up), the marks file, the settings file and the channel files in the
    // folder. A carried line begins the block; when a jump in the rows' time ends it, more
    // is set, the line after the jump is carried and the start time moved on for the next
    // block. 0; 45 when the folder cannot be made; 28 when the marks file cannot be
    // written; 15 when the settings or a channel file cannot.
    int ImportFile(const CAcquisitionSettings& settings, CTextImportParameters parameters, wxString blockFolder,
                   CProgressSink* sink, wxInputStream& stream, wxString& carriedLine, bool& more,
                   wxDateTime& startTime);
    // Adds the file's columns as new channels of this block, from the record's first
    // channel on, padded with zeros to the block's length. 0; 15 when a file of the block
    // cannot be written.
    int ImportAppendFile(const CAcquisitionSettings& settings, CTextImportParameters parameters, CProgressSink* sink);

    // ---- Threads.
    bool IsBeingRecorded() const;
    // Being recorded and every live channel's worker has stopped adding to its store.
    bool IsPausedForReading() const;
    // Samples per channel that the GUI may count on: the point count, or while being
    // recorded the fewest samples a live channel holds in its store (the worker keeps the
    // point count itself; while paused the stores stand still).
    int64_t GetReadablePointCount() const;
    std::mutex& GetMarksMutex() { return m_marks_mutex; }
    // The stores from the last UpdateChannelData may be read: the block is not being
    // recorded, or every live channel is paused.
    bool AreStoresReadable() const { return !IsBeingRecorded() || IsPausedForReading(); }

    // ---- The working folder's files, for the imports that fill a block.
    // Sorts the marks by time, keeping the order of equal ones (the caller holds the mark
    // mutex).
    void SortMarks();
    wxString FileIn(const wxString& name) const { return FileIn(m_block_folder, name); }
    static wxString FileIn(const wxString& folder, const wxString& name);
    // The block's settings file in folder: 0, or 15 when it cannot be written.
    int WriteSettingsFile(const wxString& folder);
    // The marks file in folder, sorted by time, each at (index - first) / step, those before
    // first left out: 0, or 15 when it cannot be written. The caller holds the mark mutex.
    int WriteMarksFile(const wxString& folder, int64_t first, int64_t step);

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
    int RecomputeChannels(CAcquisitionSettings& document, CProgressSink* sink, int64_t points, bool forced);
    double SpanMean(const std::deque<float>& store, double t1, double t2, bool& any) const;
    // ---- Marks, display data, crop, down-sample and loading (callers hold the mark
    // mutex where the marks are touched).
    void AppendMarksAt(const wxString& text, int64_t sample_index, int channel);
    bool RegionContainsArtifact(int64_t first, int64_t last, int channel) const;
    bool PointInArtifactRegion(int64_t index, int channel, int64_t& begin_id, int64_t& end_id) const;
    bool RemoveFirstMark(int64_t mark_id);
    void AppendArtifactPair(int64_t first, int64_t last, int channel);
    // The display window of GetDataToDisplay: first sample a, n samples of which n2 are
    // shown (an even count), r display points per sample, p display points.
    struct DisplayWindow
    {
        int64_t a = 0;
        int64_t n = 0;
        int64_t n2 = 0;
        float r = 1.0f;
        int64_t p = 0;
    };
    DisplayWindow WindowToDisplay(double start, double time, float display_rate) const;
    void AppendDisplayMarks(int64_t a, int64_t n2, float r, int64_t o, std::vector<CMark>& marks) const;
    void CutMarks(int64_t first);
    bool ReadMarksFile(const wxString& folder, std::vector<CMark>& marks) const;
    int CropTextData(const wxString& folder, int64_t first, int64_t end, CProgressSink* sink);
    int CropChannels(const wxString& folder, int64_t first, int64_t end);
    int DownSampleTextData(int64_t f);
    int WriteDownSampledText(const wxString& from, const wxString& to, int64_t f);
    int DownSampleChannels(int64_t f, bool& committed);
    std::vector<uint64_t> ChannelSizes() const;
    bool ReloadChannels(size_t count, const wxString& folder, const std::vector<uint64_t>& sizes);
    int ReadTextData(const wxString& folder, CProgressSink* sink);
    // ---- Block folder entries.
    int WriteChannelEntries(CZipArchiveOutput& zip, const wxString& prefix, unsigned int& sum);
    // The channel files of the working folder, in the order the listing gives them.
    wxArrayString ChannelFileNames() const;
    // The marks from sample first on, their positions counted from it.
    int WriteMarksEntry(CZipArchiveOutput& zip, const wxString& prefix, unsigned int& sum, int64_t first = 0);
    int WriteSelectedChannelFile(CZipArchiveOutput& zip, const wxString& prefix, const wxString& name, int64_t first,
                                 int64_t count, unsigned int& sum);
    int WriteSelectedTextData(CZipArchiveOutput& zip, const wxString& prefix, int64_t first, int64_t count,
                              unsigned int& sum);
    int WriteVideoEntries(CZipArchiveOutput& zip, const wxString& prefix, unsigned int& sum);
    void ReadSettingsEntry(wxInputStream& entry);
    int ReadMarksEntry(wxInputStream& entry);
    int ReadTextDataEntry(wxInputStream& entry, CProgressSink* sink);
    int ReadChannelEntry(wxInputStream& entry, const wxString& entry_name, CProgressSink* sink);
    // The raw channel of that channel index; null for none (or a negative index).
    CDataChannel* RawChannelNumbered(long number) const;
    void ReadVideoRecordEntry(wxInputStream& entry);

    std::mutex m_marks_mutex;
};
