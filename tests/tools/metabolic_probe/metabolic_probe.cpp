// "metabolic_probe write <folder>": the test document with one user protocol and a filled
// online graph set-up saved as the settings file <folder>/metabolic.zvoset; the built-in
// protocols as <folder>/builtins.txt (per protocol a line "name|type|equipment" and its
// stage lines); the rows of every section kind as <folder>/sections.html. Prints the
// settings file's path.
// "metabolic_probe read <file> <folder>": opens the file in a new document whose user
// folder is <folder>; prints "result <code>", then the user protocols as their blocks and
// the graph set-up as its entry text. Numbers follow the locale of the environment, so a
// run under a decimal-comma locale shows that the records never do.
#include "../ProbeMain.h"
#include "DataFileDocument.h"

#include "CMetabolicReport.h"

#include <wx/ffile.h>
#include <wx/mstream.h>

#include <clocale>
#include <cstdio>
#include <string>

namespace {

CMetabolicProtocol UserProtocol()
{
    CMetabolicProtocol protocol;
    protocol.m_name = wxString::FromUTF8("Rampe f\xc3\xbcr L\xc3\xa4ufer");
    protocol.m_prestart_message = wxT("Fit the mask\nWait for the signal");
    protocol.m_baseline_seconds = 30;
    protocol.m_baseline_message = wxT("Stand still\non the belt");
    protocol.m_equipment = MET_TREADMILL;
    protocol.m_speed_units = 1;
    protocol.m_recovery_value = 3.25;
    for (int k = 0; k < 3; ++k) {
        CMetabolicProtocolStage stage;
        stage.m_stage_number = k + 1;
        stage.m_elapsed_time = 2.5f * static_cast<float>(k + 1);
        stage.m_param1 = 1.5f * static_cast<float>(k);
        stage.m_param2 = 8.25f + static_cast<float>(k);
        protocol.m_stages.push_back(stage);
    }
    return protocol;
}

void FillGraphSetup(COnlineMCGraphSetupData& setup)
{
    setup.m_time_max = 2400;
    setup.m_graph_width = 640;
    setup.m_yaxes.resize(2);
    setup.m_yaxes[0].m_title = wxT("Rel.VO2 (ml/kg/min)");
    setup.m_yaxes[0].m_ymax = 80.5f;
    setup.m_yaxes[0].m_ymin = 0;
    setup.m_yaxes[0].m_value_index = 4;
    setup.m_yaxes[0].m_colour = CZvoColour(0, 0x80, 0xFF);
    setup.m_yaxes[1].m_title = wxT("RER");
    setup.m_yaxes[1].m_ymax = 1.5f;
    setup.m_yaxes[1].m_ymin = 0.5f;
    setup.m_yaxes[1].m_value_index = 6;
    setup.m_yaxes[1].m_colour = CZvoColour(0xC0, 0x10, 0x20);
}

bool WriteText(const wxString& path, const wxString& text)
{
    wxFFile file(path, "wb");
    return file.IsOpened() && file.Write(text, wxConvUTF8) && file.Close();
}

wxString BuiltIns(CDataModule& dm)
{
    wxString text;
    const std::vector<CMetabolicProtocol>& protocols = dm.GetMetabolicProtocols();
    for (int i = 0; i < dm.GetNumDefaultProtocols(); ++i) {
        const CMetabolicProtocol& p = protocols[static_cast<size_t>(i)];
        text << p.m_name << wxT("|") << p.m_type << wxT("|") << static_cast<int>(p.m_equipment) << wxT("\n");
        for (const CMetabolicProtocolStage& stage : p.m_stages)
            text << stage.GetOutputString();
    }
    return text;
}

// Every section kind of the report rows, and the normative rows, in one four-column table.
wxString Sections()
{
    CMetabolicReport report;
    report.m_sections[1].m_side_text = wxT("<p>Test <b>conditions</b></p>");
    report.m_sections[2].m_post_text = wxT("<i>after</i>");
    report.m_sections[3].m_name = wxT("Results <& \"more\">");
    report.m_sections[3].m_side_text = wxT("beside");
    wxString html = wxT("<html><body><table>");
    html += report.GetSectionString(0, wxT(""), wxT(""));
    html += report.GetSectionString(1, wxT("images/a.jpg"), wxT(""));
    html += report.GetSectionString(2, wxT("images/b.jpg"), wxT(""));
    html += report.GetSectionString(3, wxT("images/c.jpg"), wxT("<table border='1'><tr><td>1</td></tr></table>"));
    html += report.GetSectionString(22, wxT(""), wxT("<table border='1'><tr><td>2</td></tr></table>"));
    html += report.m_sections[4].GetNormativeDataString();
    return html + wxT("</table></body></html>\n");
}

int WriteMetabolicRecords(const wxString& folder)
{
    std::setlocale(LC_ALL, "");
    zvotest::TestDocument test(folder + "/user");
    CDataModule& dm = test.Module();
    dm.GetMetabolicProtocols().push_back(UserProtocol());
    FillGraphSetup(dm.GetMetabolicGraphSetup());
    const wxString settings = folder + "/metabolic.zvoset";
    if (test.doc.SaveFile(settings, true, false) != 0)
        return 1;
    if (!WriteText(folder + "/builtins.txt", BuiltIns(dm)) || !WriteText(folder + "/sections.html", Sections()))
        return 1;
    std::printf("%s\n", static_cast<const char*>(settings.utf8_str()));
    return 0;
}

int ReadMetabolicRecords(const wxString& path, const wxString& folder)
{
    std::setlocale(LC_ALL, "");
    zvotest::TestDocument test(folder);
    bool mismatch = false;
    const int result = test.doc.LoadFile(path, mismatch, false, false);
    CDataModule& dm = test.Module();
    wxMemoryOutputStream out;
    const std::vector<CMetabolicProtocol>& protocols = dm.GetMetabolicProtocols();
    for (size_t i = static_cast<size_t>(dm.GetNumDefaultProtocols()); i < protocols.size(); ++i)
        protocols[i].WriteFile(out);
    dm.GetMetabolicGraphSetup().WriteFile(out);
    std::string text(out.GetSize(), '\0');
    if (!text.empty())
        out.CopyTo(&text[0], text.size());
    std::printf("result %d\n%s", result, text.c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return probe::Run(argc, argv, "metabolic_probe", WriteMetabolicRecords, ReadMetabolicRecords);
}
