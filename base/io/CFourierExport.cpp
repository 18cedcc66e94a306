/*
 * Writes a power spectrum as separated text, as a DADiSP series file or as a MAT-file. Both text
 * writers open a SpectrumTextFile, put a header, let SpectrumLines format the data rows into it
 * and return the result of Close; the MAT-file goes through CMatlab on a plain C stream. A new
 * file is kept only after its stream has closed without error. The remaining functions work out
 * the format, the frequency axis and the selection length without touching a file.
 */
#include "CFourierExport.h"

#include "CExportFile.h"
#include "CMatlab.h"
#include "ZvoErrorCodes.h"

#include <wx/filename.h>
#include <wx/intl.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// A text export's C stream: lines are assembled in memory and go out in large writes, and
// every write and the close are checked.
class SpectrumTextFile
{
public:
    explicit SpectrumTextFile(const wxString& path) : m_file(wxFopen(path, wxT("wb"))), m_guard(path)
    {
        if (m_file)
            std::setvbuf(m_file, nullptr, _IOFBF, 1 << 16);
    }
    ~SpectrumTextFile()
    {
        // Serves an export abandoned before Close, which leaves a null pointer behind. The stream
        // is closed here, before the guard member is destroyed.
        if (m_file)
            std::fclose(m_file);
    }
    SpectrumTextFile(const SpectrumTextFile&) = delete;
    SpectrumTextFile& operator=(const SpectrumTextFile&) = delete;

    bool IsOpen() const { return m_file != nullptr; }
    void Put(const std::string& text) { Put(text.data(), text.size()); }
    void Put(const char* text, size_t size)
    {
        // After one failed write the flag stays false and later pieces are dropped, so callers
        // need only look at the result of Close.
        if (m_ok && size > 0 && std::fwrite(text, 1, size, m_file) != size)
            m_ok = false;
    }
    // 0 when every byte reached the file, else 15 and the file is gone.
    int Close()
    {
        // The error flag must be read while the stream still exists. fclose writes out the
        // buffered rest, so it can fail although every fwrite succeeded.
        const bool flushed = std::ferror(m_file) == 0;
        const bool closed = std::fclose(m_file) == 0;
        m_file = nullptr;
        if (!(m_ok && flushed && closed))
            return ERROR_OPENING_FOR_WRITING;
        m_guard.Keep();
        return 0;
    }

private:
    FILE* m_file;
    CExportFile m_guard;
    bool m_ok = true;
};

// The data lines "frequency separator value\n", "%f" and "%g" in the process locale, or
// with a point where the locale's decimal character would stand for the separator.
class SpectrumLines
{
public:
    SpectrumLines(const std::vector<double>& spectrum, float speed, const std::string& separator)
        : m_spectrum(spectrum), m_speed(speed), m_separator(separator)
    {
        const char* point = std::localeconv()->decimal_point;
        m_decimal = point && point[0] ? point[0] : '.';
        // With a decimal comma and the separator ",", 0.5 and 2 would become 0,500000,2 and read
        // as three columns; the point gives 0.500000,2. With ";" the comma stays.
        m_repoint = m_decimal != '.' && m_separator.find(m_decimal) != std::string::npos;
    }

    void WriteTo(SpectrumTextFile& file) const
    {
        const size_t n = m_spectrum.size();
        std::string chunk;
        chunk.reserve(CHUNK + 128);
        char number[64];
        for (size_t i = 0; i < n; ++i) {
            // The 64 bytes hold any float in "%f" form: at most 39 digits before the point and six
            // after. AppendNumber takes the length from snprintf as it is, so a value of wider
            // range would need a larger buffer.
            AppendNumber(chunk, number,
                         std::snprintf(number, sizeof number, "%f",
                                       static_cast<double>(CFourierExport::Frequency(i, n, m_speed))));
            chunk += m_separator;
            AppendNumber(chunk, number, std::snprintf(number, sizeof number, "%g", m_spectrum[i]));
            chunk += '\n';
            if (chunk.size() >= CHUNK) {
                file.Put(chunk);
                chunk.clear();
            }
        }
        file.Put(chunk);
    }

private:
    static constexpr size_t CHUNK = 1 << 16;

    void AppendNumber(std::string& chunk, char* number, int length) const
    {
        if (length <= 0)
            return;
        if (m_repoint)
            std::replace(number, number + length, m_decimal, '.');
        chunk.append(number, static_cast<size_t>(length));
    }

    const std::vector<double>& m_spectrum;
    float m_speed;
    std::string m_separator;
    char m_decimal = '.';
    bool m_repoint = false;
};

std::string Utf8(const wxString& text)
{
    return text.utf8_string();
}

} // namespace

CFourierExport::Format CFourierExport::FormatOfPath(const wxString& path)
{
    const wxString extension = wxFileName(path).GetExt();
    const struct
    {
        wxString text;
        Format format;
    } formats[] = {{_("txt"), TEXT}, {_("mat"), MAT_FILE}, {_("dat"), SERIES_TEXT}, {_("xls"), TAB_TEXT}};
    for (const auto& entry : formats) {
        // The search is case-sensitive and accepts longer extensions: with untranslated texts
        // "xlsx" gives TAB_TEXT, while "TXT" gives NO_FORMAT.
        if (extension.Find(entry.text) != wxNOT_FOUND)
            return entry.format;
    }
    return NO_FORMAT;
}

float CFourierExport::Frequency(size_t i, size_t n, float speed)
{
    if (n == 0)
        return 0.0f;
    // Value 256 of 1024 at speed 1000 lies at 256 x 1000 / 2048 = 125 Hz; the last one, 1023, lies
    // just under half the speed.
    return static_cast<float>(static_cast<double>(i) * speed / (2.0 * static_cast<double>(n)));
}

long CFourierExport::SelectionRows(long first, long second)
{
    if (first < 0 || second < 0)
        return 0;
    // Cursors at 100 and 350 give 250 rows, the second excluded; equal or reversed cursors give 0.
    return std::max(0L, second - first);
}

int CFourierExport::WriteTextFile(const wxString& path, const std::vector<double>& spectrum, float speed,
                                   const wxString& separator)
{
    SpectrumTextFile file(path);
    if (!file.IsOpen())
        return ERROR_OPENING_FOR_WRITING;
    const std::string sep = Utf8(separator);
    file.Put(Utf8(_("Frequency (Hz)")) + sep + Utf8(_("FFT")) + "\n");
    SpectrumLines(spectrum, speed, sep).WriteTo(file);
    return file.Close();
}

int CFourierExport::WriteSeriesTextFile(const wxString& path, const std::vector<double>& spectrum, float speed)
{
    SpectrumTextFile file(path);
    if (!file.IsOpen())
        return ERROR_OPENING_FOR_WRITING;
    wxString series = wxT("Frequency,\t") + _("FFT") + wxT("\n");
    series.Replace(wxT(" "), wxT("_"));
    std::string head = "VERSION \t NEXT \n ";
    head += "SERIES \t" + Utf8(series);
    head += "FILE_TYPE \t ASCII \n ";
    head += "STORAGE_MODE \t INTERLACED \n ";
    head += "NUM_SERIES \t 2 \n";
    head += "NUM_COLUMNS \t 2\n";
    // Counts the samples of one series, which is the number of data lines: 1024 values give 1024,
    // although 2048 numbers follow.
    head += "NUM_SAMPS \t " + std::to_string(static_cast<int>(spectrum.size())) + " \n ";
    head += "VERT_UNITS \t" + Utf8(_("Power")) + "\n";
    head += "COMMENT \tExported from Plurimond\n";
    head += "DATA\n";
    file.Put(head);
    SpectrumLines(spectrum, speed, "\t").WriteTo(file);
    return file.Close();
}

int CFourierExport::WriteMatFile(const wxString& path, const std::vector<double>& spectrum,
                                  const wxString& channel_title, const std::vector<float>& selection)
{
    FILE* file = wxFopen(path, wxT("wb"));
    if (!file)
        return ERROR_OPENING_FOR_WRITING;
    CExportFile guard(path);
    bool ok = CMatlab::WriteHeader(file, 1);
    ok = ok && CMatlab::WriteFloatArray(file, channel_title, static_cast<int>(selection.size()), 1, selection.data());
    ok = ok && CMatlab::WriteDoubleArray(file, _("FFT"), static_cast<int>(spectrum.size()), 1, spectrum.data());
    ok = ok && std::ferror(file) == 0;
    // fclose comes first in the condition so that the stream is closed even when a write has
    // failed; with the operands swapped, a failure would skip it and leave the file open.
    if (std::fclose(file) != 0 || !ok)
        return ERROR_OPENING_FOR_WRITING;
    guard.Keep();
    return 0;
}
