// The analysis modules' exports of a recording: eye tracking, EEG segments, RR intervals and
// stimulus responses.
#pragma once

#include <wx/string.h>

#include <vector>

class CAcquisitionSettings;
class CBlock;
class CSegmentExportData;
class CStimRespMeasurementSettings;

// Every block in order into the files the user chose, each block's channels brought up to
// date with the settings first (the eye-tracking export reads no channel). The service
// lists the blocks and refers to the settings for one call, owning neither; it runs on the
// GUI thread, whose question and message hooks it uses.
class CModuleExports
{
public:
    CModuleExports(std::vector<CBlock*> blocks, CAcquisitionSettings& settings);

    // Hands each block its file: the chosen name for one block, numbered names ("gaze.csv":
    // gaze1.csv, gaze2.csv ...) for several; says so once all are written. 15 when a file
    // could not be written: the other blocks' files are still written, unwritten (emptied
    // first) names the ones that failed, and no success is said.
    int ExportEyeTrackingData(wxString& file_name, std::vector<wxString>& unwritten);
    // The names ExportEyeTrackingData hands to `blocks` blocks.
    static std::vector<wxString> EyeTrackingExportNames(const wxString& file_name, size_t blocks);
    // Asks whether to append to the file or replace it (Cancel: 0, nothing written) and
    // writes the segments of every block. 0, and the success is said; 41 when no block has
    // the channel; 15 when the file cannot be opened or written (a replaced file is not
    // left half written).
    int ExportEEGSegments(wxString& file_name, const CSegmentExportData& settings);
    // The RR intervals of the mapped channel over every block, one per line, in seconds;
    // replaces the file. 0; 15 when the file cannot be opened or written.
    int ExportRRIntervals(double level1, double level2, int channel, wxString& file_name, int type);
    // One comma-separated file per stimulus, folder + base_name + "_" + StimulusFileName +
    // ".csv"; an existing file is appended to or replaced as the user answers, Cancel stops
    // there. 0, and the success is said; 15 when a file could not be opened or written (the
    // others are still written; unwritten, emptied first, names the ones that failed).
    int ExportStimResponseData(const wxString& folder, const wxString& base_name,
                               const CStimRespMeasurementSettings& settings, std::vector<wxString>& unwritten);
    // The stimulus name as a part of a file name: path separators and characters no file
    // name may hold become "_".
    static wxString StimulusFileName(const wxString& name);

private:
    std::vector<CBlock*> m_blocks;
    CAcquisitionSettings& m_settings;
};
