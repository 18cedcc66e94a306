// Blocks filled from a plain text file of numbers: one line a sample row, one field a
// channel's value, brought from the file's speed to the block's on a common tick grid.
#include "CBlockTextImport.h"

#include "CBlock.h"

#include "CTextImportParameters.h"
#include "CTraceLog.h"
#include "CZvoMessageHook.h"
#include "CProgressSink.h"
#include "PlurimondDefines.h"
#include "ZvoErrorCodes.h"
#include "wxCLocaleTextInputStream.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace {

// One line of the file: its bytes while they are plain ASCII, as nearly every line of
// numbers is, else its characters as the program's text reader decodes them.
struct ImportLine
{
    std::string bytes;
    bool ascii = true;
    wxString text;

    bool empty() const { return ascii ? bytes.empty() : text.empty(); }
    void Assign(const wxString& t)
    {
        ascii = std::all_of(t.begin(), t.end(), [](wxUniChar c) { return c.GetValue() < 0x80; });
        if (ascii) {
            bytes.assign(t.begin(), t.end());
        } else {
            bytes.clear();
            text = t;
        }
    }
    wxString Text() const { return ascii ? wxString(bytes.data(), wxConvISO8859_1, bytes.size()) : text; }
    // Calls take with the line's characters and their count.
    template <class Take> auto With(Take&& take) const
    {
        return ascii ? take(bytes.data(), bytes.size()) : take(text.wc_str(), text.length());
    }
};

// Lines of the shared stream, read a chunk at a time. What was read ahead and not used is
// handed back to the stream when the reader goes, so the next block's reader starts at the
// line after the last one taken here. Lines end at a line feed, a carriage return or both;
// the text is UTF-8, and bytes that do not decode come through as the Latin-1 characters
// of the same codes, as the program's text reader gives them.
class ImportLineReader
{
public:
    // The longest part of a line that is kept; the rest of it is passed over.
    static constexpr size_t MAX_LINE_BYTES = size_t(1) << 24;

    explicit ImportLineReader(wxInputStream& stream) : m_stream(stream) {}
    ~ImportLineReader()
    {
        if (m_pos < m_bytes.size())
            m_stream.Ungetch(m_bytes.data() + m_pos, m_bytes.size() - m_pos);
    }
    ImportLineReader(const ImportLineReader&) = delete;
    ImportLineReader& operator=(const ImportLineReader&) = delete;

    // The next line into line; false when the stream had no more text.
    bool ReadLine(ImportLine& line)
    {
        std::string& raw = line.bytes;
        raw.clear();
        bool any = false;
        for (;;) {
            if (m_pos == m_bytes.size() && !Fill())
                break;
            any = true;
            const char* const begin = m_bytes.data() + m_pos;
            const char* const end = m_bytes.data() + m_bytes.size();
            const char* p = begin;
            while (p != end && *p != '\n' && *p != '\r')
                ++p;
            // A line is kept up to MAX_LINE_BYTES: the import reads at most a few thousand
            // fields of it, and a file that is one huge line must not take the memory.
            const size_t room = MAX_LINE_BYTES - std::min(raw.size(), MAX_LINE_BYTES);
            raw.append(begin, std::min(static_cast<size_t>(p - begin), room));
            m_pos += static_cast<size_t>(p - begin);
            if (p == end)
                continue;
            ++m_pos;
            if (*p == '\r' && (m_pos < m_bytes.size() || Fill()) && m_bytes[m_pos] == '\n')
                ++m_pos;
            break;
        }
        line.ascii = std::all_of(raw.begin(), raw.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
        if (!line.ascii) {
            wxMemoryInputStream bytes(raw.data(), raw.size());
            wxCLocaleTextInputStream text(bytes, wxT(" \t"), wxConvUTF8);
            line.text = text.ReadLine();
        }
        return any;
    }

private:
    // More bytes after the used ones; false at the end of the stream or at a read error.
    bool Fill()
    {
        m_bytes.erase(0, m_pos);
        m_pos = 0;
        if (!m_stream.IsOk() && m_stream.GetLastError() != wxSTREAM_EOF)
            return false;
        const size_t kept = m_bytes.size();
        m_bytes.resize(kept + CHUNK);
        m_stream.Read(&m_bytes[kept], CHUNK);
        const size_t got = m_stream.LastRead();
        m_bytes.resize(kept + got);
        return got > 0;
    }

    static constexpr size_t CHUNK = 1 << 16;
    wxInputStream& m_stream;
    std::string m_bytes;
    size_t m_pos = 0;
};

// The field bounds of one line. With only blanks and tabs as delimiters (or none) a field
// is a run of other characters; with a comma, semicolon or colon among them every delimiter
// ends a field, so that two in a row give an empty field and one at the start an empty first
// field. Delimiters at the end of the line give no empty fields in either case. This is how
// the toolkit's tokenizer splits in its default mode (and how the import dialog's preview
// splits), done here without a string per field.
class ImportFieldSplitter
{
public:
    explicit ImportFieldSplitter(const wxString& delimiters) : m_delimiters(delimiters.ToStdWstring())
    {
        m_merge_runs =
            std::all_of(m_delimiters.begin(), m_delimiters.end(), [](wchar_t c) { return c == L' ' || c == L'\t'; });
        for (wchar_t c : m_delimiters) {
            if (c < 128)
                m_ascii[c] = true;
        }
    }
    // Offsets into the line.
    struct Field
    {
        size_t begin;
        size_t end;
    };
    // At most `limit` fields: the import reads only the fields of its columns, and a line of
    // millions of fields would otherwise cost their bounds in memory.
    template <class Char> const std::vector<Field>& Split(const Char* line, size_t length, size_t limit = SIZE_MAX)
    {
        m_fields.clear();
        size_t p = 0;
        if (m_merge_runs) {
            while (p != length && m_fields.size() < limit) {
                while (p != length && IsDelimiter(line[p]))
                    ++p;
                const size_t begin = p;
                while (p != length && !IsDelimiter(line[p]))
                    ++p;
                if (p != begin)
                    m_fields.push_back({begin, p});
            }
            return m_fields;
        }
        while (p != length && m_fields.size() < limit) {
            const size_t begin = p;
            while (p != length && !IsDelimiter(line[p]))
                ++p;
            m_fields.push_back({begin, p});
            if (p != length)
                ++p;
        }
        // Fields cut off by the limit that are all empty count as the line's end, where
        // delimiters give no empty fields.
        if (p != length && !OnlyDelimiters(line, p, length))
            return m_fields;
        while (!m_fields.empty() && m_fields.back().begin == m_fields.back().end)
            m_fields.pop_back();
        // A line of delimiters only is one empty field, as the toolkit's tokenizer gives it.
        if (m_fields.empty() && length > 0)
            m_fields.push_back({length, length});
        return m_fields;
    }

private:
    template <class Char> bool OnlyDelimiters(const Char* line, size_t from, size_t length) const
    {
        for (size_t i = from; i != length; ++i)
            if (!IsDelimiter(line[i]))
                return false;
        return true;
    }
    template <class Char> bool IsDelimiter(Char c) const
    {
        const auto code = static_cast<std::make_unsigned_t<Char>>(c);
        if (code < 128)
            return m_ascii[code];
        return m_delimiters.find(static_cast<wchar_t>(code)) != std::wstring::npos;
    }

    std::wstring m_delimiters;
    bool m_ascii[128] = {};
    bool m_merge_runs = true;
    std::vector<Field> m_fields;
};

template <class Char> bool IsBlank(Char c)
{
    return c == ' ' || c == '\t';
}

wxString FieldText(const char* p, size_t n)
{
    return wxString(p, wxConvISO8859_1, n);
}

wxString FieldText(const wchar_t* p, size_t n)
{
    return wxString(p, n);
}

// A field's number as the program's text reader takes it with the given decimal character:
// blanks around it ignored, reading stops at the first character that fits no number, an
// empty field or one that does not begin with a number is 0. Plain numbers are converted
// here; anything else goes to the text reader itself.
template <class Char> double FieldNumber(const Char* line, const ImportFieldSplitter::Field& field, wchar_t decimal)
{
    const Char* p = line + field.begin;
    const Char* end = line + field.end;
    while (p != end && IsBlank(*p))
        ++p;
    while (end != p && IsBlank(end[-1]))
        --end;
    if constexpr (std::is_same_v<Char, char>) {
        // The usual field: a number with a point and nothing else, read in place.
        const char* digit = p != end && *p == '-' ? p + 1 : p;
        if (decimal == L'.' && digit != end && *digit >= '0' && *digit <= '9') {
            double value = 0;
            const std::from_chars_result r = std::from_chars(p, end, value);
            if (r.ec == std::errc() && r.ptr == end)
                return value;
        }
    }
    char text[64];
    size_t n = 0;
    const Char* q = p;
    if (q != end && *q == '-')
        text[n++] = '-', ++q;
    bool plain = q != end && *q >= '0' && *q <= '9';
    for (; plain && q != end && n < sizeof(text) - 1; ++q) {
        const Char c = *q;
        if (c >= '0' && c <= '9')
            text[n++] = static_cast<char>(c);
        else if (static_cast<wchar_t>(c) == decimal)
            text[n++] = '.';
        else if (c == 'e' || c == 'E' || c == '+' || c == '-')
            text[n++] = static_cast<char>(c);
        else
            plain = false;
    }
    if (plain && q == end) {
        double value = 0;
        const std::from_chars_result r = std::from_chars(text, text + n, value);
        if (r.ec == std::errc() && r.ptr == text + n)
            return value;
    }
    return wxCLocaleTextInputStream::String2Double(FieldText(line + field.begin, field.end - field.begin), decimal);
}

// A speed of the record as a whole number of at least 1; a record read from a damaged file
// may hold anything.
int64_t ImportSpeed(double speed)
{
    if (!(speed >= 1))
        return 1;
    return static_cast<int64_t>(std::min(speed, 2.0e9));
}

// The read step and the emit step of the tick grid for file speed f and block speed b: the
// two speeds rid of their common factors 2 and 5, their product p (at most one million),
// p / f and p / b truncated, both 1 when equal.
void ImportTickSteps(int64_t f, int64_t b, int64_t& read_step, int64_t& emit_step)
{
    f = std::max<int64_t>(f, 1);
    b = std::max<int64_t>(b, 1);
    while (f % 2 == 0 && b % 2 == 0) {
        f /= 2;
        b /= 2;
    }
    while (f % 5 == 0 && b % 5 == 0) {
        f /= 5;
        b /= 5;
    }
    constexpr int64_t MAX_PRODUCT = 1000000;
    const int64_t p = f > MAX_PRODUCT / b ? MAX_PRODUCT : std::min(f * b, MAX_PRODUCT);
    read_step = static_cast<int64_t>(static_cast<double>(p) / static_cast<double>(f));
    emit_step = static_cast<int64_t>(static_cast<double>(p) / static_cast<double>(b));
    if (read_step == emit_step)
        read_step = emit_step = 1;
    // A step of 0 acts on every tick, as a step of 1 does.
    read_step = std::max<int64_t>(read_step, 1);
    emit_step = std::max<int64_t>(emit_step, 1);
}

// Runs the tick grid: `read` is asked for a line at each read slot (false ends the run),
// `emit` gets each emit slot (false ends the run). Ticks where neither slot falls are
// passed over at once.
template <class Read, class Emit> void RunImportTicks(int64_t read_step, int64_t emit_step, Read&& read, Emit&& emit)
{
    int64_t next_read = read_step;
    int64_t next_emit = emit_step;
    for (int64_t k = 0;; k = std::min(next_read, next_emit) + 1) {
        if (k > next_read) {
            if (!read())
                return;
            next_read += read_step;
        }
        if (k > next_emit) {
            if (!emit())
                return;
            next_emit += emit_step;
        }
    }
}

// "Reading File: Line# %d" at line 1000, 11,000, 21,000 ...
class ImportLineStatus
{
public:
    explicit ImportLineStatus(CProgressSink& sink) : m_sink(sink) {}
    bool Passed(int64_t line)
    {
        if (line <= m_mark)
            return false;
        m_mark += 10000;
        m_sink.Message(wxString::Format(_("Reading File: Line# %lld"), static_cast<long long>(line)));
        return true;
    }

private:
    CProgressSink& m_sink;
    int64_t m_mark = 1000;
};

} // namespace

int CBlockTextImport::ImportFile(CBlock& block, const CAcquisitionSettings& settings, CTextImportParameters parameters,
                                 wxString blockFolder, CProgressSink& report, wxInputStream& stream,
                                 wxString& carriedLine, bool& more, wxDateTime& startTime)
{
    CTraceLog::Append(wxT("CBlock::ImportFile entered\n"));
    more = false;
    report.Step(0);
    block.m_acq_settings = settings;
    block.SetupDataChannels();
    {
        std::lock_guard<std::mutex> lock(block.GetMarksMutex());
        block.m_marks.clear();
    }
    block.m_acq_settings.m_start_time = startTime;
    ImportLineReader reader(stream);
    ImportLine line;
    line.Assign(carriedLine);
    bool carried = !carriedLine.empty();

    {
        // The result code tells the caller; the toolkit's own message would come twice.
        wxLogNull quiet;
        if (!wxFileName::DirExists(blockFolder) && !wxFileName::Mkdir(blockFolder, 0777))
            return ERROR_CREATING_ONLINE_FOLDER;
    }
    block.m_block_folder = blockFolder;
    {
        std::lock_guard<std::mutex> lock(block.GetMarksMutex());
        if (block.WriteMarksFile(blockFolder, 0, 1) != 0) {
            const wxString path = block.FileIn(blockFolder, MARK_FILE);
            CTraceLog::Append(wxT("COnlineBlock::SetupChannels: Error creating temporary mark file at: ") + path +
                              wxT("\n"));
            CZvoMessageHook::ShowMessage(_("COnlineBlock::SetupChannels: Error creating temporary mark file at: ") +
                                             path,
                                         _("Message"), wxOK | wxCENTRE);
            return ERROR_OPENING_BUFFER_FOR_WRITING;
        }
        block.m_marks.clear();
    }
    report.Step(10);

    const int64_t file_speed = ImportSpeed(parameters.m_file_speed);
    const int64_t block_speed = ImportSpeed(parameters.m_block_speed);
    const bool filtered = block_speed > file_speed;
    for (CDataChannel* channel : block.m_all_channels) {
        long keep_from = -1;
        channel->SetDataSize(-1, keep_from);
        if (filtered)
            channel->SetupImportFilter(static_cast<int>(block_speed), static_cast<int>(file_speed / 2));
    }
    int64_t read_step = 1;
    int64_t emit_step = 1;
    ImportTickSteps(file_speed, block_speed, read_step, emit_step);

    const int64_t start_row = parameters.m_start_row;
    int64_t line_counter = -1;
    if (carried) {
        line_counter = start_row - 1;
    } else {
        for (int64_t r = 0; r < start_row && reader.ReadLine(line); ++r)
            ++line_counter;
    }
    report.Step(20);

    const bool timed = parameters.m_discontinuous != 0;
    const size_t skip =
        static_cast<size_t>(std::max(timed ? parameters.m_start_column - 1 : parameters.m_start_column, 0));
    const size_t channels =
        std::min(block.m_all_channels.size(), static_cast<size_t>(std::max(parameters.m_num_import_channels, 0)));
    const wchar_t decimal = static_cast<wchar_t>(parameters.m_decimal_char);
    const double gap_limit = 2.0 / static_cast<double>(std::max<int64_t>(file_speed, 1));
    ImportFieldSplitter splitter(parameters.m_delimiters);
    ImportLineStatus status(report);
    int progress = 20;
    int64_t rows = 0;
    bool first_row = true;
    double previous_time = 0;
    double gap = 0;
    RunImportTicks(
        read_step, emit_step,
        [&] {
            if (carried)
                carried = false;
            else if (!reader.ReadLine(line))
                return false;
            ++line_counter;
            if (status.Passed(line_counter)) {
                progress = progress > 100 ? 0 : progress + 1;
                report.Step(progress);
            }
            return true;
        },
        [&] {
            if (line_counter < start_row)
                return true;
            return line.With([&](const auto* chars, size_t length) {
                const std::vector<ImportFieldSplitter::Field>& fields =
                    splitter.Split(chars, length, (timed ? 1 : 0) + skip + channels);
                size_t at = 0;
                if (timed && !fields.empty()) {
                    const double t = FieldNumber(chars, fields[0], decimal);
                    if (first_row)
                        previous_time = t;
                    if (t - previous_time > gap_limit) {
                        carriedLine = line.Text();
                        more = true;
                        gap = t - previous_time;
                        return false;
                    }
                    previous_time = t;
                    first_row = false;
                    at = 1;
                }
                at += skip;
                for (size_t c = 0; c < channels && at < fields.size(); ++c, ++at) {
                    const double value = FieldNumber(chars, fields[at], decimal);
                    if (filtered)
                        block.m_all_channels[c]->ImportandFilterData(value);
                    else
                        block.m_all_channels[c]->AppendToOfflineDisplayData(value);
                }
                ++rows;
                return true;
            });
        });

    report.Step(80);
    block.m_acq_settings.m_num_points = rows;
    if (more) {
        // Times from the file may be anything; the offset is kept within about 30 years.
        const double seconds =
            std::clamp(gap + static_cast<double>(rows) / static_cast<double>(block_speed), 0.0, 1.0e9);
        startTime += wxTimeSpan::Seconds(static_cast<wxLongLong>(static_cast<int64_t>(std::floor(seconds))));
    }
    for (const CDataChannel* channel : block.m_all_channels)
        block.m_acq_settings.m_num_points = std::min<int64_t>(block.m_acq_settings.m_num_points,
                                                              static_cast<int64_t>(channel->GetNumPointsInChannel()));

    report.Message(_("Saving File: Settings..."));
    if (block.WriteSettingsFile(blockFolder) != 0)
        return ERROR_OPENING_FOR_WRITING;
    report.Step(90);
    for (size_t i = 0; i < block.m_all_channels.size(); ++i) {
        report.Message(wxString::Format(_("Saving File: Channel# %d"), static_cast<int>(i) + 1));
        if (block.m_all_channels[i]->SaveChannelData(blockFolder, true) != 0)
            return ERROR_OPENING_FOR_WRITING;
    }
    report.Step(100);
    report.Message(_("Done Reading File"));
    return 0;
}

int CBlockTextImport::ImportAppendFile(CBlock& block, const CAcquisitionSettings& settings,
                                       CTextImportParameters parameters, CProgressSink& report)
{
    CTraceLog::Append(wxT("CBlock::ImportAppendFile entered\n"));
    report.Step(0);
    const int first = std::max(parameters.m_first_channel, 0);
    const int count = std::max(parameters.m_num_import_channels, 0);
    // The channels kept are saved first: rebuilding the channel objects drops their samples.
    for (size_t i = 0; i < std::min(static_cast<size_t>(first), block.m_all_channels.size()); ++i) {
        if (block.m_all_channels[i]->SaveChannelData(block.m_block_folder, false) != 0)
            return ERROR_OPENING_FOR_WRITING;
    }
    const int inputs = static_cast<int>(block.m_acq_settings.m_ain_calibration.size());
    for (int i = first; i < inputs && i < first + count; ++i) {
        CChannelUnitsSettings& units = block.m_acq_settings.m_ain_calibration[static_cast<size_t>(i)];
        if (static_cast<size_t>(i) < settings.m_ain_calibration.size())
            units = settings.m_ain_calibration[static_cast<size_t>(i)];
        const size_t k = static_cast<size_t>(i - first);
        units.SetTitle(k < parameters.m_titles.size() ? parameters.m_titles[k] : wxString());
        const wxString unit = k < parameters.m_units.size() ? parameters.m_units[k] : wxString();
        units.m_units = unit;
        units.m_default_units = unit;
        units.m_mode_index = 0;
        if (static_cast<size_t>(i) < block.m_acq_settings.m_displayed.size())
            block.m_acq_settings.m_displayed.set(static_cast<size_t>(i));
        if (static_cast<size_t>(i) < block.m_acq_settings.m_ain_used.size())
            block.m_acq_settings.m_ain_used.set(static_cast<size_t>(i));
    }
    block.SetupDataChannels();

    // A file that cannot be read adds channels of zeros, as a file without data does.
    std::unique_ptr<wxFFileInputStream> file;
    {
        wxLogNull quiet;
        file = std::make_unique<wxFFileInputStream>(parameters.m_file_name, wxT("rb"));
    }
    ImportLineReader reader(*file);
    report.Step(10);
    for (size_t i = static_cast<size_t>(first); i < block.m_all_channels.size(); ++i) {
        long keep_from = -1;
        block.m_all_channels[i]->SetDataSize(-1, keep_from);
    }
    int64_t read_step = 1;
    int64_t emit_step = 1;
    ImportTickSteps(ImportSpeed(parameters.m_file_speed), ImportSpeed(block.m_acq_settings.m_speed), read_step,
                    emit_step);
    const int64_t start_row = parameters.m_start_row;
    int64_t line_counter = -1;
    ImportLine line;
    for (int64_t r = 0; r < start_row && reader.ReadLine(line); ++r)
        ++line_counter;
    report.Step(20);

    const size_t end_channel =
        std::min(block.m_all_channels.size(), static_cast<size_t>(first) + static_cast<size_t>(count));
    const size_t skip = static_cast<size_t>(std::max(parameters.m_start_column, 0));
    const wchar_t decimal = static_cast<wchar_t>(parameters.m_decimal_char);
    ImportFieldSplitter splitter(parameters.m_delimiters);
    ImportLineStatus status(report);
    int64_t rows = 0;
    RunImportTicks(
        read_step, emit_step,
        [&] {
            if (!reader.ReadLine(line))
                return false;
            ++line_counter;
            status.Passed(line_counter);
            return true;
        },
        [&] {
            if (line_counter < start_row)
                return true;
            line.With([&](const auto* chars, size_t length) {
                const std::vector<ImportFieldSplitter::Field>& fields =
                    splitter.Split(chars, length, skip + (end_channel - std::min(end_channel, size_t(first))));
                size_t at = skip;
                for (size_t c = static_cast<size_t>(first); c < end_channel && at < fields.size(); ++c, ++at)
                    block.m_all_channels[c]->AppendToOfflineDisplayData(FieldNumber(chars, fields[at], decimal));
                return true;
            });
            ++rows;
            return true;
        });

    report.Step(80);
    // The new channels are as long as the block: missing rows are zeros.
    for (size_t c = static_cast<size_t>(first); c < end_channel; ++c) {
        for (int64_t r = rows; r < block.m_acq_settings.m_num_points; ++r)
            block.m_all_channels[c]->AppendToOfflineDisplayData(0.0);
    }
    if (block.WriteSettingsFile(block.m_block_folder) != 0)
        return ERROR_OPENING_FOR_WRITING;
    report.Step(90);
    for (size_t i = static_cast<size_t>(first); i < block.m_all_channels.size(); ++i) {
        if (block.m_all_channels[i]->SaveChannelData(block.m_block_folder, true) != 0)
            return ERROR_OPENING_FOR_WRITING;
    }
    for (size_t i = 0; i < std::min(static_cast<size_t>(first), block.m_all_channels.size()); ++i) {
        int64_t loaded = 0;
        block.m_all_channels[i]->ReadChannelDataFromFolder(block.m_block_folder, loaded, nullptr);
        block.m_acq_settings.m_num_points = loaded;
    }
    report.Step(100);
    report.Message(_("Done Reading File"));
    return 0;
}

int CBlock::ImportFile(const CAcquisitionSettings& settings, CTextImportParameters parameters, wxString blockFolder,
                       CProgressSink* sink, wxInputStream& stream, wxString& carriedLine, bool& more,
                       wxDateTime& startTime)
{
    return CBlockTextImport::ImportFile(*this, settings, parameters, blockFolder, CProgressSink::Or(sink), stream,
                                        carriedLine, more, startTime);
}

int CBlock::ImportAppendFile(const CAcquisitionSettings& settings, CTextImportParameters parameters,
                             CProgressSink* sink)
{
    return CBlockTextImport::ImportAppendFile(*this, settings, parameters, CProgressSink::Or(sink));
}
