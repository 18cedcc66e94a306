// A block's eye-tracker record.
#pragma once

#include "CEyeTrackingData.h"
#include "CEyeTrackingExport.h"
#include "UserEyeTrackingSettings.h"

#include <wx/datetime.h>
#include <wx/string.h>

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <vector>

class CProgressSink;
class wxInputStream;
class wxOutputStream;

// What an eye tracker reported while a block was recorded: the start of its recording,
// the gaze samples in the order received, the watched screen and the tracker's identity.
// A copy takes the samples, screen and identity; a new record is empty. The viewing
// settings are the document's, shared by the records of its blocks: a copied or assigned
// record answers to the other's, a new one to settings of its own until it is handed its
// document's (ShareUserSettings). They go back to their defaults only for a new document
// (ResetUserSettings); every change of them bumps their generation, and each record
// remembers the generation it last answered for, so every block learns of a change.
//
// The text form (WriteFile, ReadFile) is line by line, "^" after each field; user and
// tracker texts escape "\", "^", CR and LF with a backslash so that no field shifts.
class CGazePointData
{
public:
    CGazePointData();
    CGazePointData(const CGazePointData& other);
    CGazePointData& operator=(const CGazePointData& other);
    virtual ~CGazePointData() = default;

    void assign(const CGazePointData& other);

    // True when the shared settings or this record's data changed since the last call;
    // clears both marks.
    bool HaveGazePointSettingsChanged();

    // The viewing settings this record answers to.
    UserEyeTrackingSettings& UserSettings() const { return *m_user_settings; }
    const std::shared_ptr<UserEyeTrackingSettings>& SharedUserSettings() const { return m_user_settings; }
    // The record answers to these settings from now on (a null pointer changes nothing)
    // and takes their present generation.
    void ShareUserSettings(const std::shared_ptr<UserEyeTrackingSettings>& settings);

    // The tracker time in seconds at the block's first sample: the first sample's time
    // minus (the shared time offset plus the start of this record after block_start), the
    // millisecond difference taken in 64 bits and divided in double precision, the sum
    // rounded to float and subtracted in float. 0 for a record without samples; not a
    // number when this record's or the block's start time is unset, since nothing then
    // places the samples in the block.
    float GetTimeOffsetwrtBlock(const wxDateTime& block_start) const;

    // ---- The text form.
    // Settings, then the samples in layout 2; always 0.
    int WriteFile(wxOutputStream& stream);
    // This record's settings and samples and the shared settings from the text form (both
    // sample layouts); a step every 10,000 data lines, with ": Count " and the count;
    // always 0.
    int ReadFile(wxInputStream& stream, CProgressSink* progress);

    // ---- The tracker's records and the live log.
    // One sample per complete <REC ... /> element of the text, in text order, each logged
    // while the log is good; an element cut at the text's end waits for the next call (up
    // to 64 KiB). A missing attribute gives 0. Raises m_new_data; always 0.
    int ParseEyeTrackingString(const wxString& text, std::wofstream& log);
    // The head of the live log: the settings lines and the data begin line of layout 2.
    std::wofstream& WriteHeader(std::wofstream& log);
    // The export rows cut at each change of the image on show: a row, named after its
    // image, is appended when the next image begins; always 0.
    int CreateEyeTrackingExportVector();

    // The defaults of the settings this record answers to, as a new document has them.
    void ResetUserSettings();

    wxDateTime m_start_time; // local time; invalid until set
    std::vector<CEyeTrackingData> m_gaze_data;
    float m_screen_left;
    float m_screen_top;
    float m_screen_width;
    float m_screen_height;
    wxString m_eyetracker_name;
    wxString m_eyetracker_serial_number;
    wxString m_eyetracker_api;
    wxString m_eyetracker_company;
    bool m_new_data;
    std::vector<CEyeTrackingExport> m_export_vector;
    int32_t m_data_version; // layout of the sample data: 1 or 2

private:
    void CopyRecord(const CGazePointData& other);
    void ReadSettingsLine(const std::vector<wxString>& fields, const wxString& line, int& aoi_lines);
    void ReadSample(const std::vector<wxString>& fields);
    void ParseRecord(const wchar_t* element, size_t length, std::wofstream& log);
    // The samples of text[at..length); keeps a cut last record for the next text.
    void ParseRecords(const wchar_t* text, size_t length, size_t at, std::wofstream& log);
    // The kept cut record completed by the text's first record end, when the text joined
    // to it would give that same record first: the place after that end; else NOT_FOUND
    // (size_t(-1)) and nothing is done.
    size_t CompletePendingRecord(const wchar_t* text, size_t length, std::wofstream& log);

    // The viewing settings this record answers to; never null.
    std::shared_ptr<UserEyeTrackingSettings> m_user_settings;
    // The shared settings' generation this record last answered for.
    uint32_t m_seen_generation = 0;
    // The start of a tracker record cut at the end of the last text parsed.
    wxString m_pending_record;
};
