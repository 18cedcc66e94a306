/*
 * Keeps a set of display preferences and turns it into a block of key lines and back. WriteFile
 * sends the fields through a CBlockWriter, one key to a line. ReadFile first calls Reset, then
 * hands each line to a short-lived CReader, which stores the values straight into the settings
 * object until the end key or the end of the stream. The two directions share nothing but the key
 * names and the position of each value after its key, so a change on one side needs the same
 * change on the other. The constructors, Reset and assign each treat a different set of fields,
 * which matters when a field is added.
 */
#include "CDisplaySettings.h"

#include "CPlurimondConstants.h"

#include "CKeyLine.h"
#include "CTextFields.h"
#include "wxCLocaleTextInputStream.h"
#include "wxCLocaleTextOutputStream.h"

#include <cstdint>
#include <limits>

namespace {

// Defaults of the computed, stimulator-output and digital-input bar colours.
const CZvoColour CompChBarColor(200, 255, 200);
const CZvoColour DacChBarColor(255, 200, 200);
const CZvoColour DinChBarColor(120, 120, 255);

const CZvoColour STOCK_WHITE(255, 255, 255);
const CZvoColour STOCK_BLACK(0, 0, 0);

// Bit i of these masks turns on entry i of m_visible_functions. Both masks fit in its 25 bits.
constexpr unsigned long TEACHING_FUNCTIONS = 0x741DDF;
constexpr unsigned long MINIMAL_FUNCTIONS = 0x8F;
constexpr long OLD_MAX_DISPLAY_LENGTH = 100000;
// Reset uses this for the ordinary and the online limit alike.
constexpr long NEW_MAX_DISPLAY_LENGTH = 300000;

// The 64-bit fields are stored through their low 32 bits.
int Low32(long value)
{
    // The unsigned steps drop the high bits without a signed overflow: 4294967297 becomes 1, while
    // 300000 and -1 come out unchanged.
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}

// Builds one line by chained calls. Each value brings its own ": " in front, so MAIN_CURSOR with
// colour 255, 0, 0, width 1 and click width 5 becomes "MAIN_CURSOR: 255: 0: 0: 1: 5:".
class CBlockWriter
{
public:
    // ReadFile decodes with the same UTF-8 conversion; the two must agree or text outside ASCII,
    // such as a hardware name, would not come back.
    explicit CBlockWriter(wxOutputStream& stream) : m_text(stream, wxEOL_NATIVE, wxConvUTF8) {}

    // For the lines that carry no value: the begin and end marks of the block.
    void Keyword(const wchar_t* keyword) { m_text << keyword << "\n"; }
    // "KEY: v1: v2 ..." with ":" after the last value when the line ends with a colon.
    CBlockWriter& Key(const wchar_t* key)
    {
        m_text << key;
        return *this;
    }
    // Takes an int, so the long fields have to pass through Low32 first.
    CBlockWriter& Value(int value)
    {
        m_text << ": " << value;
        return *this;
    }
    CBlockWriter& Text(const wxString& value)
    {
        m_text << ": " << value;
        return *this;
    }
    // Red, green, blue is the order in which CReader::Colour takes tokens 1 to 3.
    CBlockWriter& Colour(const CZvoColour& colour)
    {
        return Value(colour.Red()).Value(colour.Green()).Value(colour.Blue());
    }
    // A line is open until one of these two is called; without it the next key would run on behind
    // the last value.
    void EndWithColon() { m_text << ":\n"; }
    void End() { m_text << "\n"; }

private:
    wxCLocaleTextOutputStream m_text;
};

// Puts the highest entry first, so entry 0 is the last character. With only entries 0 and 2 on,
// the text is 22 zeros followed by "101". CReader::VisibleFunctions counts from the right for this
// reason.
wxString VisibleFunctionBits(const std::bitset<CDisplaySettings::NUM_VISIBLE_FUNCTIONS>& bits)
{
    wxString text;
    // The index is signed so that i >= 0 can turn false after entry 0.
    for (int i = CDisplaySettings::NUM_VISIBLE_FUNCTIONS - 1; i >= 0; --i)
        text += bits.test(i) ? '1' : '0';
    return text;
}

// A stored name must stay on its one line.
} // namespace

// Applies one key line of the block to the record.
class CDisplaySettings::CReader
{
public:
    // Holds references only, so the settings and the line must outlive the reader. ReadFile makes
    // a new reader for each line.
    CReader(CDisplaySettings& settings, const CKeyLine& line) : m_s(settings), m_line(line) {}

    // False when the line ends the block.
    bool Apply();

private:
    void Colour(CZvoColour& colour) const;
    void Number(size_t i, int& field) const { m_line.GetInt(i, field); }
    void Number(size_t i, long& field) const { m_line.GetLong(i, field); }
    // A token that may be absent: its default then, and the failure rule when it is there.
    // A division count is stored less one. A field at the top of int's range (longer
    // numbers are read as that) names no count an int holds: the count stays.
    void DivisionCount(size_t i, int& count) const
    {
        int stored = 0;
        // WriteFile stores 8 divisions as 7, and a stored 7 gives 8 again here. The limit is
        // tested before the addition because adding 1 to the largest int would overflow.
        if (m_line.GetInt(i, stored) && stored < std::numeric_limits<int>::max())
            count = stored + 1;
    }
    void Optional(size_t i, int& field, int absent) const
    {
        // A line too short to hold token i gives the caller's default, not the value the field had
        // before.
        if (m_line.Has(i))
            Number(i, field);
        else
            field = absent;
    }
    void GraphBackground() const;
    void Grid() const;
    void Voltmeter() const;
    void VisibleFunctions() const;
    void StartupOptions() const;

    CDisplaySettings& m_s;
    const CKeyLine& m_line;
};

void CDisplaySettings::CReader::Colour(CZvoColour& colour) const
{
    // Starting from the present colour means that a part GetLong does not fill in keeps its value.
    long parts[3] = {colour.Red(), colour.Green(), colour.Blue()};
    // Token 1 is the first value after the key, hence i + 1.
    for (size_t i = 0; i < 3; ++i)
        m_line.GetLong(i + 1, parts[i]);
    // Only the low 8 bits of each part count: 300 becomes 44 and -1 becomes 255.
    colour.Set(static_cast<uint8_t>(parts[0] & 0xFF), static_cast<uint8_t>(parts[1] & 0xFF),
               static_cast<uint8_t>(parts[2] & 0xFF));
}

void CDisplaySettings::CReader::GraphBackground() const
{
    Colour(m_s.m_graph_background_color);
    // The width is checked in a local variable, so the field receives nothing outside 1 to 10. A
    // missing or unreadable width, 0 and 11 all give 1.
    int width = 1;
    if (!m_line.GetInt(4, width) || width < 1 || width > 10)
        width = 1;
    m_s.m_graph_line_width = width;
}

// Tokens 4 and 5 are stored less one, but the minor counts in tokens 6 and 7 are stored as they
// are. A line that ends after token 5 gets 2 and 0 for the minor counts.
void CDisplaySettings::CReader::Grid() const
{
    Colour(m_s.m_grid_color);
    DivisionCount(4, m_s.m_num_divisions);
    DivisionCount(5, m_s.m_num_time_divisions);
    Optional(6, m_s.m_num_minor_divisions, 2);
    Optional(7, m_s.m_num_minor_time_divisions, 0);
}

void CDisplaySettings::CReader::Voltmeter() const
{
    Number(1, m_s.m_voltmeter_setting);
    // Font 2 comes before font 1 in the line, as WriteFile puts them. Changing the order on one
    // side alone would exchange the fonts. A font that is absent keeps the default set by Reset.
    if (m_line.Has(2))
        m_s.m_voltmeter_font2.SetNativeFontInfo(m_line.GetTokenNoLeadingBlanks(2));
    if (m_line.Has(3))
        m_s.m_voltmeter_font1.SetNativeFontInfo(m_line.GetTokenNoLeadingBlanks(3));
}

void CDisplaySettings::CReader::VisibleFunctions() const
{
    // Token 1 is the number of bits that WriteFile puts in front; it is not used here. The bit
    // text itself is token 2.
    if (!m_line.Has(2))
        return;
    // The cut to 25 characters keeps i inside the bitset, whose set() throws for a position past
    // its end.
    const wxString text = m_line.GetTokenNoLeadingBlanks(2).Left(NUM_VISIBLE_FUNCTIONS);
    std::bitset<NUM_VISIBLE_FUNCTIONS> bits;
    const size_t length = text.length();
    for (size_t i = 0; i < length; ++i) {
        // Reads from the right, so the last character is entry 0: "101" turns on entries 0 and 2.
        // A text shorter than 25 characters leaves the higher entries off.
        const wxUniChar c = text[length - 1 - i];
        if (c != '0' && c != '1')
            return; // not a bit text: the set stays as it is
        bits.set(i, c == '1');
    }
    // Assigned only after the whole text has passed, so a bad character near its end cannot leave
    // a half-changed set.
    m_s.m_visible_functions = bits;
}

void CDisplaySettings::CReader::StartupOptions() const
{
    long options = 0;
    // An unreadable number leaves all three options as they are.
    if (!m_line.GetLong(1, options))
        return;
    // One bit for each option, as packed by WriteFile. A stored 3 turns on the tips and option 1
    // and turns off option 2, the same state that Reset gives.
    m_s.m_show_tips_at_startup = (options & 1) != 0;
    m_s.m_startup_option1 = (options & 2) != 0;
    m_s.m_startup_option2 = (options & 4) != 0;
}

// Stores the line's values in the field its key names. A key not listed here changes nothing and
// still returns true, which is how the begin line and unknown keys are passed over. The lines may
// come in any order; if a key is repeated, the later line is applied on top of the earlier one.
bool CDisplaySettings::CReader::Apply()
{
    const wxString& key = m_line.GetKey();
    if (key == "END_DISPLAY_SETTINGS")
        return false;
    if (key == "RAW_CH_BAR")
        Colour(m_s.m_raw_ch_bar_color);
    else if (key == "COMP_CH_BAR")
        Colour(m_s.m_comp_ch_bar_color);
    else if (key == "DAC_CH_BAR")
        Colour(m_s.m_dac_ch_bar_color);
    else if (key == "DIN_CH_BAR")
        Colour(m_s.m_din_ch_bar_color);
    else if (key == "GRAPH_BACKGROUND")
        GraphBackground();
    else if (key == "GRAPH_DISABLED_BACKGROUND")
        Colour(m_s.m_graph_disabled_background_color);
    else if (key == "GRID")
        Grid();
    else if (key == "MAIN_CURSOR") {
        Colour(m_s.m_cursor_color);
        Number(4, m_s.m_cursor_width);
        // A line without token 5 gives a click width of 5, the value that Reset uses too.
        Optional(5, m_s.m_cursor_click_width, 5);
    } else if (key == "BLOCK_SEPARATOR") {
        Colour(m_s.m_block_separator_color);
        Number(4, m_s.m_block_separator_width);
    } else if (key == "MARK_CURSOR") {
        Colour(m_s.m_mark_line_color);
        Number(4, m_s.m_mark_line_width);
    } else if (key == "VOLTMETER")
        Voltmeter();
    else if (key == "DATA_PRECISION")
        Number(1, m_s.m_data_precision);
    else if (key == "DATA_SEPARATOR")
        Number(1, m_s.m_data_separator);
    else if (key == "LANGUAGE")
        Number(1, m_s.m_language);
    else if (key == "VISIBLE_FUNCTIONS")
        VisibleFunctions();
    else if (key == "MAX_DISPLAY_LENGTH") {
        Number(1, m_s.m_max_display_length);
        // Older files stored the former default; it reads as the current one.
        if (m_s.m_max_display_length == OLD_MAX_DISPLAY_LENGTH)
            m_s.m_max_display_length = NEW_MAX_DISPLAY_LENGTH;
    } else if (key == "MAX_ONLINE_DISPLAY_LENGTH")
        Number(1, m_s.m_max_online_display_length);
    else if (key == "STARTUP_DISPLAY_OPTIONS")
        StartupOptions();
    else if (key == "STARTUP_TIP_INDEX")
        Number(1, m_s.m_startup_tip_index);
    else if (key == "LAST_USED_HARDWARE")
        m_s.m_last_used_hardware = m_line.GetTextAfterKey();
    else if (key == "ANALYSIS_BUTTON_INDEX")
        Number(1, m_s.m_analysis_button_index);
    else if (key == "SOCKET_SERVER_PORT")
        Number(1, m_s.m_socket_server_port);
    else if (key == "METABOLIC_ANALYSIS_TYPE")
        Number(1, m_s.m_metabolic_analysis_type);
    else if (key == "NUM_COLUMN_IN_JOURNAL_SHEET") {
        Number(1, m_s.m_num_journal_sheet_columns);
        // Zero and negative counts become 10. WriteFile applies the same rule before it stores the
        // count.
        if (m_s.m_num_journal_sheet_columns < 1)
            m_s.m_num_journal_sheet_columns = DEFAULT_JOURNAL_COLUMNS;
    } else if (key == "DISPLAY_SCALING")
        Number(1, m_s.m_display_scaling);
    return true;
}

CDisplaySettings::CDisplaySettings()
{
    // Reset has to come first. It sets the journal column count to 10, which is replaced by 26
    // below, and it leaves several other fields alone that are then set here.
    Reset();
    m_voltmeter_setting = 1;
    m_num_journal_sheet_columns = 26;
    m_num_divisions = 8;
    m_num_time_divisions = 8;
    m_num_minor_divisions = 2;
    m_num_minor_time_divisions = 0;
    m_data_separator = 1;
    m_graph_line_width = 1;
    m_language = 1;
    m_visible_functions.set();
    m_analysis_button_index = 0;
    m_metabolic_analysis_type = 0;
    m_socket_server_port = 0;
    m_display_scaling = 100;
    m_last_used_hardware.clear();
}

CDisplaySettings::CDisplaySettings(const CDisplaySettings& other)
{
    // The background selection is not copied, so a new copy starts with the normal background from
    // the member's initializer.
    assign(other);
}

CDisplaySettings& CDisplaySettings::operator=(const CDisplaySettings& other)
{
    // An assigned object keeps its own background selection, because assign leaves that out.
    if (this != &other)
        assign(other);
    return *this;
}

// Copy construction and assignment both go through this list. A new field must be added here, or
// copies will silently carry its default or old value.
void CDisplaySettings::assign(const CDisplaySettings& other)
{
    m_raw_ch_bar_color = other.m_raw_ch_bar_color;
    m_comp_ch_bar_color = other.m_comp_ch_bar_color;
    m_dac_ch_bar_color = other.m_dac_ch_bar_color;
    m_din_ch_bar_color = other.m_din_ch_bar_color;
    m_graph_background_color = other.m_graph_background_color;
    m_graph_disabled_background_color = other.m_graph_disabled_background_color;
    m_grid_color = other.m_grid_color;
    m_num_divisions = other.m_num_divisions;
    m_num_time_divisions = other.m_num_time_divisions;
    m_num_minor_divisions = other.m_num_minor_divisions;
    m_num_minor_time_divisions = other.m_num_minor_time_divisions;
    m_display_scaling = other.m_display_scaling;
    m_cursor_color = other.m_cursor_color;
    m_cursor_width = other.m_cursor_width;
    m_cursor_click_width = other.m_cursor_click_width;
    m_block_separator_color = other.m_block_separator_color;
    m_block_separator_width = other.m_block_separator_width;
    m_mark_line_color = other.m_mark_line_color;
    m_mark_line_width = other.m_mark_line_width;
    m_voltmeter_font1 = other.m_voltmeter_font1;
    m_voltmeter_font2 = other.m_voltmeter_font2;
    m_voltmeter_setting = other.m_voltmeter_setting;
    m_num_journal_sheet_columns = other.m_num_journal_sheet_columns;
    m_data_precision = other.m_data_precision;
    m_visible_functions = other.m_visible_functions;
    m_data_separator = other.m_data_separator;
    m_graph_line_width = other.m_graph_line_width;
    m_max_display_length = other.m_max_display_length;
    m_max_online_display_length = other.m_max_online_display_length;
    m_language = other.m_language;
    m_show_tips_at_startup = other.m_show_tips_at_startup;
    m_startup_option1 = other.m_startup_option1;
    m_startup_tip_index = other.m_startup_tip_index;
    m_startup_option2 = other.m_startup_option2;
    m_last_used_hardware = other.m_last_used_hardware;
    m_analysis_button_index = other.m_analysis_button_index;
    m_metabolic_analysis_type = other.m_metabolic_analysis_type;
    m_socket_server_port = other.m_socket_server_port;
}

// Does not touch the grid division counts, voltmeter setting, visible functions, data separator,
// graph line width, language or last used hardware. After a Reset these still hold what they held
// before.
void CDisplaySettings::Reset()
{
    m_num_journal_sheet_columns = DEFAULT_JOURNAL_COLUMNS;
    m_metabolic_analysis_type = 0;
    m_analysis_button_index = 0;
    m_startup_tip_index = 0;
    m_socket_server_port = 0;
    m_max_display_length = NEW_MAX_DISPLAY_LENGTH;
    m_max_online_display_length = NEW_MAX_DISPLAY_LENGTH;
    m_show_tips_at_startup = true;
    m_startup_option1 = true;
    m_startup_option2 = false;
    m_raw_ch_bar_color.Set(200, 200, 255);
    m_comp_ch_bar_color = CompChBarColor;
    m_dac_ch_bar_color = DacChBarColor;
    m_din_ch_bar_color = DinChBarColor;
    m_graph_background_color = STOCK_WHITE;
    m_graph_disabled_background_color.Set(240, 240, 240);
    m_grid_color.Set(210, 210, 210);
    m_cursor_color.Set(255, 0, 0);
    m_block_separator_color = STOCK_BLACK;
    m_mark_line_color = STOCK_BLACK;
    // This is a pointer to a member, not an address inside one object, so it selects a colour in
    // whichever object it is applied to.
    m_current_background_color = &CDisplaySettings::m_graph_background_color;
    m_cursor_width = 1;
    m_cursor_click_width = 5;
    m_data_precision = 3;
    m_block_separator_width = 3;
    m_mark_line_width = 1;
    m_voltmeter_font1.SetDefault();
    m_voltmeter_font2.SetDefault();
    m_display_scaling = 100;
}

// The line order is free for ReadFile, but the order of the values within a line is not. The
// result is 0 in every case and says nothing about the state of the stream.
int CDisplaySettings::WriteFile(wxOutputStream& stream)
{
    CBlockWriter out(stream);
    out.Keyword(L"BEGIN_DISPLAY_SETTINGS");
    out.Key(L"RAW_CH_BAR").Colour(m_raw_ch_bar_color).EndWithColon();
    out.Key(L"COMP_CH_BAR").Colour(m_comp_ch_bar_color).EndWithColon();
    out.Key(L"DAC_CH_BAR").Colour(m_dac_ch_bar_color).EndWithColon();
    out.Key(L"DIN_CH_BAR").Colour(m_din_ch_bar_color).EndWithColon();
    out.Key(L"GRAPH_BACKGROUND").Colour(m_graph_background_color).Value(m_graph_line_width).EndWithColon();
    // The two main counts go out less one, so 8 divisions are written as 7; DivisionCount adds the
    // one again.
    out.Key(L"GRID")
        .Colour(m_grid_color)
        .Value(m_num_divisions - 1)
        .Value(m_num_time_divisions - 1)
        .Value(m_num_minor_divisions)
        .Value(m_num_minor_time_divisions)
        .EndWithColon();
    out.Key(L"MAIN_CURSOR").Colour(m_cursor_color).Value(m_cursor_width).Value(m_cursor_click_width).EndWithColon();
    out.Key(L"BLOCK_SEPARATOR").Colour(m_block_separator_color).Value(m_block_separator_width).EndWithColon();
    out.Key(L"MARK_CURSOR").Colour(m_mark_line_color).Value(m_mark_line_width).EndWithColon();
    out.Key(L"VOLTMETER")
        .Value(m_voltmeter_setting)
        .Text(m_voltmeter_font2.GetNativeFontInfoDesc())
        .Text(m_voltmeter_font1.GetNativeFontInfoDesc())
        .EndWithColon();
    out.Key(L"DATA_PRECISION").Value(m_data_precision).End();
    out.Key(L"DATA_SEPARATOR").Value(m_data_separator).End();
    out.Key(L"LANGUAGE").Value(m_language).End();
    out.Key(L"VISIBLE_FUNCTIONS").Value(NUM_VISIBLE_FUNCTIONS).Text(VisibleFunctionBits(m_visible_functions)).End();
    out.Key(L"MAX_DISPLAY_LENGTH").Value(Low32(m_max_display_length)).End();
    out.Key(L"MAX_ONLINE_DISPLAY_LENGTH").Value(Low32(m_max_online_display_length)).End();
    // With tips and option 1 on and option 2 off this is 1 | 2 = 3.
    const unsigned int options =
        (m_show_tips_at_startup ? 1u : 0u) | (m_startup_option1 ? 2u : 0u) | (m_startup_option2 ? 4u : 0u);
    out.Key(L"STARTUP_DISPLAY_OPTIONS").Text(wxString::Format("%u", options)).End();
    out.Key(L"STARTUP_TIP_INDEX").Value(Low32(m_startup_tip_index)).End();
    // A line break inside the name would begin a new line, which ReadFile would take for another
    // key.
    out.Key(L"LAST_USED_HARDWARE").Text(CTextFields::OneLine(m_last_used_hardware)).End();
    out.Key(L"GRAPH_DISABLED_BACKGROUND").Colour(m_graph_disabled_background_color).EndWithColon();
    out.Key(L"ANALYSIS_BUTTON_INDEX").Value(Low32(m_analysis_button_index)).End();
    out.Key(L"SOCKET_SERVER_PORT").Value(Low32(m_socket_server_port)).End();
    out.Key(L"METABOLIC_ANALYSIS_TYPE").Value(Low32(m_metabolic_analysis_type)).End();
    // Corrects the object itself and not just the output, which is why WriteFile cannot be const.
    if (m_num_journal_sheet_columns < 1)
        m_num_journal_sheet_columns = DEFAULT_JOURNAL_COLUMNS;
    out.Key(L"NUM_COLUMN_IN_JOURNAL_SHEET").Value(Low32(m_num_journal_sheet_columns)).End();
    out.Key(L"DISPLAY_SCALING").Value(Low32(m_display_scaling)).End();
    // ReadFile stops at this key; without it, it would go on into whatever follows in the stream.
    out.Keyword(L"END_DISPLAY_SETTINGS");
    return 0;
}

int CDisplaySettings::ReadFile(wxInputStream& stream)
{
    // Keys missing from the block get the Reset values. For the fields that Reset leaves alone,
    // apart from the language set below, a missing key means that the object's earlier value
    // stays.
    Reset();
    m_voltmeter_font1.SetDefault();
    m_voltmeter_font2.SetDefault();
    m_language = 1;
    wxCLocaleTextInputStream text(stream, " \t", wxConvUTF8);
    // Ends at the end key through the break, or when the stream runs out or fails. What was read
    // up to then is kept.
    while (!stream.Eof() && stream.IsOk()) {
        const CKeyLine line(text.ReadLine());
        if (!CReader(*this, line).Apply())
            break;
    }
    // Whatever was selected before, the normal background is current after a read.
    SetCurrentBackGroundColor(true);
    return 0;
}

// Replaces the whole set, so earlier choices of single categories are lost.
void CDisplaySettings::SetTeachingMode(int mode)
{
    if (mode == 0)
        m_visible_functions = std::bitset<NUM_VISIBLE_FUNCTIONS>(TEACHING_FUNCTIONS);
    else if (mode < 0)
        m_visible_functions = std::bitset<NUM_VISIBLE_FUNCTIONS>(MINIMAL_FUNCTIONS);
    else
        m_visible_functions.set();
}

void CDisplaySettings::SetCurrentBackGroundColor(bool normal)
{
    m_current_background_color =
        normal ? &CDisplaySettings::m_graph_background_color : &CDisplaySettings::m_graph_disabled_background_color;
}

wxString CDisplaySettings::DataSeparatorText() const
{
    // The index may come from a file, where its range is not checked, so it is checked here at
    // each use: 0 to 4 are taken as they are, and -1 or 5 falls back to entry 1.
    const int k = m_data_separator;
    return CPlurimondConstants::Data_Separator_String[k >= 0 && k < 5 ? k : 1];
}
