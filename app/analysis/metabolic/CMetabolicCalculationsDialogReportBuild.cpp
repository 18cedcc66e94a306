// The two report pages of the metabolic analysis dialog, their pictures, and the report
// saved as a web page or printed.
#include "CMetabolicCalculationsDialog.h"

#include "CAnalysisDialogHost.h"
#include "CBrowserOpener.h"
#include "CFileChooser.h"
#include "CMetabolicReport.h"
#include "CMetabolicReportPage.h"
#include "CMetabolicSummaryHtml.h"
#include "CPlxDocument.h"
#include "CSafeFileSave.h"
#include "CZvoMessageHook.h"
#include "MetabolicReportPictures.h"
#include "MetabolicResultsStrings.h"

#include <wx/combobox.h>
#include <wx/dir.h>
#include <wx/evtloop.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/html/htmprint.h>
#include <wx/html/htmlwin.h>
#include <wx/log.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

namespace {

using Dialog = CMetabolicCalculationsDialog;

// When a graph belongs in a report.
enum class Needs
{
    // Drawn whatever channels are chosen.
    NOTHING,
    HEART_RATE,
    WATTS,
    // Heart rate and watts in the tag layout, watts alone in the section layout.
    HEART_RATE_AND_WATTS,
};

// Ties one graph to its place in both layouts, so a new graph needs one row in REPORT_GRAPHS. The
// draw method must work without ViewGraph, because the report calls it directly.
struct ReportGraph
{
    int item;    // index into METABOLIC_RESULTS_STRINGS
    int section; // section of the report template; -1 for none
    void (Dialog::*draw)();
    // Name of the picture inside m_ImagesFolder. It has to differ from row to row, as a later
    // graph of the same report would otherwise overwrite an earlier picture.
    const wxChar* file;
    Needs needs;
};

// In the tag layout's order: "% Fat vs HR" comes before "% Fat & Carb".
const ReportGraph REPORT_GRAPHS[] = {
    {8, 5, &Dialog::DrawMETABOLICGraph, wxT("metabolic.jpg"), Needs::NOTHING},
    {9, 6, &Dialog::DrawVCO2_VO2Graph, wxT("vco2_vo2.jpg"), Needs::NOTHING},
    {10, 7, &Dialog::DrawVE_VO2Graph, wxT("ve_vo2.jpg"), Needs::NOTHING},
    {11, 8, &Dialog::DrawVE_VCO2_Graph, wxT("ve_vco2.jpg"), Needs::NOTHING},
    {12, 9, &Dialog::DrawHRVCO2_VO2_Graph, wxT("hrvco2_vo2.jpg"), Needs::HEART_RATE},
    {13, 10, &Dialog::DrawTV_VE_Graph, wxT("tv_ve.jpg"), Needs::NOTHING},
    {14, 11, &Dialog::DrawVE_WATTS_Graph, wxT("ve_watts.jpg"), Needs::WATTS},
    {15, 12, &Dialog::DrawHRVO2HR_WATTS_Graph, wxT("hrvo2_watts.jpg"), Needs::HEART_RATE_AND_WATTS},
    {16, 13, &Dialog::DrawVO2VCO2_WATTS_Graph, wxT("vo2vco2_watts.jpg"), Needs::WATTS},
    {17, 14, &Dialog::DrawVEVO2VEVCO2_WATTS_Graph, wxT("vevo2vco2_watts.jpg"), Needs::WATTS},
    {18, 15, &Dialog::DrawREE_WATTS_Graph, wxT("ree_watts.jpg"), Needs::WATTS},
    {20, 17, &Dialog::DrawFat_HR_Graph, wxT("fat_hr.jpg"), Needs::NOTHING},
    {19, 16, &Dialog::DrawPCT_FatGraph, wxT("pct_fat.jpg"), Needs::NOTHING},
    {21, 18, &Dialog::Draw_Custom_Graph, wxT("custom_graph1.jpg"), Needs::NOTHING},
    {22, -1, &Dialog::Draw_Custom_Graph, wxT("custom_graph2.jpg"), Needs::NOTHING},
    {23, 19, &Dialog::DrawTrendHRGraph, wxT("trend_hr_graph.jpg"), Needs::NOTHING},
    {24, 20, &Dialog::DrawTrendVO2Graph, wxT("trend_VO2_graph.jpg"), Needs::NOTHING},
    {25, 21, &Dialog::DrawTrendVCO2Graph, wxT("trend_VCO2_graph.jpg"), Needs::NOTHING},
};

// These must agree with the custom rows of REPORT_GRAPHS: items 21 and 22, of which only the first
// has a section, number 18.
constexpr int CUSTOM1_ITEM = 21;
constexpr int CUSTOM2_ITEM = 22;
constexpr int CUSTOM_SECTION = 18;

// Decides whether a graph is drawn for the given layout. With watts but no heart rate, a
// HEART_RATE_AND_WATTS graph is left out of the tag layout and kept in the section layout.
bool Included(Needs needs, bool tag_layout, bool heart_rate, bool watts)
{
    switch (needs) {
    case Needs::NOTHING:
        return true;
    case Needs::HEART_RATE:
        return heart_rate;
    case Needs::WATTS:
        return watts;
    case Needs::HEART_RATE_AND_WATTS:
        return watts && (heart_rate || !tag_layout);
    }
    return false;
}

// Does no range check, so the index must be a valid position in METABOLIC_RESULTS_STRINGS. The
// text returned serves both as the marker's name and as a graph's heading.
wxString ItemOf(int index)
{
    return METABOLIC_RESULTS_STRINGS[index];
}

} // namespace

// ---- Pictures.

wxString CMetabolicCalculationsDialog::SaveReportPicture(const wxImage& image, const wxString& file)
{
    // Returns the path of the written picture, or an empty string after noting the path in
    // m_ReportFailures. Callers take the empty string as the sign to leave the picture out, so one
    // failure does not stop the report.
    const wxString path = m_ImagesFolder + wxFILE_SEP_PATH + file;
    bool saved = false;
    {
        // The failure is told once the page is built, with the others.
        wxLogNull quiet;
        // The image is tested first, because saving an invalid one is an error in itself.
        saved = image.IsOk() && image.SaveFile(path, wxBITMAP_TYPE_JPEG);
    }
    if (!saved) {
        m_ReportFailures.Add(path);
        return wxString();
    }
    return path;
}

// Has the same contract as SaveReportPicture: a path on success, otherwise an empty string and a
// noted failure. An existing file of that name is replaced, so a report can be built again into
// the same folder.
wxString CMetabolicCalculationsDialog::CopyReportPicture(const wxString& source, const wxString& file)
{
    const wxString path = m_ImagesFolder + wxFILE_SEP_PATH + file;
    bool copied = false;
    {
        wxLogNull quiet;
        copied = wxCopyFile(source, path, true);
    }
    if (!copied) {
        m_ReportFailures.Add(path);
        return wxString();
    }
    return path;
}

namespace {

// The chart takes its new size and repaints before it is copied. User input waits until the
// report is built. Disabling every window for this, as a safe yield does, would make the
// toolkit repaint the whole dialog, tables and all, for each graph.
void ProcessPendingPaints()
{
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    if (loop) {
        loop->YieldFor(wxEVT_CATEGORY_UI);
        return;
    }
    // Yielding needs an event loop. If none is active, one is made for this single call.
    wxGUIEventLoop temporary;
    temporary.YieldFor(wxEVT_CATEGORY_UI);
}

} // namespace

// Draws, lets the chart repaint, then copies it, in that order; without the middle step the copy
// could still show the graph before. The chart and m_graph_view are left on the captured graph,
// which is why both report builders end with DrawMETABOLICGraph.
wxString CMetabolicCalculationsDialog::CaptureGraph(void (CMetabolicCalculationsDialog::*draw)(), const wxString& file)
{
    (this->*draw)();
    ProcessPendingPaints();
    return SaveReportPicture(CopyGraph().ConvertToImage(), file);
}

// Tells all failures of one build in a single message. The list is not emptied here but at the
// start of the next build.
void CMetabolicCalculationsDialog::ShowReportFailures()
{
    if (m_ReportFailures.empty())
        return;
    wxString text = _("The report could not write these files and leaves them out:");
    for (const wxString& path : m_ReportFailures)
        text += wxT("\n") + path;
    CZvoMessageHook::ShowMessage(text, _("Error Dialog"), wxOK | wxICON_ERROR | wxCENTRE);
}

// ---- The tag layout.

wxString CMetabolicCalculationsDialog::TagLayoutLogo()
{
    // The logo is kept in the user folder, so the user is asked only while none is stored there;
    // after a cancelled choice the next report asks again. The document must exist.
    const wxString stored = m_document->DataModule().GetUserFolder() + wxFILE_SEP_PATH + wxT("logo.jpg");
    if (!wxFileExists(stored)) {
        CFileChooser::Request request;
        request.message = _("Please select your logo in jpg format");
        request.wildcard = wxT("*.jpg");
        request.style = wxFD_OPEN | wxFD_FILE_MUST_EXIST;
        const CFileChooser::Answer answer = CFileChooser::Choose(this, request);
        const wxString chosen = answer.path;
        bool picture = false;
        if (answer.result == wxID_OK && wxFileExists(chosen)) {
            // Only a picture becomes the laboratory's logo.
            wxLogNull quiet;
            // Loading the file is the actual test; the chooser's *.jpg filter looks at the name
            // only.
            picture = wxImage(chosen).IsOk();
        }
        if (picture && !wxCopyFile(chosen, stored, true))
            m_ReportFailures.Add(stored);
    }
    // The stored logo is copied beside the graph pictures, because SaveReportTo takes the pictures
    // of a saved page from that folder.
    return wxFileExists(stored) ? CopyReportPicture(stored, wxT("logo.jpg")) : wxString();
}

// Builds the tag layout by replacing each marker in the user's template text with its content,
// then puts the page into the results window. The patient and test texts come from
// UpdateInfoString and must be current.
void CMetabolicCalculationsDialog::CalculateResults()
{
    m_ReportFailures.clear();
    const wxString date = m_TestTime.IsValid() ? m_TestTime.FormatDate() : wxString();
    wxString text = m_TemplateText->GetValue();
    CMetabolicReportPage::ReplaceMarker(text, ItemOf(1), CMetabolicReportPage::TagPageHeader(date));
    // The logo is fetched only if the template asks for it, as TagLayoutLogo may open a file
    // chooser.
    if (text.Contains(CMetabolicReportPage::Marker(ItemOf(0)))) {
        const wxString logo = TagLayoutLogo();
        CMetabolicReportPage::ReplaceMarker(text, ItemOf(0),
                                            logo.empty() ? wxString() : CMetabolicReportPage::TagLogo(logo));
    }
    CMetabolicReportPage::ReplaceMarker(text, ItemOf(2), m_PatientInfoHtml);
    CMetabolicReportPage::ReplaceMarker(text, ItemOf(3), m_TestInfoHtml);
    CMetabolicReportPage::ReplaceMarker(text, ItemOf(7), GetNormativeDataString());
    // Run before m_CalculationsHtml is read, so that the page shows current numbers.
    UpdateCalculations();
    CMetabolicReportPage::ReplaceMarker(text, ItemOf(5), m_CalculationsHtml);
    CMetabolicReportPage::ReplaceMarker(text, ItemOf(6), GetTableHTMLString(1));
    CMetabolicReportPage::ReplaceMarker(text, ItemOf(4), GetZonesHTMLString());
    const bool heart_rate = m_HRCh != -1;
    for (const ReportGraph& graph : REPORT_GRAPHS) {
        const wxString item = ItemOf(graph.item);
        // Each capture means drawing, repainting and writing a file, so graphs without a marker
        // are skipped.
        if (!text.Contains(CMetabolicReportPage::Marker(item)))
            continue;
        wxString content;
        if (Included(graph.needs, true, heart_rate, m_HasWatts)) {
            wxString heading = item;
            if (graph.item == CUSTOM1_ITEM || graph.item == CUSTOM2_ITEM) {
                // Both custom graphs share one drawing method, so the index has to be set before
                // CaptureGraph: item 21 gives 0, item 22 gives 1. It also picks the title the user
                // entered as heading.
                m_CustomGraphIndex = graph.item == CUSTOM1_ITEM ? 0 : 1;
                heading = m_CustomTitleText[size_t(m_CustomGraphIndex)]->GetValue();
            }
            const wxString image = CaptureGraph(graph.draw, graph.file);
            if (!image.empty())
                content = CMetabolicReportPage::TagGraphPanel(heading, image);
        }
        // Runs for graphs left out or failed as well, with empty content, so that no bare marker
        // remains on the page.
        CMetabolicReportPage::ReplaceMarker(text, item, content);
    }
    m_ReportHtml = CMetabolicReportPage::TagPageHead() + text + CMetabolicReportPage::PageTail();
    m_ResultsHtmlWindow->SetPage(m_ReportHtml);
    // Brings the dialog's chart back to the metabolic graph after the captures have used it.
    DrawMETABOLICGraph();
    ShowReportFailures();
}

// ---- The section layout.

wxString CMetabolicCalculationsDialog::SectionRows(int index)
{
    // Returns the table rows of one section, or an empty string if its graph is left out. The
    // report must be set and index must lie within its sections, which the loop in
    // Calculatev2Results ensures.
    const CMetabolicReport& report = *m_pReport;
    switch (index) {
    case 0:
        return report.GetSectionString(0, wxString(), wxString());
    case 1:
        return report.GetSectionString(1, wxString(), m_TestInfoHtml);
    case 2:
        // Zones rest on heart rate, so without that channel a fixed row takes the place of the
        // table.
        if (m_HRCh == -1)
            return CMetabolicReportPage::NoZonesRow();
        return report.GetSectionString(2, wxString(), Getv2ZonesHTMLString());
    case 3:
        UpdateCalculations();
        return report.GetSectionString(3, wxString(), m_CalculationsHtml);
    case 4:
        return report.m_sections[4].GetNormativeDataString();
    case 22:
        return report.GetSectionString(22, wxString(), GetTableHTMLString(2));
    default:
        break;
    }
    // The remaining sections are graphs, found by section number. The second custom graph has
    // section -1 and so never matches here.
    for (const ReportGraph& graph : REPORT_GRAPHS) {
        if (graph.section != index)
            continue;
        if (!Included(graph.needs, false, m_HRCh != -1, m_HasWatts))
            return wxString();
        // The custom section shows the custom graph the dialog last drew.
        const wxString file = index == CUSTOM_SECTION ? wxString(wxT("custom_graph.jpg")) : wxString(graph.file);
        const wxString image = CaptureGraph(graph.draw, file);
        return report.GetSectionString(index, image, wxString());
    }
    return wxString();
}

// Builds the section layout from the report template into m_ReportHtml. Unlike CalculateResults it
// does not fill the results window. It stores the ticks and page texts itself, but edits in the
// section boxes count only if the caller ran SaveReportSection first.
void CMetabolicCalculationsDialog::Calculatev2Results()
{
    m_ReportFailures.clear();
    if (!m_pReport && m_document)
        m_pReport = &m_document->DataModule().GetMetabolicReport();
    if (!m_pReport)
        return;
    // Must come before the template is read below, or the page would use the earlier ticks, title
    // and address.
    SaveReportTemplate();
    const CMetabolicReport& report = *m_pReport;
    m_ReportHtml = CMetabolicReportPage::SectionPageHead();
    const wxString banner = SaveReportPicture(MetabolicReportBanner(), wxT("devizor.jpg"));
    wxString logo;
    if (!report.m_logo_working_file.empty() && wxFileExists(report.m_logo_working_file))
        logo = CopyReportPicture(report.m_logo_working_file, wxT("logo.jpg"));
    // Covers both a template without a logo and a logo that could not be copied; in the latter
    // case the failure is still reported. Both ways write the same file name.
    if (logo.empty())
        logo = SaveReportPicture(MetabolicLogoPlaceholder(), wxT("logo.jpg"));
    m_ReportHtml += CMetabolicReportPage::SectionHeaderRow(logo, report.m_address, report.m_title, banner);
    const wxString date = m_TestTime.IsValid() ? m_TestTime.FormatDate() : wxString();
    // Height and weight come from m_CurrentTest, where UpdateInfoString stored them in centimetres
    // and kilograms, and not from the spin controls, whose unit can vary.
    m_ReportHtml +=
        CMetabolicReportPage::SectionSubjectRow(m_NameText->GetValue(), m_SexCombo->GetValue(), m_AgeSpin->GetValue(),
                                                m_CurrentTest.m_height, m_CurrentTest.m_weight, date);
    m_ReportHtml += wxT("<tbody>");
    // The template may hold fewer sections than NUM_SECTIONS, and SectionRows reads them by index,
    // so the smaller number sets the limit.
    const int sections = int(std::min<size_t>(report.m_sections.size(), CMetabolicReport::NUM_SECTIONS));
    for (int i = 0; i < sections; ++i)
        if ((report.m_selection >> i) & 1u)
            m_ReportHtml += SectionRows(i);
    m_ReportHtml += CMetabolicReportPage::SectionPageTail();
    DrawMETABOLICGraph();
    ShowReportFailures();
}

// ---- Saving and printing.

bool CMetabolicCalculationsDialog::SaveReportTo(const wxString& path)
{
    // Saves the page and, beside it, a folder with its pictures: "run1.html" gets the folder
    // "run1_files". Each step runs only if none before it failed, so the message names the first
    // file or folder that went wrong, and the page is written last, once its pictures are in
    // place.
    const wxFileName page(path);
    const wxString files_name = page.GetName() + wxT("_files");
    const wxString files_folder = page.GetPathWithSep() + files_name;
    wxString failure;
    {
        wxLogNull quiet;
        // The folder holds this report's pictures only.
        if (m_document && m_document->DataModule().DeleteDirectory(files_folder) != 0)
            failure = files_folder;
        // The existence test comes first because making a folder that is already there would count
        // as a failure.
        if (failure.empty() && !wxDirExists(files_folder) && !wxFileName::Mkdir(files_folder, wxS_DIR_DEFAULT))
            failure = files_folder;
        wxArrayString pictures;
        // Without wxDIR_DIRS the search stays out of subfolders, so all pictures land directly in
        // the new folder under their own names.
        if (failure.empty() && wxDirExists(m_ImagesFolder))
            wxDir::GetAllFiles(m_ImagesFolder, &pictures, wxT("*.jpg"), wxDIR_FILES);
        for (const wxString& picture : pictures) {
            const wxString target = files_folder + wxFILE_SEP_PATH + wxFileName(picture).GetFullName();
            if (failure.empty() && !wxCopyFile(picture, target, true))
                failure = target;
        }
    }
    if (failure.empty()) {
        // The pictures are referred to beside the page.
        wxString html = m_ReportHtml;
        // Turns the full path of the images folder into a relative one such as "run1_files/", so
        // page and folder can be moved together. This is done on a copy: m_ReportHtml keeps the
        // full paths, which printing uses.
        html.Replace(CMetabolicSummaryHtml::Escape(m_ImagesFolder + wxFILE_SEP_PATH),
                     CMetabolicSummaryHtml::Escape(files_name + wxT("/")));
        if (!WriteResultsTextFile(path, html))
            failure = path;
    }
    if (!failure.empty())
        CZvoMessageHook::ShowMessage(
            wxString::Format(_("The report could not be saved: %s could not be written."), failure), _("Error Dialog"),
            wxOK | wxICON_ERROR | wxCENTRE);
    return failure.empty();
}

void CMetabolicCalculationsDialog::OnButtonSaveHtmlClick(wxCommandEvent&)
{
    wxBusyCursor busy;
    CFileChooser::Request request;
    request.message = _("Choose a file");
    const wxString data_file = m_document ? m_document->GetFileNameOnly() : wxString();
    // The suggested name joins the data file's name and a fixed ending, so "test5" gives
    // "test5_MetabolicResults".
    request.file_name = data_file + wxT("_") + wxT("MetabolicResults");
    request.wildcard = _("Results as webpage(*.html)|*.html");
    request.style = wxFD_SAVE | wxFD_OVERWRITE_PROMPT;
    const CFileChooser::Answer answer = CFileChooser::Choose(this, request);
    if (answer.result != wxID_OK)
        return;
    const wxString path = answer.path;
    // Only a whole page with all its pictures is shown.
    if (SaveReportTo(path))
        CBrowserOpener::Open(wxFileName::FileNameToURL(wxFileName(path)));
}

void CMetabolicCalculationsDialog::OnButtonPrintResultsClick(wxCommandEvent&)
{
    // Printing is the parent window's work; if the parent is not a CAnalysisDialogHost, the button
    // does nothing. The page printed is the one built last, in either layout.
    if (auto* host = dynamic_cast<CAnalysisDialogHost*>(GetParent()))
        host->PrintHtml(m_ReportHtml, m_ResultsFolder);
}

void CMetabolicCalculationsDialog::OnButtonCreateReportClick(wxCommandEvent&)
{
    wxBusyCursor busy;
    CalculateResults();
}

void CMetabolicCalculationsDialog::OnCreateAndSaveReport(wxCommandEvent& event)
{
    // The open section's edits reach the template only here, so this must precede the build.
    // Saving then uses the page just placed in m_ReportHtml.
    SaveReportSection();
    {
        wxBusyCursor busy;
        Calculatev2Results();
    }
    OnButtonSaveHtmlClick(event);
}
