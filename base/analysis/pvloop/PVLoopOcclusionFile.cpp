// The occlusion file's writer.
#include "PVLoopOcclusionFile.h"

#include "wxCLocaleTextOutputStream.h"

#include <wx/filename.h>
#include <wx/stream.h>

#include <wx/arrstr.h>

#include <locale>
#include <sstream>

namespace {

// The lines of a data block, gathered into pieces of this many bytes before they go out.
constexpr size_t BLOCK_BYTES = 1 << 16;

void WriteOcclusionPoints(wxOutputStream& out, const std::vector<CycleGraphPoint>* points,
                          const PVLoopGraphRange& range)
{
    // A null list leaves its block empty; Write still puts out the begin and end markers around
    // it.
    if (!points)
        return;
    std::vector<char> block;
    // Before a line is added the block is shorter than BLOCK_BYTES, and a line adds at most two
    // numbers and two separators. The reserve therefore covers the largest block and no line makes
    // it reallocate.
    block.reserve(BLOCK_BYTES + 2 * wxCLocaleTextOutputStream::MAX_DOUBLE_TEXT + 2);
    char number[wxCLocaleTextOutputStream::MAX_DOUBLE_TEXT];
    auto append = [&block, &number](double value) {
        const size_t n = wxCLocaleTextOutputStream::FormatDouble(value, number);
        block.insert(block.end(), number, number + n);
    };
    for (const CycleGraphPoint& p : *points) {
        // Each line is pressure, colon, volume, so y comes before x. The range must be the one the
        // points were normalised by, or other values are written.
        append(p.y * (range.y_max - range.y_min) + range.y_min);
        block.push_back(':');
        append(p.x * (range.x_max - range.x_min) + range.x_min);
        block.push_back('\n');
        if (block.size() >= BLOCK_BYTES) {
            out.Write(block.data(), block.size());
            // Clearing keeps the capacity, so the same memory serves every piece.
            block.clear();
        }
    }
    if (!block.empty())
        out.Write(block.data(), block.size());
}

} // namespace

bool PVLoopOcclusionFile::Write(wxOutputStream& out) const
{
    // The data blocks go straight to `out` while the other lines go through `text`, so the file's
    // order relies on `text` holding nothing back when a block starts.
    wxCLocaleTextOutputStream text(out, wxEOL_UNIX, wxConvUTF8);
    auto key = [&text](const wchar_t* name, const wxString& value) {
        text << wxT("  ") << name << wxT(": ") << value << wxT(": \n");
    };
    auto number = [&text](const wchar_t* name, double value) {
        text << wxT("  ") << name << wxT(": ");
        text.WriteDouble(value);
        text << wxT(": \n");
    };
    auto pair = [&text](const wchar_t* name, double first, double second) {
        text << wxT("  ") << name << wxT(": ");
        text.WriteDouble(first);
        text << wxT(":");
        text.WriteDouble(second);
        text << wxT(": \n");
    };
    // COcclusionData::ReadFile reads this file back, so the spelling of markers and keys is part
    // of the format and can change only together with the reader.
    text << wxT("BEGIN_PVLOOP_OCCULUSION_SETTING\n");
    key(wxT("ESPVR"), espvr_text);
    key(wxT("EDPVR"), edpvr_text);
    number(wxT("V0_intercept"), v0);
    number(wxT("ESV_MAX_VALUE"), max_esv);
    number(wxT("EDV_MAX_VALUE"), max_edv);
    pair(wxT("PRSW_SLOPE_OFFSET"), prsw_slope, prsw_intercept);
    pair(wxT("DPEDV_SLOPE_OFFSET"), dpmax_edv_slope, dpmax_edv_intercept);
    pair(wxT("PVAEDV_SLOPE_OFFSET"), pva_edv_slope, pva_edv_intercept);
    pair(wxT("PVAESP_SLOPE_OFFSET"), pva_esp_slope, pva_esp_intercept);
    // The report becomes a single line, as every key's entry is one line. The work is done on a
    // copy, which leaves the member as it was.
    wxString report = occlusion_text;
    report.Replace(wxT("\n"), wxT("^"));
    key(wxT("ED_ES_DSPL_STR"), report);
    text << wxT("BEGIN_PVLOOP_RAW_OCCULUSION_DATA\n");
    WriteOcclusionPoints(out, loop_pts, range);
    text << wxT("END_PVLOOP_RAW_OCCULUSION_DATA\n");
    text << wxT("BEGIN_PVLOOP_AVERAGE_OCCULUSION_DATA\n");
    WriteOcclusionPoints(out, avg_loop_pts, range);
    text << wxT("END_PVLOOP_AVERAGE_OCCULUSION_DATA\n");
    text << wxT("END_PVLOOP_OCCULUSION_SETTING\n");
    return out.IsOk();
}

wxString PVLoopOcclusionFile::WithOcclusionExtension(const wxString& path)
{
    // Whatever follows the last dot of the file name counts as the extension, so "run.v2" becomes
    // "run.zvoocc".
    wxFileName name(path);
    name.SetExt(wxT("zvoocc"));
    return name.GetFullPath();
}

namespace PVLoopOcclusionChoice {

bool LeadingNumber(const wxString& text, double& value)
{
    std::istringstream in(text.ToStdString());
    // The classic locale is set before reading, so a global locale with a decimal comma cannot cut
    // "1.5" short.
    in.imbue(std::locale::classic());
    // A failed extraction may overwrite its target with 0, so it reads into a local and `value`
    // changes only on success.
    double read = 0.0;
    if (!(in >> read))
        return false;
    value = read;
    return true;
}

void ReferenceEdpvr(const wxString& edpvr, double& a, double& c)
{
    // The '\0' turns off wxSplit's escape character, so a backslash in the text is an ordinary
    // character. "1.5*exp(0.02*V) + 3" gives a = 1.5 from the piece before the first "*" and c = 3
    // from the piece after "+".
    const wxArrayString factors = wxSplit(edpvr, wxT(':'), wxT('\0'));
    if (!factors.empty()) {
        const wxArrayString pieces = wxSplit(factors[0], wxT('*'), wxT('\0'));
        if (!pieces.empty())
            LeadingNumber(pieces[0], a);
    }
    // Only c is reset; a must hold its fallback before the call.
    c = 0.0;
    const wxArrayString terms = wxSplit(edpvr, wxT('+'), wxT('\0'));
    if (terms.size() > 1 && !LeadingNumber(terms[1], c))
        c = 0.0;
}

} // namespace PVLoopOcclusionChoice
