// The acquisition header and settings text of CAcquisitionSettings.
#include "CAcquisitionSettings.h"
#include "ZvoErrorCodes.h"

#include "CRecordLine.h"
#include "CTextFields.h"
#include "wxCLocaleTextInputStream.h"
#include "wxCLocaleTextOutputStream.h"

#include <algorithm>
#include <string>

namespace {

// Result codes of the header and settings text.

const wxChar* const START_TIME_FORMAT = wxT("%Y-%m-%d    %H:%M:%S     %l");
// Free texts of the settings stand between tabs on one line.
const wxChar* const LINE_BREAKING = wxT("\t\r\n");

// Classify returns a position in HEADER_KEYWORDS, which is used directly as a value of this enum.
// Both must therefore keep the same order and length; H_NONE equals the table size, 11, and stands
// for a line without a known keyword. A new keyword goes into both at the same place, before
// H_NONE.
enum HeaderKeyword
{
    H_END,
    H_VERSION,
    H_STARTTIME,
    H_SPEED,
    H_ANALOG_USED,
    H_DAC_USED,
    H_DIN_USED,
    H_NUM_CHANNELS,
    H_NUM_POINTS,
    H_BINARY_DATA,
    H_OPTIONS,
    H_NONE
};
// In the order in which they are tested.
const wxChar* const HEADER_KEYWORDS[] = {
    wxT("END_HEADER"),     wxT("VERSION"),           wxT("STARTTIME"),           wxT("SPEED"),
    wxT("ANALOG_CH_USED"), wxT("DAC_CHANNELS_USED"), wxT("DIN_CHANNELS_USED"),   wxT("NUM_CHANNELS"),
    wxT("NUM_CH_POINTS"),  wxT("BINARY_DATA"),       wxT("ACQ_SETTINGS_OPTIONS")};

// Tied to SETTINGS_KEYWORDS by position, as HeaderKeyword is to its table; S_NONE is 19, the
// number of entries there.
enum SettingsKeyword
{
    S_END,
    S_DISPLAYED,
    S_MODE,
    S_SWEEP_INFO,
    S_START_MODE,
    S_TRIGGER,
    S_STOP_MODE,
    S_DEVICE,
    S_AIN_LIST,
    S_DAC_LIST,
    S_DIN_LIST,
    S_COMP_LIST,
    S_COMP_SETTINGS,
    S_DAC_SETTINGS,
    S_DISPLAY_TIME,
    S_AUDIO,
    S_DEVICE_NAME,
    S_PRESSURE,
    S_USER,
    S_NONE
};
// The first entry contained in a line's first word wins, so a keyword that is part of another one
// would have to stand after it. The _END lines of the lists match no entry, so the settings loop
// passes over them.
const wxChar* const SETTINGS_KEYWORDS[] = {wxT("END_ACQUISITION_SETTINGS"),
                                           wxT("NUM_CH_DISPLAYED"),
                                           wxT("ACQUISITION_MODE"),
                                           wxT("SWEEP_INFO"),
                                           wxT("START_MODE"),
                                           wxT("TRIGGER"),
                                           wxT("STOP_MODE"),
                                           wxT("DEVICE_SETTINGS"),
                                           wxT("AIN_CH_CALIBRATION_BEGIN"),
                                           wxT("DAC_CH_CALIBRATION_BEGIN"),
                                           wxT("DIN_CH_CALIBRATION_BEGIN"),
                                           wxT("COMP_CH_CALIBRATION_BEGIN"),
                                           wxT("COMP_CH_SETTINGS_BEGIN"),
                                           wxT("DAC_SETTINGS_BEGIN"),
                                           wxT("DSPL_TIME"),
                                           wxT("AUDIO_CHANNEL"),
                                           wxT("DEVICE_NAME_SN"),
                                           wxT("START_BAROMETRIC_PRESSURE"),
                                           wxT("PC_USERNAME")};

// Eof becomes true only after a read has run into the end, so a loop may still get one last empty
// line. Such a line has no keyword and is ignored.
bool CanRead(wxInputStream& in)
{
    return in.IsOk() && !in.Eof();
}

// The line's first word (blanks and tabs separate words). Lines are told apart by the
// keyword it holds, so a free text further on never passes for a keyword.
wxString FirstWord(const wxString& line)
{
    // Leading blanks and tabs are skipped; a line holding nothing else gives an empty word, which
    // matches no keyword.
    const size_t start = line.find_first_not_of(wxT(" \t"));
    if (start == wxString::npos)
        return wxString();
    const size_t end = line.find_first_of(wxT(" \t"), start);
    return line.substr(start, end == wxString::npos ? wxString::npos : end - start);
}

// Tests containment, not equality, so the colon that some lines put after the keyword does no
// harm: DSPL_TIME: is found as DSPL_TIME. A word without a match returns N, which is the NONE
// value of the matching enum.
template <size_t N> int Classify(const wxString& line, const wxChar* const (&keywords)[N])
{
    const wxString word = FirstWord(line);
    for (size_t i = 0; i < N; ++i)
        if (word.Contains(keywords[i]))
            return static_cast<int>(i);
    return static_cast<int>(N);
}

// Header lines: tokens separated by runs of blanks, tabs and line ends.
std::vector<wxString> WhiteTokens(const wxString& line)
{
    // Runs of separators count as one, so the wide gaps in the start time vanish and that line
    // gives four tokens: keyword, date, time and milliseconds. An empty value cannot be told from
    // a missing one here, which is why lines with free texts go through TabTokens.
    std::vector<wxString> tokens;
    size_t i = 0;
    while (i < line.length()) {
        const size_t start = line.find_first_not_of(wxT(" \t\r\n"), i);
        if (start == wxString::npos)
            break;
        const size_t end = line.find_first_of(wxT(" \t\r\n"), start);
        tokens.push_back(line.substr(start, end == wxString::npos ? wxString::npos : end - start));
        i = end == wxString::npos ? line.length() : end;
    }
    return tokens;
}

// Settings lines: a value between every two tabs, empty ones included.
std::vector<wxString> TabTokens(const wxString& line)
{
    // Keeping empty values holds the later ones at their positions: a title left empty is still
    // token 2. Tokens are not trimmed, so token 0 keeps the blank written after most keywords.
    // Even an empty line gives one token.
    std::vector<wxString> tokens;
    size_t start = 0;
    for (;;) {
        const size_t tab = line.find('\t', start);
        tokens.push_back(line.substr(start, tab == wxString::npos ? wxString::npos : tab - start));
        if (tab == wxString::npos)
            break;
        start = tab + 1;
    }
    return tokens;
}

// Value i of a line (token 0 is the keyword); empty beyond the last token.
wxString Value(const std::vector<wxString>& tokens, size_t i)
{
    // Lets the readers ask for a fixed position without checking the line's length; a short line
    // simply yields empty values.
    return i < tokens.size() ? tokens[i] : wxString();
}

// Writes 64-bit values whole and without digit grouping, whatever the locale.
wxString Decimal(int64_t value)
{
    return wxString(std::to_string(value));
}

// The highest bit comes first: a set of four with bits 0 and 1 on is written as 0011. ReadBits
// relies on this order.
template <size_t N> wxString Bits(const std::bitset<N>& bits)
{
    return wxString(bits.to_string());
}

// The first N characters of value as a binary number whose last character read is bit 0;
// any character but "1" is a 0. A value without digits leaves the set as it was.
template <size_t N> void ReadBits(const wxString& value, std::bitset<N>& bits)
{
    if (!CTextFields::HasDigit(value))
        return;
    const size_t length = std::min(value.length(), N);
    bits.reset();
    // For 0011 the length is 4, so the characters at 2 and 3 set bits 1 and 0. Counting from the
    // end lets a shorter value line up at bit 0 too: 101 sets bits 2 and 0 in a set of any size
    // that holds it, and the bits above stay cleared.
    for (size_t i = 0; i < length; ++i)
        bits.set(length - 1 - i, value[i] == '1');
}

// Parses the date and the time of day separately, because the tokens have lost the original
// spacing, and joins them in a local value. start_time is assigned only at the end, so a failed
// parse leaves it unchanged and returns false.
bool ReadStartTime(const std::vector<wxString>& tokens, wxDateTime& start_time)
{
    wxDateTime date;
    wxDateTime time_of_day;
    wxString::const_iterator end;
    const wxString date_text = Value(tokens, 1);
    const wxString time_text = Value(tokens, 2);
    if (!date.ParseFormat(date_text, wxT("%Y-%m-%d"), &end) ||
        !time_of_day.ParseFormat(time_text, wxT("%H:%M:%S"), &end))
        return false;
    date.SetHour(time_of_day.GetHour());
    date.SetMinute(time_of_day.GetMinute());
    date.SetSecond(time_of_day.GetSecond());
    int64_t milliseconds = 0;
    // The milliseconds are optional: a line without a number in that place still gives a valid
    // start time to the second.
    if (CRecordLine::LeadingInteger(Value(tokens, 3), milliseconds))
        date += wxTimeSpan::Milliseconds(wxLongLong(milliseconds));
    start_time = date;
    return true;
}

// One list of embedded records: the count after the keyword, then the records until the
// list's closing line. The count reserves room within the list's cap; records beyond the
// cap are read past and dropped.
template <class Record>
void ReadList(wxInputStream& in, const wxString& count_value, std::vector<Record>& list, size_t cap)
{
    int64_t count = 0;
    CRecordLine::LeadingInteger(count_value, count);
    list.clear();
    // With a count of 0 no record is read. The list stays empty, and its closing line falls to the
    // settings loop, which ignores it.
    if (count <= 0)
        return;
    // Only the reservation uses the count, and the cap bounds it: a count of a million for analog
    // inputs reserves room for 64 records. Without the cap a damaged number could ask for a huge
    // block of memory.
    list.reserve(static_cast<size_t>(std::min<int64_t>(count, static_cast<int64_t>(cap))));
    Record record;
    while (CanRead(in)) {
        // A false result from ReadHeader ends the list, so the records decide how many are read,
        // not the count: five records after a count of 3 are all taken if the cap allows.
        if (!record.ReadHeader(in))
            break;
        // Reading goes on past the cap although nothing more is stored; stopping early would leave
        // the remaining records' lines to the settings loop.
        if (list.size() < cap)
            list.push_back(record);
    }
}

// The list between its begin line (with the count) and its end line, each record by write.
template <class Record, class Write>
void WriteList(wxCLocaleTextOutputStream& text, const wxChar* begin, const wxChar* end, std::vector<Record>& list,
               Write write)
{
    // The count is token 1 of the begin line, after the tab, which is where ReadFile looks for it.
    text << begin << wxT(" \t") << static_cast<int>(list.size()) << wxT("\n");
    for (Record& record : list)
        write(record);
    text << end << wxT(" \n");
}

// The usual form, for records that write themselves to the byte stream without further data. The
// begin and end lines go through text and the records straight to out, so the order in the file is
// the order of the calls.
template <class Record>
void WriteList(wxOutputStream& out, wxCLocaleTextOutputStream& text, const wxChar* begin, const wxChar* end,
               std::vector<Record>& list)
{
    WriteList(text, begin, end, list, [&out](Record& record) { record.WriteHeader(out); });
}

} // namespace

// The result tells only whether out was good on entry; a failure during writing shows in the state
// of out, which WriteFile asks for right after this call.
int CAcquisitionSettings::WriteAcquisitionHeader(wxOutputStream& out) const
{
    if (!out.IsOk())
        return ERROR_OPENING_FOR_WRITING;
    wxCLocaleTextOutputStream text(out, wxEOL_NATIVE, wxConvUTF8);
    text << wxT("BEGIN_HEADER \n");
    // The number is fixed here and does not come from m_version, which holds the Reset value or
    // what a header gave. Writing settings that were read from a file therefore does not repeat
    // that file's number.
    text << wxT("VERSION \t") << 4.343f << wxT("\n");
    // Without a valid start time the line is left out, and a reader then keeps the start time it
    // already had.
    if (m_start_time.IsValid())
        text << wxT("STARTTIME \t") << m_start_time.Format(START_TIME_FORMAT) << wxT("\n");
    text << wxT("SPEED \t") << m_speed << wxT("\n");
    text << wxT("ANALOG_CH_USED \t") << Bits(m_ain_used) << wxT("\n");
    text << wxT("DAC_CHANNELS_USED \t") << Bits(m_dac_used) << wxT("\n");
    text << wxT("DIN_CHANNELS_USED \t") << Bits(m_din_used) << wxT("\n");
    // Redundant on purpose: ReadAcquisitionHeader counts the used sets again and compares. Three
    // analog inputs and one stimulator output give 4.
    const size_t channels = m_ain_used.count() + m_dac_used.count() + m_din_used.count();
    text << wxT("NUM_CHANNELS \t") << static_cast<int>(channels) << wxT("\n");
    // Counts and positions are written whole: a fast recording passes 2^31 samples.
    text << wxT("NUM_CH_POINTS \t") << Decimal(m_num_points) << wxT("\n");
    text << wxT("BINARY_DATA \t") << Decimal(m_binary_data) << wxT("\n");
    // An option word of which only bit 0 is used, for the advanced event setup; the reader tests
    // that bit alone.
    text << wxT("ACQ_SETTINGS_OPTIONS: ") << (m_advanced_event_setup ? 1u : 0u) << wxT("\n");
    text << wxT("END_HEADER \n");
    return 0;
}

int CAcquisitionSettings::WriteFile(wxOutputStream& out, double display_time, long cursor1, long cursor2)
{
    WriteAcquisitionHeader(out);
    if (!out.IsOk())
        return ERROR_OPENING_FOR_WRITING;
    wxCLocaleTextOutputStream text(out, wxEOL_NATIVE, wxConvUTF8);
    text << wxT("BEGIN_ACQUISITION_SETTINGS \n");
    text << wxT("NUM_CH_DISPLAYED \t") << Bits(m_displayed) << wxT("\n");
    // Titles, names and the user name pass through Blanked, since a tab or line end inside them
    // would shift the values behind them or start a new line when read back.
    text << wxT("ACQUISITION_MODE \t") << m_acquisition_mode << wxT("\t")
         << CTextFields::Blanked(m_sweep_title, LINE_BREAKING) << wxT("\n");
    // The group number and its index go out as one unsigned value: group 2 with index 3 is written
    // as 131075.
    text << wxT("SWEEP_INFO \t") << m_num_sweeps << wxT("\t") << m_sweep_delay << wxT("\t")
         << static_cast<unsigned int>(m_recording_group) << wxT("\t") << m_save_file_every << wxT("\n");
    // The stimulator mask is 64 bits wide, hence Decimal: 5 starts outputs 0 and 2.
    text << wxT("START_MODE \t") << m_start_mode << wxT("\t") << m_trigger_channel << wxT("\t") << m_trigger_high
         << wxT("\t") << m_trigger_low << wxT("\t") << Decimal(m_start_stimulator) << wxT("\n");
    text << wxT("TRIGGER \t") << m_trigger_type << wxT("\t") << m_trigger_time << wxT("\n");
    text << wxT("STOP_MODE \t") << m_stop_mode << wxT("\t") << m_stop_time << wxT("\n");
    text << wxT("DEVICE_SETTINGS \t") << m_num_ain_available << wxT("\t") << m_num_dac_available << wxT("\t")
         << m_num_din_available << wxT("\t") << m_num_dout_available << wxT("\t") << m_max_speed << wxT("\t")
         << (m_shared_speed ? 1 : 0) << wxT("\n");
    WriteList(out, text, wxT("AIN_CH_CALIBRATION_BEGIN"), wxT("AIN_CH_CALIBRATION_END"), m_ain_calibration);
    // Each list has its own keyword pair, and the begin keyword alone tells the reader which list
    // follows, so the lists do not depend on this order.
    WriteList(out, text, wxT("DAC_CH_CALIBRATION_BEGIN"), wxT("DAC_CH_CALIBRATION_END"), m_dac_calibration);
    WriteList(out, text, wxT("DIN_CH_CALIBRATION_BEGIN"), wxT("DIN_CH_CALIBRATION_END"), m_din_calibration);
    WriteList(out, text, wxT("COMP_CH_CALIBRATION_BEGIN"), wxT("COMP_CH_CALIBRATION_END"), m_comp_calibration);
    WriteList(out, text, wxT("COMP_CH_SETTINGS_BEGIN"), wxT("COMP_CH_SETTINGS_END"), m_comp_settings);
    // Every output's record stores the increments of all outputs.
    WriteList(text, wxT("DAC_SETTINGS_BEGIN"), wxT("DAC_SETTINGS_END"), m_dac_settings,
              [&out, this](const CDacChannelSettings& output) { output.WriteHeader(out, DacToolbarSteps()); });
    // A negative display time means there is no view to store. ReadFile then returns its defaults
    // for the time and both cursors.
    if (display_time >= 0)
        text << wxT("DSPL_TIME:\t") << display_time << wxT("\t") << Decimal(cursor1) << wxT("\t") << Decimal(cursor2)
             << wxT("\n");
    text << wxT("AUDIO_CHANNEL:\t") << m_audio_channel << wxT("\n");
    text << wxT("DEVICE_NAME_SN:\t") << CTextFields::Blanked(m_hardware_name, LINE_BREAKING) << wxT("\t")
         << CTextFields::Blanked(m_hardware_serial, LINE_BREAKING) << wxT("\n");
    text << wxT("START_BAROMETRIC_PRESSURE:\t") << m_barometric_pressure << wxT("\n");
    text << wxT("PC_USERNAME:\t") << CTextFields::Blanked(m_user_name, LINE_BREAKING) << wxT("\n");
    text << wxT("END_ACQUISITION_SETTINGS \n");
    return 0;
}

// Changes only the fields whose lines are present, so apart from the binary-data value, which
// starts at 0, a missing line leaves the earlier value. Unknown lines, BEGIN_HEADER among them,
// are passed over, and reading stops right after END_HEADER so that the settings text can follow
// in the same stream.
int CAcquisitionSettings::ReadAcquisitionHeader(wxInputStream& in)
{
    m_binary_data = 0;
    int channels = 0;
    wxCLocaleTextInputStream text(in, wxT(" \t"), wxConvUTF8);
    bool ended = false;
    while (!ended && CanRead(in)) {
        const wxString line = text.ReadLine();
        const std::vector<wxString> tokens = WhiteTokens(line);
        const wxString value = Value(tokens, 1);
        int64_t number = 0;
        switch (Classify(line, HEADER_KEYWORDS)) {
        case H_END:
            ended = true;
            break;
        case H_VERSION:
            CTextFields::ReadDecimal(value, m_version);
            break;
        case H_STARTTIME:
            ReadStartTime(tokens, m_start_time);
            break;
        case H_SPEED:
            CTextFields::ReadDecimal(value, m_speed);
            break;
        case H_ANALOG_USED:
            ReadBits(value, m_ain_used);
            break;
        case H_DAC_USED:
            ReadBits(value, m_dac_used);
            break;
        case H_DIN_USED:
            ReadBits(value, m_din_used);
            break;
        case H_NUM_CHANNELS:
            CTextFields::ReadInteger(value, channels);
            break;
        case H_NUM_POINTS:
            // Zero and negative counts are ignored, and the field keeps the value it had.
            if (CRecordLine::LeadingInteger(value, number) && number > 0)
                m_num_points = number;
            break;
        case H_BINARY_DATA:
            CTextFields::ReadInteger(value, m_binary_data);
            break;
        case H_OPTIONS:
            if (CRecordLine::LeadingInteger(value, number))
                m_advanced_event_setup = (number & 1) != 0;
            break;
        default:
            break;
        }
    }
    const size_t used = m_ain_used.count() + m_dac_used.count() + m_din_used.count();
    // Without a NUM_CHANNELS line, channels stays 0 and the check passes only when all three used
    // sets are empty. The negative case is tested first because the cast would turn -1 into a huge
    // count.
    return channels >= 0 && static_cast<size_t>(channels) == used ? 0 : ERROR_CHANNEL_COUNT_MISMATCH;
}

int CAcquisitionSettings::ReadFile(wxInputStream& in, double& display_time, long& cursor1, long& cursor2)
{
    // Everything is put back to its defaults before the first line is read, so a line missing from
    // the file cannot leave a value from the settings held before.
    Reset();
    display_time = 10;
    cursor1 = -1;
    cursor2 = -1;
    // The result is dropped: a disagreement over the channel count does not stop the settings from
    // being read, and callers of ReadFile do not learn of it.
    ReadAcquisitionHeader(in);
    wxCLocaleTextInputStream text(in, wxT(" \t"), wxConvUTF8);
    bool ended = false;
    while (!ended && CanRead(in)) {
        const wxString line = text.ReadLine();
        // The values are split at tabs, while Classify looks for the keyword in the first
        // blank-separated word. The blank between keyword and first tab thus stays in token 0 and
        // never reaches a value.
        const std::vector<wxString> v = TabTokens(line);
        switch (Classify(line, SETTINGS_KEYWORDS)) {
        case S_END:
            ended = true;
            break;
        case S_DISPLAYED:
            // The shown channels follow from the records; the line is not read back.
            break;
        case S_MODE:
            CTextFields::ReadInteger(Value(v, 1), m_acquisition_mode);
            if (v.size() > 2)
                m_sweep_title = v[2];
            break;
        case S_SWEEP_INFO:
            CTextFields::ReadInteger(Value(v, 1).Strip(wxString::both), m_num_sweeps);
            CTextFields::ReadDecimal(Value(v, 2).Strip(wxString::both), m_sweep_delay);
            // The last two values are optional; a line that ends after the sweep delay leaves the
            // group and the saving interval at their defaults.
            if (v.size() > 3)
                CTextFields::ReadInteger(v[3], m_recording_group);
            if (v.size() > 4)
                CTextFields::ReadInteger(v[4], m_save_file_every);
            break;
        case S_START_MODE:
            CTextFields::ReadInteger(Value(v, 1), m_start_mode);
            CTextFields::ReadInteger(Value(v, 2), m_trigger_channel);
            CTextFields::ReadDecimal(Value(v, 3), m_trigger_high);
            CTextFields::ReadDecimal(Value(v, 4), m_trigger_low);
            if (v.size() > 5)
                CTextFields::ReadInteger(v[5], m_start_stimulator);
            break;
        case S_TRIGGER:
            CTextFields::ReadInteger(Value(v, 1), m_trigger_type);
            CTextFields::ReadDecimal(Value(v, 2), m_trigger_time);
            break;
        case S_STOP_MODE:
            CTextFields::ReadInteger(Value(v, 1), m_stop_mode);
            CTextFields::ReadDecimal(Value(v, 2), m_stop_time);
            break;
        case S_DEVICE: {
            CTextFields::ReadInteger(Value(v, 1), m_num_ain_available);
            CTextFields::ReadInteger(Value(v, 2), m_num_dac_available);
            CTextFields::ReadInteger(Value(v, 3), m_num_din_available);
            CTextFields::ReadInteger(Value(v, 4), m_num_dout_available);
            CTextFields::ReadDecimal(Value(v, 5), m_max_speed);
            // Starts from the present flag and is stored only when a number was read, so a line
            // without this value changes nothing.
            int shared = m_shared_speed ? 1 : 0;
            if (CTextFields::ReadInteger(Value(v, 6), shared))
                m_shared_speed = shared > 0;
            break;
        }
        case S_AIN_LIST:
            // The records are read from in directly, between two ReadLine calls of text. This
            // works only as long as text takes no characters beyond the line it returns; a
            // buffering reader would swallow the first record.
            ReadList(in, Value(v, 1), m_ain_calibration, MAX_ANALOG);
            break;
        case S_DAC_LIST:
            ReadList(in, Value(v, 1), m_dac_calibration, MAX_STIM);
            break;
        case S_DIN_LIST:
            ReadList(in, Value(v, 1), m_din_calibration, MAX_DIGITAL);
            break;
        case S_COMP_LIST:
            ReadList(in, Value(v, 1), m_comp_calibration, MAX_COMPUTED);
            break;
        case S_COMP_SETTINGS:
            ReadList(in, Value(v, 1), m_comp_settings, MAX_COMPUTED);
            break;
        case S_DAC_SETTINGS:
            ReadList(in, Value(v, 1), m_dac_settings, MAX_STIM);
            // Every record carries the increments of all outputs: the last one read gives them.
            SetDacSettings(m_dac_settings);
            break;
        case S_DISPLAY_TIME:
            CTextFields::ReadDecimal(Value(v, 1), display_time);
            if (v.size() > 2)
                CTextFields::ReadInteger(v[2], cursor1);
            if (v.size() > 3)
                CTextFields::ReadInteger(v[3], cursor2);
            break;
        case S_AUDIO:
            CTextFields::ReadInteger(Value(v, 1), m_audio_channel);
            break;
        case S_DEVICE_NAME:
            // Name and serial number are taken whole, inner blanks included, because only tabs
            // separate them.
            m_hardware_name = Value(v, 1);
            m_hardware_serial = Value(v, 2);
            break;
        case S_PRESSURE:
            CTextFields::ReadInteger(Value(v, 1), m_barometric_pressure);
            break;
        case S_USER:
            m_user_name = Value(v, 1);
            break;
        default:
            break;
        }
    }
    // Input that ends before END_ACQUISITION_SETTINGS also arrives here, with the values read so
    // far and defaults for the rest.
    return 0;
}
