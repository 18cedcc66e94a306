/*
 * Loads an occlusion text file into a record and copies such records. ReadFile resets the record,
 * then passes each line either to the point reader or to ReadKeyLine, depending on two flags that
 * tell which loop block is open. ReadKeyLine raises those flags at a begin marker and ReadFile
 * lowers them at the end marker, so both share the state of one pass. Keys are found by substring
 * anywhere in a line, which makes the order of the tests matter.
 */
#include "COcclusionData.h"

#include "CRecordLine.h"
#include "CTextFields.h"
#include "wxCLocaleTextInputStream.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/wfstream.h>

namespace {

const wchar_t* const OCCLUSION_END = L"END_PVLOOP_OCCULUSION_SETTING";
const wchar_t* const OCCLUSION_RAW_BEGIN = L"BEGIN_PVLOOP_RAW_OCCULUSION_DATA";
const wchar_t* const OCCLUSION_RAW_END = L"END_PVLOOP_RAW_OCCULUSION_DATA";
const wchar_t* const OCCLUSION_AVERAGE_BEGIN = L"BEGIN_PVLOOP_AVERAGE_OCCULUSION_DATA";
const wchar_t* const OCCLUSION_AVERAGE_END = L"END_PVLOOP_AVERAGE_OCCULUSION_DATA";
const wchar_t* const OCCLUSION_DISPLAY = L"ED_ES_DSPL_STR";
// Two blanks, the display key, its colon and a blank.
constexpr size_t OCCLUSION_DISPLAY_PREFIX = 18;

const wxString& OcclusionField(const std::vector<wxString>& fields, size_t k)
{
    // Static, because a reference to it is returned and has to outlive the call; a line with too
    // few fields thus reads as an empty text.
    static const wxString none;
    return k < fields.size() ? fields[k] : none;
}

// An equation field less the blank written after its colon.
wxString OcclusionEquation(const std::vector<wxString>& fields)
{
    wxString text = OcclusionField(fields, 1);
    if (!text.empty() && text[0] == ' ')
        text.erase(0, 1);
    return text;
}

// The display text: the rest of the line after its key, less the closing ": ", with its
// line ends (written as "^") restored.
wxString OcclusionDisplayText(const wxString& line)
{
    // The cut is at a fixed position, not at the place where the key was found, so it fits only
    // lines that start with the two blanks.
    wxString text = line.Mid(OCCLUSION_DISPLAY_PREFIX);
    if (text.EndsWith(wxT(": ")))
        text.RemoveLast(2);
    text.Replace(wxT("^"), wxT("\n"));
    return text;
}

// A point of a loop when its first two fields are both complete numbers.
void ReadOcclusionPoint(const wxString& line, std::vector<double>& pressure, std::vector<double>& volume)
{
    const std::vector<wxString> fields = CRecordLine::SplitFields(line);
    if (fields.size() < 2)
        return;
    // Both fields are checked before either is stored, so a heading or a damaged line adds nothing
    // and the pressure and volume lists keep one length.
    const wxString p = wxString(fields[0]).Strip(wxString::both);
    const wxString v = wxString(fields[1]).Strip(wxString::both);
    if (!CRecordLine::IsPlainNumber(p) || !CRecordLine::IsPlainNumber(v))
        return;
    pressure.push_back(wxCLocaleTextInputStream::String2Double(p, '.'));
    volume.push_back(wxCLocaleTextInputStream::String2Double(v, '.'));
}

} // namespace

COcclusionData::COcclusionData(const COcclusionData& other)
{
    assign(other);
}

COcclusionData& COcclusionData::operator=(const COcclusionData& other)
{
    if (&other != this)
        assign(other);
    return *this;
}

// Copy constructor and assignment both rely on this list, so a new member has to be added here or
// copies will miss its value.
void COcclusionData::assign(const COcclusionData& other)
{
    m_espvr_text = other.m_espvr_text;
    m_edpvr_text = other.m_edpvr_text;
    m_display_text = other.m_display_text;
    m_occlusion_name = other.m_occlusion_name;
    m_raw_pressure = other.m_raw_pressure;
    m_raw_volume = other.m_raw_volume;
    m_avg_pressure = other.m_avg_pressure;
    m_avg_volume = other.m_avg_volume;
    m_v0_intercept = other.m_v0_intercept;
    m_esv_max = other.m_esv_max;
    m_edv_max = other.m_edv_max;
    m_prsw_slope = other.m_prsw_slope;
    m_prsw_offset = other.m_prsw_offset;
    m_dpedv_slope = other.m_dpedv_slope;
    m_dpedv_offset = other.m_dpedv_offset;
    m_pvaesp_slope = other.m_pvaesp_slope;
    m_pvaesp_offset = other.m_pvaesp_offset;
    m_pvaedv_slope = other.m_pvaedv_slope;
    m_pvaedv_offset = other.m_pvaedv_offset;
}

// ReadFile sets the name before it calls this, so clearing m_occlusion_name here would lose the
// name of the file being loaded.
void COcclusionData::Reset()
{
    m_espvr_text = wxT("V");
    m_edpvr_text = wxT("V");
    m_raw_pressure.clear();
    m_raw_volume.clear();
    m_avg_pressure.clear();
    m_avg_volume.clear();
    for (double* value : {&m_v0_intercept, &m_esv_max, &m_edv_max, &m_prsw_slope, &m_prsw_offset, &m_dpedv_slope,
                          &m_dpedv_offset, &m_pvaesp_slope, &m_pvaesp_offset, &m_pvaedv_slope, &m_pvaedv_offset})
        *value = NOT_SET;
}

// Returns true only for the display text, which tells ReadFile not to look for the end key in that
// line. A begin marker sets its flag here, after the line has been dispatched, so points are read
// from the next line on.
bool COcclusionData::ReadKeyLine(const wxString& line, bool& raw, bool& average, bool& has_espvr, bool& has_other)
{
    // The display text comes first: it may hold the other keys.
    if (line.Contains(OCCLUSION_DISPLAY)) {
        m_display_text = OcclusionDisplayText(line);
        has_other = true;
        return true;
    }
    const std::vector<wxString> fields = CRecordLine::SplitFields(line);
    if (line.Contains(L"ESPVR")) {
        m_espvr_text = OcclusionEquation(fields);
        has_espvr = true;
        return false;
    }
    if (line.Contains(L"EDPVR")) {
        m_edpvr_text = OcclusionEquation(fields);
        has_other = true;
        return false;
    }
    struct KeyedNumbers
    {
        const wchar_t* key;
        double* first;
        double* second;
    };
    // A null second pointer marks a key with one number; the others take their slope from field 1
    // and their offset from field 2.
    const KeyedNumbers numbers[] = {
        {L"V0_intercept", &m_v0_intercept, nullptr},
        {L"ESV_MAX_VALUE", &m_esv_max, nullptr},
        {L"EDV_MAX_VALUE", &m_edv_max, nullptr},
        {L"PRSW_SLOPE_OFFSET", &m_prsw_slope, &m_prsw_offset},
        {L"DPEDV_SLOPE_OFFSET", &m_dpedv_slope, &m_dpedv_offset},
        {L"PVAEDV_SLOPE_OFFSET", &m_pvaedv_slope, &m_pvaedv_offset},
        {L"PVAESP_SLOPE_OFFSET", &m_pvaesp_slope, &m_pvaesp_offset},
    };
    for (const KeyedNumbers& keyed : numbers) {
        if (!line.Contains(keyed.key))
            continue;
        CTextFields::ReadLeadingDecimal(OcclusionField(fields, 1), *keyed.first);
        if (keyed.second)
            CTextFields::ReadLeadingDecimal(OcclusionField(fields, 2), *keyed.second);
        // The first key that matches ends the search, so one line fills at most one entry of the
        // table.
        return false;
    }
    if (line.Contains(OCCLUSION_RAW_BEGIN))
        raw = true;
    else if (line.Contains(OCCLUSION_AVERAGE_BEGIN))
        average = true;
    return false;
}

bool COcclusionData::ReadFile(const wxString& path)
{
    // Set before the file is looked for, so a failed load still leaves the new name together with
    // an otherwise reset set of numbers and points.
    m_occlusion_name = wxFileName(path).GetName();
    Reset();
    if (!wxFileName::FileExists(path))
        return false;
    // A file that cannot be opened reads as an empty one; the caller tells the user.
    wxLogNull quiet;
    wxFFileInputStream file(path, wxT("rb"));
    if (!file.IsOk())
        return false;
    wxCLocaleTextInputStream text(file, wxT(" \t"), wxConvUTF8);
    bool raw = false;
    bool average = false;
    bool has_espvr = false;
    bool has_other = false;
    while (file.IsOk()) {
        const wxString line = text.ReadLine();
        if (CRecordLine::IsEndOfText(line, file))
            break;
        // The end markers are tested before the line is dispatched, so the marker line itself goes
        // to ReadKeyLine and is not tried as a point.
        if (line.Contains(OCCLUSION_RAW_END))
            raw = false;
        if (line.Contains(OCCLUSION_AVERAGE_END))
            average = false;
        bool display_line = false;
        if (raw)
            ReadOcclusionPoint(line, m_raw_pressure, m_raw_volume);
        else if (average)
            ReadOcclusionPoint(line, m_avg_pressure, m_avg_volume);
        else
            display_line = ReadKeyLine(line, raw, average, has_espvr, has_other);
        // The summary text is the user's to read, not a key: the end key inside it ends
        // nothing, so the loops after it are not lost.
        if (!display_line && line.Contains(OCCLUSION_END))
            break;
    }
    // Points and numbers alone do not make a load succeed: a file with both loops but no ESPVR
    // line returns false, though its points stay in the record.
    return has_espvr && has_other;
}
