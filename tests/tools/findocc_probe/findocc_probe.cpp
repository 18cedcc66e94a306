// Probe of the find settings block and of the occlusion file reader. One command per line
// on standard input, one line of numbers on standard output; texts travel as the hex
// digits of their UTF-8 bytes ("-" for an empty text).
//   findwrite path o1 f1 c1 h1 l1 o2 f2 c2 h2 l2 mode count flag1 flag2 page t1 t2 t3 t4 t5
//       writes a find settings block to path: cursor 1's kind, offset, channel, high and
//       low level, the same for cursor 2, the repeat mode and count, the two add-mark
//       flags and the dialog page; the texts are cursor 1's and cursor 2's mark texts, the
//       two texts of the added marks and the export file. Prints 1.
//   findread in out
//       reads the block in, prints its fifteen numbers in the order above and the running
//       count, and writes the record read to out as five hex texts, one a line.
//   occ in out
//       reads the occlusion file in; prints the result, the eleven numbers (intercept,
//       the two largest volumes, then the slope and offset pairs in the file's order), the
//       raw point count and points, the averaged count and points; writes the two
//       equations, the display text and the name to out as hex texts, one a line.
#include "CFindCalculation.h"
#include "COcclusionData.h"

#include "../ProbeText.h"

#include <wx/init.h>
#include <wx/wfstream.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

using probe::Line;
using probe::Out;

wxString FromProbeHex(const std::string& hex)
{
    std::string bytes;
    for (size_t k = 0; k + 1 < hex.size(); k += 2)
        bytes += static_cast<char>(std::stoi(hex.substr(k, 2), nullptr, 16));
    return wxString::FromUTF8(bytes);
}

std::string ToProbeHex(const wxString& text)
{
    const std::string bytes(text.utf8_str());
    if (bytes.empty())
        return "-";
    std::string hex;
    char digits[3];
    for (unsigned char c : bytes) {
        std::snprintf(digits, sizeof digits, "%02x", c);
        hex += digits;
    }
    return hex;
}

void FindWrite(Line& in, Out& out)
{
    const std::string path = in.Word();
    CFindCalculation r;
    r.m_find_cur1_option = in.Int();
    r.m_find_cur1_offset = static_cast<float>(in.Number());
    r.m_find_cur1_ch = in.Int();
    r.m_find_cur1_high = static_cast<float>(in.Number());
    r.m_find_cur1_low = static_cast<float>(in.Number());
    r.m_find_cur2_option = in.Int();
    r.m_find_cur2_offset = static_cast<float>(in.Number());
    r.m_find_cur2_ch = in.Int();
    r.m_find_cur2_high = static_cast<float>(in.Number());
    r.m_find_cur2_low = static_cast<float>(in.Number());
    r.m_find_repeat_mode = in.Int();
    r.m_find_repeat_count = in.Int();
    r.m_mark_cur1 = in.Int() != 0;
    r.m_mark_cur2 = in.Int() != 0;
    r.m_find_dialog_mode = in.Int();
    r.m_find_cur1_mark = FromProbeHex(in.Word());
    r.m_find_cur2_mark = FromProbeHex(in.Word());
    r.m_mark_cur1_text = FromProbeHex(in.Word());
    r.m_mark_cur2_text = FromProbeHex(in.Word());
    r.m_export_filename = FromProbeHex(in.Word());
    wxFileOutputStream file(wxString::FromUTF8(path));
    r.WriteFile(file);
    file.Close();
    out << 1;
}

void FindRead(Line& in, Out& out)
{
    const std::string path = in.Word();
    const std::string texts = in.Word();
    CFindCalculation r;
    wxFileInputStream file(wxString::FromUTF8(path));
    r.ReadFile(file);
    out << r.m_find_cur1_option << r.m_find_cur1_offset << r.m_find_cur1_ch << r.m_find_cur1_high << r.m_find_cur1_low
        << r.m_find_cur2_option << r.m_find_cur2_offset << r.m_find_cur2_ch << r.m_find_cur2_high << r.m_find_cur2_low
        << r.m_find_repeat_mode << r.m_find_repeat_count << (r.m_mark_cur1 ? 1 : 0) << (r.m_mark_cur2 ? 1 : 0)
        << r.m_find_dialog_mode << r.m_find_count;
    std::ofstream text(texts);
    for (const wxString* t :
         {&r.m_find_cur1_mark, &r.m_find_cur2_mark, &r.m_mark_cur1_text, &r.m_mark_cur2_text, &r.m_export_filename})
        text << ToProbeHex(*t) << '\n';
}

void Occlusion(Line& in, Out& out)
{
    const wxString path = wxString::FromUTF8(in.Word());
    const std::string texts = in.Word();
    COcclusionData r;
    wxString name = path;
    out << (r.ReadFile(name) ? 1 : 0);
    out << r.m_v0_intercept << r.m_esv_max << r.m_edv_max << r.m_prsw_slope << r.m_prsw_offset << r.m_dpedv_slope
        << r.m_dpedv_offset << r.m_pvaedv_slope << r.m_pvaedv_offset << r.m_pvaesp_slope << r.m_pvaesp_offset;
    for (const std::vector<double>* points : {&r.m_raw_pressure, &r.m_avg_pressure}) {
        const std::vector<double>& volumes = points == &r.m_raw_pressure ? r.m_raw_volume : r.m_avg_volume;
        out << static_cast<double>(points->size());
        for (size_t k = 0; k < points->size() && k < volumes.size(); ++k)
            out << (*points)[k] << volumes[k];
    }
    std::ofstream text(texts);
    for (const wxString* t : {&r.m_espvr_text, &r.m_edpvr_text, &r.m_display_text, &r.m_occlusion_name})
        text << ToProbeHex(*t) << '\n';
}

void FindOcclusionCommand(const std::string& text)
{
    Line in(text);
    const std::string what = in.Word();
    Out out;
    if (what == "findwrite")
        FindWrite(in, out);
    else if (what == "findread")
        FindRead(in, out);
    else if (what == "occ")
        Occlusion(in, out);
}

} // namespace

int main(int argc, char** argv)
{
    wxInitializer wx(argc, argv);
    return probe::ServeLines(FindOcclusionCommand);
}
