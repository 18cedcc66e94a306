/*
 * Writes and reads a flow calibration as comma-separated lines, each starting with its key. The
 * functions that take a path open the file and leave the text to those that take a stream, so both
 * ways share one format. Reading hands line after line to ReadLine, which adds what it knows to
 * the data and converts a token only after IsNumber has accepted it. The measured table and the
 * coefficients are written but passed over in reading.
 */
#include "CFlowCalFile.h"

#include "CRecordLine.h"
#include "ZvoErrorCodes.h"
#include "wxCLocaleTextInputStream.h"
#include "wxCLocaleTextOutputStream.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/tokenzr.h>
#include <wx/wfstream.h>

namespace {

// Looked for as a whole, number included; without this line the data keeps the version it had.
const wxString VERSION_LINE = wxT("FLOW_CAL_VERSION:2");
const wxString STEP_KEY = wxT("FLOW_CAL_STEP_VOLTAGE");
const wxString CONDUCTANCE_KEY = wxT("FLOW_CAL_CONDUCTANCE_VCTR");
// Does not contain CONDUCTANCE_KEY, despite the same ending, so ReadLine cannot take the measured
// table for the fitted one.
const wxString MEASURED_KEY = wxT("RAW_CONDUCTANCE_VCTR");
const wxString COEFFICIENTS_KEY = wxT("FLOW_CAL_COEFF_VCTR");
const wxString END_LINE = wxT("END_FLOW_CAL_FILE");

// Each value is followed by a comma and a blank, so the line ends in a blank token, which IsNumber
// refuses when the table is read.
void WriteValues(wxCLocaleTextOutputStream& text, const wxString& key, const std::vector<double>& values)
{
    text << key << wxT(", ");
    for (double value : values) {
        text.WriteDouble(value);
        text << wxT(", ");
    }
    text << wxT("\n");
}

// A number in the writer's form: an optional sign, digits with an optional point and
// fraction, an optional exponent; blanks around it.
bool IsNumber(const wxString& token)
{
    wxString text = token;
    text.Trim(true).Trim(false);
    size_t k = 0;
    const size_t n = text.length();
    if (k < n && (text[k] == '+' || text[k] == '-'))
        ++k;
    // Counts the digits on both sides of the point: "5." and ".5" pass, "." and "-" do not.
    size_t digits = 0;
    while (k < n && wxIsdigit(text[k]))
        ++k, ++digits;
    if (k < n && text[k] == '.') {
        ++k;
        while (k < n && wxIsdigit(text[k]))
            ++k, ++digits;
    }
    if (digits == 0)
        return false;
    if (k < n && (text[k] == 'e' || text[k] == 'E')) {
        ++k;
        if (k < n && (text[k] == '+' || text[k] == '-'))
            ++k;
        size_t exponent = 0;
        while (k < n && wxIsdigit(text[k]))
            ++k, ++exponent;
        // An exponent sign needs digits after it: "1e" is refused.
        if (exponent == 0)
            return false;
    }
    // The whole token must be used up, so "1.5x" fails.
    return k == n;
}

double Number(const wxString& token)
{
    wxString text = token;
    return wxCLocaleTextInputStream::String2Double(text.Trim(true).Trim(false), '.');
}

void ReadLine(const wxString& line, CFlowCalData& data)
{
    if (line.Contains(VERSION_LINE))
        data.version = 2;
    // Empty tokens are kept, so that token 1 is what follows the first comma: for a step line with
    // ",,5" it is empty and the step stays unchanged, instead of becoming 5.
    const wxArrayString tokens = wxStringTokenize(line, wxT(","), wxTOKEN_RET_EMPTY_ALL);
    if (line.Contains(STEP_KEY) && tokens.size() > 1 && IsNumber(tokens[1]))
        data.step = Number(tokens[1]);
    if (line.Contains(CONDUCTANCE_KEY)) {
        // Values are appended, so the table must be empty before the first line is read.
        for (size_t k = 1; k < tokens.size(); ++k) {
            if (IsNumber(tokens[k]))
                data.conductance.push_back(Number(tokens[k]));
        }
    }
}

} // namespace

const wxString CFlowCalFile::EXTENSION = wxT("zvofcd");

wxString CFlowCalFile::WithExtension(const wxString& path)
{
    wxFileName name(path);
    name.SetExt(EXTENSION);
    return name.GetFullPath();
}

bool CFlowCalFile::Write(wxOutputStream& stream, const CFlowCalData& data)
{
    wxCLocaleTextOutputStream text(stream, wxEOL_UNIX, wxConvUTF8);
    text << VERSION_LINE << wxT("\n");
    text << STEP_KEY << wxT(", ");
    text.WriteDouble(data.step);
    text << wxT("\n");
    // An empty table gets no line at all, whereas the coefficients line below is written even
    // without values.
    if (!data.conductance.empty())
        WriteValues(text, CONDUCTANCE_KEY, data.conductance);
    if (!data.measured.empty())
        WriteValues(text, MEASURED_KEY, data.measured);
    WriteValues(text, COEFFICIENTS_KEY, data.coefficients);
    text << END_LINE << wxT("\n");
    return stream.IsOk();
}

int CFlowCalFile::Write(const wxString& path, const CFlowCalData& data)
{
    // Keeps wxWidgets from showing its own message; the caller learns of a failure from the
    // returned code.
    wxLogNull quiet;
    wxFFileOutputStream stream(path, wxT("wb"));
    if (!stream.IsOk())
        return ERROR_OPENING_FOR_WRITING;
    const bool written = Write(stream, data);
    // Closed before the results are combined, so that it happens after a failed write too. Its
    // result counts because buffered data may reach the disk only now.
    const bool closed = stream.Close();
    return written && closed ? 0 : ERROR_OPENING_FOR_WRITING;
}

// Adds to the data as passed in; a caller that wants only the file's content must reset it first,
// as the function taking a path does.
void CFlowCalFile::Read(wxInputStream& stream, CFlowCalData& data)
{
    wxCLocaleTextInputStream text(stream, wxT(" \t"), wxConvUTF8);
    for (;;) {
        const wxString line = text.ReadLine();
        if (CRecordLine::IsEndOfText(line, stream) || line.Contains(END_LINE))
            return;
        ReadLine(line, data);
    }
}

int CFlowCalFile::Read(const wxString& path, CFlowCalData& data)
{
    // Comes before the checks, so that a failed read leaves the defaults and not an earlier
    // calibration.
    data = CFlowCalData();
    wxLogNull quiet;
    if (!wxFileName::FileExists(path))
        return ERROR_OPENING_FOR_READING;
    wxFFileInputStream stream(path, wxT("rb"));
    if (!stream.IsOk())
        return ERROR_OPENING_FOR_READING;
    Read(stream, data);
    return 0;
}
