// The metabolic analysis dialog's summary and reports on the recorded ramp test: the results
// table against the rows and the Mean row, the tag layout's markers, the section layout's
// sections and pictures, a picture folder that cannot be written, the report saved as a web
// page and read back by html.parser and a headless browser, and the Report page's controls.
#include "MetabolicDialogFixture.h"

#include "CMetabolicReport.h"
#include "CMetabolicReportPage.h"
#include "MetabolicResultsStrings.h"
#include "ZvoToolCheck.h"

#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <cmath>
#include <cstdlib>

namespace {

using zvotest::Boxes;
using zvotest::Dialog;

class MetabolicReportsTest : public zvotest::MetabolicDialogFixture
{
protected:
    wxString Path(const wxString& name) const { return environment.Home() + wxT("/") + name; }
    static wxString Read(const wxString& path)
    {
        wxFFile file(path, "rb");
        wxString text;
        if (file.IsOpened())
            file.ReadAll(&text, wxConvUTF8);
        return text;
    }
    static void Write(const wxString& path, const wxString& text)
    {
        wxFFile file(path, "wb");
        file.Write(text, wxConvUTF8);
    }
    // The page checked by html.parser: well formed and every picture present.
    static wxString Check(const wxString& page, std::vector<wxString> options, long& code)
    {
        options.insert(options.begin(), page);
        const wxArrayString out = zvotest::RunToolCheck(wxT("metabolic_report_check.py"), options, code);
        wxString text;
        for (const wxString& line : out)
            text += line + wxT("\n");
        return text;
    }
    // The series colour of the custom graph in the saved page.
    inline static const wxColour SERIES_COLOUR{230, 30, 200};
    // Pixels of the browser's picture of a page near the logo placeholder's blue (#1F4E8C),
    // and near the series colour (the graph's JPEG softens it).
    struct PagePixels
    {
        int logo = 0;
        int series = 0;
    };
    static PagePixels Pixels(const wxString& png)
    {
        PagePixels count;
        wxImage shot;
        EXPECT_TRUE(shot.LoadFile(png, wxBITMAP_TYPE_PNG)) << png;
        const unsigned char* p = shot.IsOk() ? shot.GetData() : nullptr;
        const long n = p ? long(shot.GetWidth()) * shot.GetHeight() : 0;
        for (long i = 0; i < n; ++i, p += 3) {
            const int r = p[0], g = p[1], b = p[2];
            if (std::abs(r - 0x1F) <= 6 && std::abs(g - 0x4E) <= 6 && std::abs(b - 0x8C) <= 6)
                ++count.logo;
            else if (std::abs(r - SERIES_COLOUR.Red()) <= 40 && std::abs(g - SERIES_COLOUR.Green()) <= 40 &&
                     std::abs(b - SERIES_COLOUR.Blue()) <= 40)
                ++count.series;
        }
        return count;
    }
    static void SelectSection(Dialog* d, int index)
    {
        d->m_SectionList->SetSelection(index);
        wxCommandEvent event(wxEVT_LISTBOX, Dialog::ID_SECTION_LIST);
        event.SetInt(index);
        d->GetEventHandler()->ProcessEvent(event);
    }
    static CSubjectTimedData Earlier(int day, int max_hr)
    {
        CSubjectTimedData t;
        t.m_start_time = wxDateTime(wxDateTime::wxDateTime_t(day), wxDateTime::Jan, 2026, 9, 0, 0);
        t.m_max_hr = max_hr;
        t.m_mean_rer = 0.86;
        return t;
    }
};

TEST_F(MetabolicReportsTest, TheSummaryFollowsTheRowsTheZonesAndTheMeanRow)
{
    for (int mode : {0, 1}) {
        Dialog* d = Calculated(mode);
        ASSERT_GT(d->m_num_cycles, 10) << mode;
        d->m_PreviousTests = {Earlier(20, 181), Earlier(5, 179)};
        d->UpdateCalculations();
        const wxString html = d->m_CalculationsHtml;
        EXPECT_TRUE(html.Contains(wxT("<tr><th>Calculation</th><th>2026-01-20</th><th>2026-01-05</th>"
                                      "<th>2026-03-04</th><th>Units</th></tr>\n")))
            << html;
        EXPECT_TRUE(html.Contains(wxString::Format(wxT("<tr><td>Maximum Heartrate</td><td>181</td><td>179</td>"
                                                       "<td>%d</td><td>beats per min</td></tr>\n"),
                                                   d->m_PeakHR)));
        // The means are the grid's Mean row, as it shows them.
        const wxString rer = d->MeanRowText(6);
        ASSERT_FALSE(rer.empty());
        EXPECT_EQ(d->m_results_table->GetCellValue(d->m_units_row + d->m_num_cycles + 2, 0), wxT("Mean"));
        EXPECT_TRUE(html.Contains(wxT("<tr><td>Mean RER</td><td>0.9</td><td>0.9</td><td>") + rer +
                                  wxT("</td><td></td></tr>\n")));
        double value = 0;
        ASSERT_TRUE(rer.ToCDouble(&value));
        EXPECT_DOUBLE_EQ(d->m_CurrentTest.m_mean_rer, value);
        // The aerobic base is the first searched row in Zone2.
        int base = -1;
        for (int i = 0; i < d->m_ExerciseRows && base < 0; ++i)
            if (d->m_RowZone[size_t(i)] == 1)
                base = i;
        ASSERT_GE(base, 0);
        EXPECT_EQ(d->m_CurrentTest.m_hr_at_aerobic_base, int(d->m_cycle_values[size_t(base)][16]));
        EXPECT_EQ(d->m_CurrentTest.m_max_hr, d->m_PeakHR);
        EXPECT_EQ(d->m_CurrentTest.m_start_time, wxDateTime(4, wxDateTime::Mar, 2026, 10, 15, 30));
        EXPECT_DOUBLE_EQ(d->m_CurrentTest.m_vco2_at_threshold, d->m_ATVO2 * d->m_ATSlope1 + d->m_ATIntercept1);

        // Without a heart-rate channel there is no table, but the record is still this test's.
        d->m_HRCh = -1;
        d->m_CurrentTest = CSubjectTimedData();
        d->UpdateCalculations();
        EXPECT_TRUE(d->m_CalculationsHtml.empty());
        EXPECT_EQ(d->m_CurrentTest.m_max_hr, d->m_PeakHR);
        EXPECT_TRUE(d->GetZonesHTMLString().Contains(wxT("Heart Rate channel not specified")));
        EXPECT_TRUE(d->Getv2ZonesHTMLString().Contains(wxT("<th>Zone1</th>")));
    }
}

TEST_F(MetabolicReportsTest, TheTagLayoutReplacesItsMarkers)
{
    Boxes boxes;
    Dialog* d = Calculated(0);
    wxImage logo(40, 20);
    logo.SetRGB(wxRect(0, 0, 40, 20), 200, 30, 30);
    ASSERT_TRUE(logo.SaveFile(Path(wxT("lab.jpg")), wxBITMAP_TYPE_JPEG));
    environment.chooser.Answer(environment.Home(), wxT("lab.jpg"));
    d->m_CustomTitleText[0]->SetValue(wxT("Lactate <mmol/L>"));
    d->m_NameText->SetValue(wxT("<b>Ann</b>"));
    d->m_TemplateText->SetValue(
        wxT("[MT-Date][MT-Your Logo]<p>[MT-Calculations]</p>[MT-Zones][MT-Graph: VCO2 vs VO2]x[MT-Graph: VCO2 vs VO2]"
            "[mt-Zones][MT- Zones][MT-Graph: Custom1][MT-Graph: HR,VCO2 vs VO2][MT-Normative Data]"));
    d->UpdateInfoString(nullptr);
    d->m_HRCh = -1;
    d->CalculateResults();
    const wxString page = d->m_ReportHtml;
    EXPECT_TRUE(page.StartsWith(CMetabolicReportPage::TagPageHead()));
    EXPECT_TRUE(page.EndsWith(wxT("</body>\n</html>\n")));
    EXPECT_TRUE(page.Contains(wxT("<div class='page-header'><h1>Metabolic Results<small>Date: ")));
    // The logo was asked for once and kept in the user folder.
    ASSERT_EQ(environment.chooser.requests.size(), 1u);
    EXPECT_EQ(environment.chooser.requests[0].message, wxT("Please select your logo in jpg format"));
    EXPECT_TRUE(wxFileExists(environment.UserFolder() + wxT("/logo.jpg")));
    EXPECT_TRUE(page.Contains(wxT("<img src='") + d->m_ImagesFolder + wxT("/logo.jpg'><br>")));
    // Both places of a marker get the one graph.
    const wxString vslope =
        CMetabolicReportPage::TagGraphPanel(wxT("Graph: VCO2 vs VO2"), d->m_ImagesFolder + wxT("/vco2_vo2.jpg"));
    EXPECT_TRUE(page.Contains(vslope + wxT("x") + vslope));
    EXPECT_TRUE(page.Contains(wxT("[mt-Zones][MT- Zones]")));
    // Plain-text names are escaped; the graph that needs a heart rate is left out.
    EXPECT_TRUE(page.Contains(wxT("<h3 class='panel-title'>Lactate &lt;mmol/L&gt;</h3>")));
    EXPECT_TRUE(wxFileExists(d->m_ImagesFolder + wxT("/custom_graph1.jpg")));
    EXPECT_FALSE(page.Contains(wxT("[MT-Graph: HR,VCO2 vs VO2]")));
    EXPECT_FALSE(wxFileExists(d->m_ImagesFolder + wxT("/hrvco2_vo2.jpg")));
    EXPECT_TRUE(page.Contains(wxT("Heart Rate channel not specified")));
    EXPECT_TRUE(page.Contains(wxT("<td>&lt;25.0</td>")));
    EXPECT_EQ(d->m_graph_view, 0);
    EXPECT_TRUE(boxes.messages.empty());

    // A second report does not ask for the logo again; without markers the text stays.
    d->m_TemplateText->SetValue(wxT("<h1>Plain</h1>"));
    d->CalculateResults();
    EXPECT_EQ(environment.chooser.requests.size(), 1u);
    EXPECT_EQ(d->m_ReportHtml,
              CMetabolicReportPage::TagPageHead() + wxT("<h1>Plain</h1>") + CMetabolicReportPage::PageTail());

    // The default template, every item once, read back by html.parser.
    d->m_HRCh = 3;
    d->m_TemplateText->SetValue(DefaultMetabolicResultsTemplate());
    d->CalculateResults();
    const wxString saved = Path(wxT("tag.html"));
    Write(saved, d->m_ReportHtml);
    long code = -1;
    const wxString out = Check(saved, {}, code);
    EXPECT_EQ(code, 0) << out;
}

TEST_F(MetabolicReportsTest, TheSectionLayoutWritesTheSelectedSectionsInOrder)
{
    Boxes boxes;
    Dialog* d = Calculated(0);
    CMetabolicReport& report = *d->m_pReport;
    d->m_AddressText->SetValue(wxT("Lab 4\nMain St"));
    d->m_TitleText->SetValue(wxT("Fit & Well"));
    d->Calculatev2Results();
    const wxString page = d->m_ReportHtml;
    EXPECT_TRUE(page.StartsWith(CMetabolicReportPage::SectionPageHead()));
    EXPECT_TRUE(page.EndsWith(CMetabolicReportPage::SectionPageTail()));
    EXPECT_EQ(report.m_title, wxT("Fit & Well"));
    EXPECT_TRUE(page.Contains(wxT("<td>Lab 4<br>Main St</td>")));
    EXPECT_TRUE(page.Contains(wxT("Fit &amp; Well")));
    // The default selection: sections 0 to 10, 16, 17 and 22 in index order.
    size_t at = 0;
    for (int i : {0, 1, 2, 3, 5, 6, 7, 8, 9, 10, 16, 17, 22}) {
        const wxString name = wxT("<big ><big>") + report.m_sections[size_t(i)].m_name + wxT("</big></big>");
        const size_t found = page.find(name, at);
        ASSERT_NE(found, wxString::npos) << i;
        at = found;
    }
    EXPECT_FALSE(page.Contains(report.m_sections[11].m_name));
    EXPECT_TRUE(page.Contains(wxT("pct_fat.jpg")));
    EXPECT_TRUE(page.Contains(wxT("fat_hr.jpg")));
    wxImage placeholder(d->m_ImagesFolder + wxT("/logo.jpg"));
    EXPECT_EQ(placeholder.GetSize(), wxSize(248, 100));
    EXPECT_EQ(wxImage(d->m_ImagesFolder + wxT("/devizor.jpg")).GetSize(), wxSize(85, 71));
    const wxString saved = Path(wxT("sections.html"));
    Write(saved, page);
    long code = -1;
    wxString out = Check(saved, {}, code);
    EXPECT_EQ(code, 0) << out;

    // Without a heart-rate channel the zone section is its message row.
    d->m_HRCh = -1;
    d->Calculatev2Results();
    EXPECT_TRUE(d->m_ReportHtml.Contains(CMetabolicReportPage::NoZonesRow()));
    EXPECT_FALSE(d->m_ReportHtml.Contains(wxT("hrvco2_vo2.jpg")));

    // Nothing selected: the header table and the frame only.
    for (unsigned i = 0; i < d->m_SectionList->GetCount(); ++i)
        d->m_SectionList->Check(i, false);
    report.m_selection = 0;
    d->Calculatev2Results();
    EXPECT_TRUE(d->m_ReportHtml.EndsWith(wxT("</thead><tbody></tbody></table></body>\n</html>\n")));
}

TEST_F(MetabolicReportsTest, PicturesThatCannotBeWrittenAreLeftOutAndTold)
{
    Boxes boxes;
    Dialog* d = Calculated(0);
    // A folder that cannot hold files: a plain file stands in its place.
    const wxString blocker = Path(wxT("blocker"));
    Write(blocker, wxT("x"));
    d->m_ImagesFolder = blocker + wxT("/images");
    d->Calculatev2Results();
    EXPECT_FALSE(d->m_ReportHtml.Contains(wxT("<img")));
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_TRUE(boxes.messages[0].Contains(blocker + wxT("/images/metabolic.jpg")));
    EXPECT_TRUE(boxes.messages[0].Contains(blocker + wxT("/images/devizor.jpg")));

    d->m_TemplateText->SetValue(wxT("[MT-Graph: VE vs VO2]"));
    d->CalculateResults();
    EXPECT_EQ(d->m_ReportHtml, CMetabolicReportPage::TagPageHead() + CMetabolicReportPage::PageTail());
    EXPECT_EQ(boxes.messages.size(), 2u);
}

TEST_F(MetabolicReportsTest, CreateAndSaveWritesThePageBesideItsPictures)
{
    Boxes boxes;
    Dialog* d = Calculated(0);
    const wxString folder = Path(wxT("out"));
    wxMkdir(folder);
    // The custom graph draws the heart rate as bars in a colour no other part of the page has.
    d->m_CustomColours[0] = SERIES_COLOUR;
    d->m_CustomYSheet[0]->SetCellValue(0, 0, d->m_short_labels[d->m_ColHR]);
    d->m_CustomYSheet[0]->SetCellValue(0, 2, wxT("Bar"));
    View(d, 16);
    d->m_SectionList->Check(18);
    environment.chooser.Answer(folder, wxT("N.html"));
    Press(d, Dialog::ID_CREATE_AND_SAVE_REPORT);
    ASSERT_EQ(environment.chooser.requests.size(), 1u);
    EXPECT_EQ(environment.chooser.requests[0].file_name, wxT("ramp test 3_MetabolicResults"));
    EXPECT_EQ(environment.chooser.requests[0].wildcard, wxT("Results as webpage(*.html)|*.html"));
    const wxString page = Read(folder + wxT("/N.html"));
    ASSERT_FALSE(page.empty());
    EXPECT_FALSE(page.Contains(d->m_ImagesFolder));
    EXPECT_TRUE(page.Contains(wxT("src='N_files/metabolic.jpg'")));
    EXPECT_TRUE(wxFileExists(folder + wxT("/N_files/metabolic.jpg")));
    EXPECT_TRUE(wxFileExists(folder + wxT("/N_files/logo.jpg")));
    EXPECT_TRUE(boxes.messages.empty());
    // The whole page is shown in the browser.
    ASSERT_EQ(environment.browsed.size(), 1u);
    EXPECT_EQ(environment.browsed[0], wxFileName::FileNameToURL(wxFileName(folder + wxT("/N.html"))));
    long code = -1;
    // The browser's picture of the page, loaded here, shows the logo placeholder's blue and
    // the custom graph's series. The page is about 5,600 pixels tall; the picture holds all
    // of it with room to spare (a taller one only costs the browser time).
    const wxString shot = Path(wxT("shot.png"));
    const wxString height = wxT("8000");
    wxString out = Check(folder + wxT("/N.html"), {wxT("--screenshot"), shot, wxT("--height"), height}, code);
    EXPECT_EQ(code, 0) << out;
    const PagePixels shown = Pixels(shot);
    EXPECT_GE(shown.logo, 64);
    EXPECT_GE(shown.series, 64);
    wxFileName::Rmdir(folder + wxT("/N_files"), wxPATH_RMDIR_RECURSIVE);
    wxRemoveFile(shot);
    out = Check(folder + wxT("/N.html"), {wxT("--screenshot"), shot, wxT("--height"), height}, code);
    // Without its folder the page names missing pictures, and the browser shows neither the
    // logo nor a graph.
    EXPECT_NE(code, 0) << out;
    EXPECT_TRUE(out.Contains(wxT("picture N_files/logo.jpg is missing"))) << out;
    EXPECT_TRUE(out.Contains(wxT("picture N_files/metabolic.jpg is missing"))) << out;
    const PagePixels bare = Pixels(shot);
    EXPECT_EQ(bare.logo, 0);
    EXPECT_EQ(bare.series, 0);

    // A page that cannot be written is told, and its folder is not left half-filled.
    const wxString blocker = Path(wxT("plain"));
    Write(blocker, wxT("x"));
    environment.chooser.Answer(blocker, wxT("R.html"));
    Press(d, Dialog::ID_SAVE_HTML);
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_TRUE(boxes.messages[0].Contains(wxT("could not be saved")));
    EXPECT_EQ(environment.browsed.size(), 1u);

    // A second save replaces the folder: a picture of an earlier save does not stay.
    wxMkdir(folder + wxT("/N_files"));
    Write(folder + wxT("/N_files/old.jpg"), wxT("x"));
    ASSERT_TRUE(wxFileExists(folder + wxT("/N_files/old.jpg")));
    EXPECT_TRUE(d->SaveReportTo(folder + wxT("/N.html")));
    EXPECT_FALSE(wxFileExists(folder + wxT("/N_files/old.jpg")));
    EXPECT_TRUE(wxFileExists(folder + wxT("/N_files/metabolic.jpg")));
}

TEST_F(MetabolicReportsTest, TheReportPageKeepsItsEditsAcrossSections)
{
    Dialog* d = Calculated(0);
    CMetabolicReport& report = *d->m_pReport;
    SelectSection(d, 3);
    EXPECT_EQ(d->m_CurrentSection, 3);
    d->m_PreText->SetValue(wxT("before 3"));
    d->m_PostText->SetValue(wxT("after 3"));
    SelectSection(d, 7);
    EXPECT_EQ(report.m_sections[3].m_pre_text, wxT("before 3"));
    EXPECT_EQ(report.m_sections[3].m_post_text, wxT("after 3"));
    SelectSection(d, 3);
    EXPECT_EQ(d->m_PreText->GetValue(), wxT("before 3"));
    // The last section offers no side text; its own stays when saved.
    const wxString side = report.m_sections[22].m_side_text;
    SelectSection(d, 22);
    EXPECT_FALSE(d->m_SideText->IsShown());
    d->SaveReportSection();
    EXPECT_EQ(report.m_sections[22].m_side_text, side);
    // No selection: section 0.
    d->m_SectionList->SetSelection(wxNOT_FOUND);
    wxCommandEvent none(wxEVT_LISTBOX, Dialog::ID_SECTION_LIST);
    d->GetEventHandler()->ProcessEvent(none);
    EXPECT_EQ(d->m_CurrentSection, 0);

    // Check marks reach the template only when it is saved; bits above the sections stay.
    const uint64_t before = report.m_selection;
    d->m_SectionList->Check(11, true);
    d->m_SectionList->Check(0, false);
    EXPECT_EQ(report.m_selection, before);
    d->m_GraphWidthSpin->SetValue(512);
    d->SaveReportTemplate();
    EXPECT_EQ(report.m_selection, (before | (uint64_t(1) << 11)) & ~uint64_t(1));
    EXPECT_EQ(report.m_graph_width, 512);
    report.m_graph_width = 300;
    d->Updatev2ReportPanel();
    EXPECT_EQ(d->m_GraphWidthSpin->GetValue(), 300);
    EXPECT_EQ(d->m_CurrentSection, 0);
}

TEST_F(MetabolicReportsTest, TheTemplateButtonsWrapTheSelectionOrInsertAtTheCaret)
{
    Dialog* d = Calculated(0);
    const struct
    {
        int id;
        const char* open;
        const char* close;
    } buttons[] = {{Dialog::ID_TEMPLATE_H1, "<h1>", "</h1>"},      {Dialog::ID_TEMPLATE_H2, "<h2>", "</h2>"},
                   {Dialog::ID_TEMPLATE_H3, "<h3>", "</h3>"},      {Dialog::ID_TEMPLATE_BOLD, "<b>", "</b>"},
                   {Dialog::ID_TEMPLATE_UNDERLINE, "<u>", "</u>"}, {Dialog::ID_TEMPLATE_ITALIC, "<i>", "</i>"}};
    for (const auto& b : buttons) {
        d->m_TemplateText->SetValue(wxT("one two three"));
        d->m_TemplateText->SetSelection(4, 7);
        Press(d, b.id);
        EXPECT_EQ(d->m_TemplateText->GetValue(), wxString(wxT("one ")) + b.open + wxT("two") + b.close + wxT(" three"))
            << b.open;
        d->m_TemplateText->SetValue(wxT("ab"));
        d->m_TemplateText->SetInsertionPoint(1);
        Press(d, b.id);
        EXPECT_EQ(d->m_TemplateText->GetValue(), wxString(wxT("a")) + b.open + b.close + wxT("b")) << b.open;
    }
    d->m_TemplateText->SetValue(wxT("xy"));
    d->m_TemplateText->SetInsertionPoint(1);
    d->m_TemplateTagChoice->SetSelection(0);
    Press(d, Dialog::ID_TEMPLATE_INSERT);
    EXPECT_EQ(d->m_TemplateText->GetValue(), wxT("x[MT-Your Logo]\ny"));
}

TEST_F(MetabolicReportsTest, TemplateFilesAndTheLogoThroughTheReportPage)
{
    Boxes boxes;
    Dialog* d = Calculated(0);
    CMetabolicReport& report = *d->m_pReport;
    wxImage logo(30, 12);
    logo.SetRGB(wxRect(0, 0, 30, 12), 10, 200, 10);
    ASSERT_TRUE(logo.SaveFile(Path(wxT("mylogo.jpg")), wxBITMAP_TYPE_JPEG));
    environment.chooser.Answer(environment.Home(), wxT("mylogo.jpg"));
    Press(d, Dialog::ID_LOGO);
    const wxString copy = environment.UserFolder() + wxT("/logo.jpg");
    EXPECT_EQ(report.m_logo_working_file, copy);
    EXPECT_EQ(report.m_logo_filename, Path(wxT("mylogo.jpg")));
    EXPECT_EQ(d->m_LogoInfoText->GetLabel(), wxT("mylogo.jpg"));
    EXPECT_TRUE(wxImage(copy).IsOk());

    // A file that is no picture never becomes the logo.
    Write(Path(wxT("notes.jpg")), wxT("secret notes"));
    environment.chooser.Answer(environment.Home(), wxT("notes.jpg"));
    Press(d, Dialog::ID_LOGO);
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_TRUE(boxes.messages[0].Contains(wxT("no picture")));
    EXPECT_EQ(report.m_logo_filename, Path(wxT("mylogo.jpg")));
    EXPECT_TRUE(wxImage(copy).IsOk());

    // Save with the page's edits, change everything, load it back.
    d->m_TitleText->SetValue(wxT("Saved title"));
    SelectSection(d, 5);
    d->m_PreText->SetValue(wxT("five before"));
    environment.chooser.Answer(environment.Home(), wxT("t.zvomrt"));
    Press(d, Dialog::ID_SAVE_REPORT_TEMPLATE);
    EXPECT_EQ(environment.chooser.requests.back().file_name, wxT("Metabolic Report Template"));
    EXPECT_EQ(environment.chooser.requests.back().wildcard, wxT("Metabolic Report Template(*.zvomrt)|*.zvomrt"));
    ASSERT_TRUE(wxFileExists(Path(wxT("t.zvomrt"))));
    report.Reset();
    report.m_title = wxT("other");
    d->LoadReportTemplate();
    SelectSection(d, 5);
    environment.chooser.Answer(environment.Home(), wxT("t.zvomrt"));
    Press(d, Dialog::ID_LOAD_REPORT_TEMPLATE);
    EXPECT_EQ(d->m_TitleText->GetValue(), wxT("Saved title"));
    EXPECT_EQ(report.m_sections[5].m_pre_text, wxT("five before"));
    EXPECT_EQ(d->m_CurrentSection, 0);
    EXPECT_EQ(d->m_SectionList->GetSelection(), 0);
    EXPECT_EQ(report.m_logo_working_file, copy);
    EXPECT_EQ(d->m_LogoInfoText->GetLabel(), wxT("logo.jpg"));

    // A file that holds no template leaves the template and says so.
    Write(Path(wxT("foreign.zvomrt")), wxT("nothing of ours\n"));
    boxes.messages.clear();
    environment.chooser.Answer(environment.Home(), wxT("foreign.zvomrt"));
    Press(d, Dialog::ID_LOAD_REPORT_TEMPLATE);
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_TRUE(boxes.messages[0].Contains(wxT("holds no metabolic report template")));
    EXPECT_EQ(report.m_title, wxT("Saved title"));
    EXPECT_EQ(report.m_sections.size(), size_t(CMetabolicReport::NUM_SECTIONS));

    // A template that cannot be written is told.
    boxes.messages.clear();
    EXPECT_FALSE(d->SaveReportTemplateTo(Path(wxT("mylogo.jpg/inside.zvomrt"))));
    EXPECT_EQ(boxes.messages.size(), 1u);
}

} // namespace
