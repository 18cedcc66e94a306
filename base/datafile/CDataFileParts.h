// What the data file's entries write and read: the document's records themselves.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <vector>

class CAcquisitionSettings;
class CEvent;
class CIMUSettings;
class CMacroSequence;
class CMetabolicProtocol;
class CMontageData;
class COfflineCalcData;
class COnlineBlock;
class COnlineMCGraphSetupData;
class COutputSequence;
class COutputState;
class CPlaybackExerciseSettings;
class CProgressSink;
class CSettingInfo;
class CStimRespMeasurementSettings;
class CSweepGroup;
class CVideoCaptureData;
class CZvoOnlineCalcData;
class IDataFileDocument;
struct FN_STRUCT;

// Where a read of the block folders stands between its entries: the blocks whose channel
// files came before their settings, and whether a block entry has been taken (the
// settings entry then keeps the blocks). A new read starts afresh.
struct CBlockEntriesRead
{
    std::vector<int> read_before_settings;
    bool read_from_file = false;
};

// The block list and what its folders are read with.
struct CBlockEntryParts
{
    std::list<std::unique_ptr<COnlineBlock>>& blocks;
    // The block a new block number becomes a copy of.
    const COnlineBlock& block_template;
    CBlockEntriesRead& read;
    // The working copy's folder; the block folders are made in it.
    const wxString& current_file_folder;
    CProgressSink* progress;
};

// The acquisition settings with the display time and the cursors stored beside them.
struct CAcquisitionEntryParts
{
    CAcquisitionSettings& settings;
    double& display_time;
    // The cursors the file gave, for the document to set once the file is read; -1 unset.
    int64_t& loaded_cursor1;
    int64_t& loaded_cursor2;
    // The recorded videos' records, which go with the blocks a settings entry replaces.
    std::vector<CVideoCaptureData*>& video_capture_data;
};

// The user's montages after the built-in ones, and the topographic display values.
struct CMontageEntryParts
{
    static constexpr int NUM_TOPOGRAPHIC_VALUES = 8;

    std::vector<CMontageData>& montages;
    int& current_montage;
    const int& num_default_montages;
    float* topographic_values; // NUM_TOPOGRAPHIC_VALUES of them
    int& topographic_setting;
    // The list's reference channel: every montage record carries it, and the last record
    // read that holds one gives it.
    int32_t& reference_ch_index;
};

// The user's metabolic protocols after the built-in ones.
struct CProtocolEntryParts
{
    std::vector<CMetabolicProtocol>& protocols;
    const int& num_default_protocols;
};

// The settings that follow the views in "Views.txt": the window-function lists, the
// preset marks and sweep groups, the saved display times, the online and offline
// analysis records, the stimulus-response and IMU settings.
struct CPreferencesEntryParts
{
    static constexpr int NUM_ONLINE_RECORDS = 12;
    static constexpr int NUM_OFFLINE_RECORDS = 15;

    std::vector<FN_STRUCT>& awin_functions;
    std::vector<FN_STRUCT>& xy_functions;
    std::vector<FN_STRUCT>& fft_functions;
    std::vector<FN_STRUCT>& online_xy_functions;
    wxArrayString& preset_marks;
    std::vector<CSweepGroup>& sweep_groups;
    std::vector<double>& display_times;
    CZvoOnlineCalcData* online_calcs; // NUM_ONLINE_RECORDS of them
    COfflineCalcData* offline_calcs;  // NUM_OFFLINE_RECORDS of them
    CStimRespMeasurementSettings& stim_resp;
    CIMUSettings& imu;
};

// "out_seq.txt": the output states by key, the output sequences, the preset marks and the
// events, and the change flags, whose SEQUENCES_CHANGED bit the entry clears.
struct COutputSequenceEntryParts
{
    static constexpr int SEQUENCES_CHANGED = 0x4;

    std::map<int, COutputState>& states;
    std::vector<COutputSequence>& sequences;
    wxArrayString& preset_marks;
    std::vector<CEvent>& events;
    int& changed_flags;
};

// Every record a data file's document-wide entries hold, and the document itself for
// what an entry needs of its behaviour. The document hands it out for one save or load.
struct CDataFileParts
{
    IDataFileDocument& document;
    CSettingInfo& info;
    CPreferencesEntryParts preferences;
    COutputSequenceEntryParts output_sequences;
    CAcquisitionEntryParts acquisition;
    CBlockEntryParts blocks;
    std::vector<CPlaybackExerciseSettings>& playback_exercises;
    std::vector<CMacroSequence>& macros;
    wxArrayString& preset_marks;
    std::vector<CEvent>& events;
    CMontageEntryParts montages;
    CProtocolEntryParts protocols;
    COnlineMCGraphSetupData& metabolic_graph;
    // How cursor times are labelled, kept in "Views.txt".
    int& time_mode;
    // The user folder (the journal's working copies); empty when there is none.
    const wxString& user_folder;
    // The folders of the media files and the macro sheets; empty without a user folder.
    wxString media_folder;
    wxString macro_sheet_folder;
};
