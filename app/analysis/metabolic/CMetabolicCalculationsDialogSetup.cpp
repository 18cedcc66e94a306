// The set-up notebook of the metabolic analysis dialog: the channels, the subject and the
// inspired air, the zones, the custom graphs and the report page, with the two hidden
// panels that hold the results page and the template text.
#include "CMetabolicCalculationsDialog.h"

#include "AnalysisSetupPages.h"
#include "CFormRow.h"
#include "MetabolicResultsStrings.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dcmemory.h>
#include <wx/grid.h>
#include <wx/html/htmlwin.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

constexpr int CELL_BORDER = 5;
// A height of -1 leaves that dimension to the platform's default.
const wxSize SPIN_SIZE(75, -1);
constexpr long PAGE_STYLE = wxTAB_TRAVERSAL | wxBORDER_SUNKEN;

// The user can pick but not type, so a selection can be stored by its position. A list made
// without items starts blank; the channel lists are made that way and filled by FillChannelLists.
wxComboBox* ReadOnlyList(wxWindow* parent, int id, const wxArrayString& items = wxArrayString())
{
    return new wxComboBox(parent, id, items.empty() ? wxString() : items[0], wxDefaultPosition, wxDefaultSize, items,
                          wxCB_DROPDOWN | wxCB_READONLY);
}

wxSpinCtrlDouble* DecimalSpin(wxWindow* parent, int id, double min, double max, double initial)
{
    auto* spin = new wxSpinCtrlDouble(parent, id, wxEmptyString, wxDefaultPosition, SPIN_SIZE, wxSP_ARROW_KEYS, min,
                                      max, initial, 1.0);
    // The step of 1.0 calls for no decimals by itself, so two are set and the value is written
    // again afterwards. With none, an initial 0.04 would show as 0.
    spin->SetDigits(2);
    spin->SetValue(initial);
    return spin;
}

// Lets a list be written in place at the call. The texts are translated as the page is built, when
// the language is already chosen, which a table at file scope could not ensure.
wxArrayString Items(std::initializer_list<wxString> texts)
{
    wxArrayString items;
    for (const wxString& text : texts)
        items.Add(text);
    return items;
}

// A label and its control in a two-column grid; the label right-aligned when asked.
wxStaticText* AddRow(wxFlexGridSizer* grid, wxWindow* page, const wxString& label, wxWindow* control,
                     bool expand = false, bool right = true)
{
    auto* text = new wxStaticText(page, wxID_STATIC, label);
    grid->Add(text, 0, (right ? wxALIGN_RIGHT : wxALIGN_LEFT) | wxALIGN_CENTER_VERTICAL | wxALL, CELL_BORDER);
    grid->Add(control, 0, (expand ? wxEXPAND : 0) | wxALIGN_CENTER_VERTICAL | wxALL, CELL_BORDER);
    // Returned so that a caller who hides the control can hide its label with it.
    return text;
}

// A 16 x 16 picture of a letter in the style of the font, for the template's style buttons.
wxBitmap LetterPicture(const wxString& letter, wxFontWeight weight, wxFontStyle style, bool underlined)
{
    wxBitmap bitmap(16, 16, 24);
    wxMemoryDC dc(bitmap);
    // A new bitmap holds undefined pixels, so it is painted white before the letter is drawn.
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    wxFont font(wxFontInfo(10).Family(wxFONTFAMILY_SWISS).Style(style).Weight(weight).Underlined(underlined));
    dc.SetFont(font);
    dc.SetTextForeground(*wxBLACK);
    const wxSize extent = dc.GetTextExtent(letter);
    // Centres the letter: an extent of 8 by 14 is drawn at 4, 1.
    dc.DrawText(letter, (16 - extent.x) / 2, (16 - extent.y) / 2);
    // The bitmap must leave the device context before it is used elsewhere, here as a button's
    // picture.
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

} // namespace

// Builds the notebook and, beside it, the list of segments. Nearly all the controls that ReadSetup
// and WriteSetup touch are made here, so it must run before the settings are loaded or saved.
void CMetabolicCalculationsDialog::CreateSetupPanelControls()
{
    wxBoxSizer* columns = nullptr;
    wxBoxSizer* left = nullptr;
    // The call sets columns, the row in which the segment list is placed further down.
    m_notebook = AddSetupNotebookRow(columns, ID_NOTEBOOK, left, 2, 5);
    m_notebook->AddPage(CreateChannelsPage(m_notebook), _("Channels"), false);
    m_notebook->AddPage(CreateSettingsPage(m_notebook), _("Settings"));
    m_notebook->AddPage(CreateZonesPage(m_notebook), _("Zones"));
    m_notebook->AddPage(CreateCustomGraphPage(m_notebook), _("Custom Graph"));
    // This panel and the next are children of the notebook but are not added as pages, so Report
    // follows Custom Graph directly, at index 4. They have to exist all the same: OnRawDataChanged
    // writes to m_results_text, and the template text is part of the setup.
    CreateResultsPanel(m_notebook);
    CreateTemplatePanel(m_notebook);
    m_notebook->AddPage(CreateReportPage(m_notebook), _("Report"));
    // Nothing shows the two panels: they hold the results page and the template text.
    m_ResultsPanel->Hide();
    m_TemplatePanel->Hide();
    m_notebook->SetSelection(0);

    const CheckListColumnLayout layout{2, wxALL, 5, wxEXPAND, 0};
    // The list stands on the set-up panel, not on a page, so it stays in view whichever page is
    // open. It starts empty; ListRows fills and checks it after each calculation.
    m_cycle_list = AddCheckListColumn(m_setup_panel, columns, _("Segments\nSelected"), ID_CYCLE_LIST,
                                      wxLB_SINGLE | wxLB_NEEDED_SB, wxArrayString(), nullptr, layout);
}

// Lays out one labelled list for each channel role. The lists stay empty until FillChannelLists
// puts the document's channels in.
wxWindow* CMetabolicCalculationsDialog::CreateChannelsPage(wxWindow* notebook)
{
    auto* page = new wxPanel(notebook, ID_CHANNELS_PAGE, wxDefaultPosition, wxDefaultSize, PAGE_STYLE);
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    page->SetSizer(grid);
    m_CO2ChCombo = ReadOnlyList(page, ID_CO2_CHANNEL);
    AddRow(grid, page, _("CO2 Channel"), m_CO2ChCombo);
    m_O2ChCombo = ReadOnlyList(page, ID_O2_CHANNEL);
    AddRow(grid, page, _("O2 Channel"), m_O2ChCombo);
    m_VolChCombo = ReadOnlyList(page, ID_VOLUME_CHANNEL);
    AddRow(grid, page, _("Volume Channel"), m_VolChCombo);
    m_HRChCombo = ReadOnlyList(page, ID_HR_CHANNEL);
    AddRow(grid, page, _("Heart rate Channel"), m_HRChCombo);
    m_EnergyChCombo = ReadOnlyList(page, ID_ENERGY_CHANNEL);
    AddRow(grid, page, _("Energy Channel"), m_EnergyChCombo);
    m_RespRateChCombo = ReadOnlyList(page, ID_RESP_RATE_CHANNEL);
    wxStaticText* label = AddRow(grid, page, _("Respiratory Rate Ch."), m_RespRateChCombo);
    // Breath by breath counts the breaths itself.
    if (m_Mode == CMetabolicColumns::BREATH_BY_BREATH) {
        // Hidden rather than left out, because FillChannelLists and ReadSetup use the list in
        // every mode.
        label->Hide();
        m_RespRateChCombo->Hide();
    }
    return page;
}

// Builds a scrolled page with a two-column grid of settings and, below it, rows for the blood
// pressure, the calculation and the threshold. The initial values given here are the ones that
// stand when a record holds no numbers.
wxWindow* CMetabolicCalculationsDialog::CreateSettingsPage(wxWindow* notebook)
{
    wxBoxSizer* sizer = nullptr;
    wxScrolledWindow* page = AnalysisSetupPages::ScrolledPage(notebook, ID_SETTINGS_PAGE, sizer);
    // The grid fills from left to right, so each setting must add exactly two cells; a single one
    // would shift all that follow.
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    sizer->Add(grid, 0, wxEXPAND, 0);
    const int cell = wxALIGN_CENTER_VERTICAL | wxALL;

    grid->Add(new wxButton(page, ID_LOAD_SUBJECT, _("Load Subject")), 0, cell, CELL_BORDER);
    grid->Add(new wxButton(page, ID_SAVE_SUBJECT, _("Save Subject")), 0, cell, CELL_BORDER);
    m_NameText = new wxTextCtrl(page, ID_NAME);
    AddRow(grid, page, _("Name"), m_NameText, true);
    m_ProtocolText = new wxTextCtrl(page, ID_PROTOCOL);
    AddRow(grid, page, _("Protocol"), m_ProtocolText, true);
    m_AgeSpin = AnalysisSetupPages::WholeSpin(page, ID_AGE, 1, 150, 30, SPIN_SIZE);
    AddRow(grid, page, _("Age"), m_AgeSpin);
    // The position in the list is what gets stored, so the items must keep their order, here and
    // in the two unit lists.
    m_SexCombo = ReadOnlyList(page, ID_SEX, Items({_("Male"), _("Female")}));
    m_SexCombo->SetSelection(0);
    AddRow(grid, page, _("Sex"), m_SexCombo);
    m_AverageSpin = AnalysisSetupPages::WholeSpin(page, ID_AVERAGE, 1, 10000, 30, SPIN_SIZE);
    AddRow(grid, page, _("Average (sec)"), m_AverageSpin);
    // The unit list takes the place of the label, which is why these rows are added by hand and
    // not through AddRow. Its item text names both the quantity and the unit.
    m_HeightUnitCombo = ReadOnlyList(page, ID_HEIGHT_UNIT, Items({_("Height (cm)"), _("Height (in)")}));
    m_HeightUnitCombo->SetSelection(0);
    grid->Add(m_HeightUnitCombo, 0, wxALIGN_RIGHT | cell, CELL_BORDER);
    m_HeightSpin = AnalysisSetupPages::WholeSpin(page, ID_HEIGHT, 1, 10000, 160, SPIN_SIZE);
    grid->Add(m_HeightSpin, 0, cell, CELL_BORDER);
    m_WeightUnitCombo = ReadOnlyList(page, ID_WEIGHT_UNIT, Items({_("Weight (kg)"), _("Weight (lb)")}));
    m_WeightUnitCombo->SetSelection(0);
    grid->Add(m_WeightUnitCombo, 0, wxALIGN_RIGHT | cell, CELL_BORDER);
    m_WeightSpin = AnalysisSetupPages::WholeSpin(page, ID_WEIGHT, 1, 10000, 80, SPIN_SIZE);
    grid->Add(m_WeightSpin, 0, cell, CELL_BORDER);
    // Serves as the basis of the zones whenever the threshold heart rate is not chosen or not
    // known.
    m_MaxHRSpin = AnalysisSetupPages::WholeSpin(page, ID_MAX_HR, 0, 300, 200);
    AddRow(grid, page, _("Maximum Heart Rate"), m_MaxHRSpin);
    // The lower limit is 1 for oxygen but 0 for carbon dioxide, so the inspired oxygen can never
    // be stored as zero.
    m_InspO2Spin = DecimalSpin(page, ID_INSP_O2, 1, 100, 20.9);
    AddRow(grid, page, _("Insp. O2 (%)"), m_InspO2Spin);
    m_InspCO2Spin = DecimalSpin(page, ID_INSP_CO2, 0, 100, 0.04);
    AddRow(grid, page, _("Insp. CO2 (%)"), m_InspCO2Spin);
    m_FlowRateSpin = DecimalSpin(page, ID_FLOW_RATE, 0, 1000, 100);
    wxStaticText* flow_label = AddRow(grid, page, _("analyzer flowrate (ml/min)"), m_FlowRateSpin);
    // Only the breath-by-breath analyser draws its sample at a set flow.
    if (m_Mode != CMetabolicColumns::BREATH_BY_BREATH) {
        // The control is only hidden: ReadSetup stores its value in every mode, 100 unless a
        // record or the user sets another.
        flow_label->Hide();
        m_FlowRateSpin->Hide();
    }

    // From here on the rows belong to the page's own sizer, so they stand below the grid and do
    // not follow its columns.
    CFormRow pressure(page, sizer, wxALL, 0, CELL_BORDER);
    pressure.Add(
        new wxStaticText(page, wxID_STATIC, _("Blood Pressure"), wxDefaultPosition, wxSize(120, -1), wxALIGN_RIGHT));
    m_SystolicSpin = pressure.Add(AnalysisSetupPages::WholeSpin(page, ID_SYSTOLIC, 0, 500, 0, SPIN_SIZE));
    pressure.AddLabel(wxT("/"));
    m_DiastolicSpin = pressure.Add(AnalysisSetupPages::WholeSpin(page, ID_DIASTOLIC, 0, 500, 0, SPIN_SIZE));

    CFormRow calculate(page, sizer, wxEXPAND, 0, CELL_BORDER);
    calculate.Add(new wxButton(page, ID_CALCULATE, _("Calculate")));
    // OnChChanged reports its progress in this label; the proportion of 1 gives it the rest of the
    // row, for texts longer than the first.
    m_status_text = calculate.Add(new wxStaticText(page, ID_STATUS, _("Status:")), 1);

    CFormRow threshold(page, sizer, wxEXPAND, 0, CELL_BORDER);
    // The sizer is kept along with the button and the text, so the row can still be laid out anew
    // once the page is built.
    m_ATSizer = threshold.Sizer();
    m_CalcATButton = threshold.Add(new wxButton(page, ID_CALCULATE_AT, _("Calculate AT")));
    m_ATHRText = threshold.Add(new wxStaticText(page, ID_AT_HR_TEXT, wxString()), 1);
    return page;
}

// Builds one row for each zone with its percentages, the resulting heart rates and its colour.
// CalculateSubjectHrZones fills in the ranges and renames the percentage heading.
wxWindow* CMetabolicCalculationsDialog::CreateZonesPage(wxWindow* notebook)
{
    wxBoxSizer* sizer = nullptr;
    wxPanel* page = AnalysisSetupPages::ColumnPage(notebook, ID_ZONES_PAGE, sizer, PAGE_STYLE);
    m_ZoneBasisCombo = ReadOnlyList(
        page, ID_ZONE_BASIS,
        Items({_("Use maximum Heart Rate for determining Zones"), _("Use Heart Rate at AT for determining Zones")}));
    // Item 0 is the maximum heart rate and item 1 the threshold. CalculateSubjectHrZones tests for
    // item 1, so the order is part of the meaning.
    m_ZoneBasisCombo->SetSelection(0);
    sizer->Add(m_ZoneBasisCombo, 0, wxALL, CELL_BORDER);
    // Four columns: zone, percentages, range and colour. The four headings make up the first row,
    // and each pass of the loop adds one more.
    auto* grid = new wxFlexGridSizer(4, 0, 0);
    sizer->Add(grid, 1, wxEXPAND, 0);
    const int cell = wxALIGN_CENTER_VERTICAL | wxALL;
    grid->Add(new wxStaticText(page, wxID_STATIC, _("Zones")), 0, cell, CELL_BORDER);
    m_ZoneHeaderText = new wxStaticText(page, wxID_STATIC, _("% of max Heart Rate"));
    grid->Add(m_ZoneHeaderText, 0, cell, CELL_BORDER);
    grid->Add(new wxStaticText(page, wxID_STATIC, _("Subjects Range")), 0, cell, CELL_BORDER);
    grid->Add(new wxStaticText(page, wxID_STATIC, _("Color")), 0, cell, CELL_BORDER);
    // Indexed like the zones from 0, so blue belongs to zone 1 and red to zone 5. It is set before
    // the loop because the colour buttons read it.
    m_ZoneColour = {wxColour(0, 0, 255), wxColour(0, 149, 0), wxColour(255, 255, 0), wxColour(255, 128, 0),
                    wxColour(255, 0, 0)};
    // Zone 5 on top.
    for (int z = NUM_ZONES - 1; z >= 0; --z) {
        // The arrays and the control ids run from zone 1 up although the rows run down. The first
        // row has z = 4: it reads "Zone 5", uses index 4 and adds 4 to each first id. An id minus
        // its first id thus gives the zone, and each group needs NUM_ZONES ids in a row.
        const size_t k = size_t(z);
        grid->Add(new wxStaticText(page, wxID_STATIC, wxString::Format(_("Zone %d"), z + 1)), 0, cell, CELL_BORDER);
        // The two limits and the word between them share one sizer, so they take up a single cell
        // of the grid.
        auto* band = new wxBoxSizer(wxHORIZONTAL);
        // The upper limit of 300 leaves room for bands above 100 %, as can occur when the basis is
        // the heart rate at the threshold.
        m_ZoneMinPctSpin[k] = AnalysisSetupPages::WholeSpin(page, ID_FIRST_ZONE_MIN + z, 0, 300, 0, SPIN_SIZE);
        band->Add(m_ZoneMinPctSpin[k], 0, cell, 0);
        band->Add(new wxStaticText(page, wxID_STATIC, _("to")), 0, cell, CELL_BORDER);
        m_ZoneMaxPctSpin[k] = AnalysisSetupPages::WholeSpin(page, ID_FIRST_ZONE_MAX + z, 0, 300, 0, SPIN_SIZE);
        band->Add(m_ZoneMaxPctSpin[k], 0, cell, 0);
        grid->Add(band, 0, cell, CELL_BORDER);
        // Holds a bare 0 until CalculateSubjectHrZones writes a text such as "120 to 140"; the
        // fixed width leaves space for it.
        m_ZoneRangeText[k] = new wxStaticText(page, wxID_STATIC, wxT("0"), wxDefaultPosition, wxSize(75, -1));
        grid->Add(m_ZoneRangeText[k], 0, cell, CELL_BORDER);
        m_ZoneColourButton[k] =
            new wxButton(page, ID_FIRST_ZONE_COLOUR + z, wxString(), wxDefaultPosition, wxDefaultSize, wxBORDER_NONE);
        // The button has no label, so its background is what shows the zone's colour.
        m_ZoneColourButton[k]->SetBackgroundColour(m_ZoneColour[k]);
        m_ZoneColourButton[k]->SetForegroundColour(m_ZoneColour[k]);
        grid->Add(m_ZoneColourButton[k], 0, cell, CELL_BORDER);
    }
    return page;
}

// Builds two like groups, one for each custom graph, with a name, a choice for the X axis, a plot
// button and a sheet for the Y axis. The arrays run in parallel: entry g of each belongs to graph
// g.
wxWindow* CMetabolicCalculationsDialog::CreateCustomGraphPage(wxWindow* notebook)
{
    wxBoxSizer* sizer = nullptr;
    wxPanel* page = AnalysisSetupPages::ColumnPage(notebook, ID_CUSTOM_PAGE, sizer, PAGE_STYLE);
    const wxString titles[2] = {_("Custom Graph1"), _("Custom Graph2")};
    // The starting names are plain text in an editable field and are not translated, unlike the
    // group titles.
    const wxString names[2] = {wxT("Custom Graph1"), wxT("Custom Graph 2")};
    const int title_ids[2] = {ID_CUSTOM_TITLE1, ID_CUSTOM_TITLE2};
    const int x_ids[2] = {ID_CUSTOM_X1, ID_CUSTOM_X2};
    const int y_ids[2] = {ID_CUSTOM_Y1, ID_CUSTOM_Y2};
    const int plot_ids[2] = {ID_PLOT_GRAPH1, ID_PLOT_GRAPH2};
    const wxString plots[2] = {_("Plot Graph1"), _("Plot Graph2")};
    for (size_t g = 0; g < 2; ++g) {
        auto* group = new wxStaticBoxSizer(wxVERTICAL, page, titles[g]);
        sizer->Add(group, 1, wxEXPAND | wxALL, 5);
        // The controls are made children of the static box and not of the page, as wxWidgets
        // advises for a static box sizer.
        wxWindow* box = group->GetStaticBox();
        CFormRow name(box, group, wxEXPAND, 0, CELL_BORDER);
        name.AddLabel(_("Name"));
        m_CustomTitleText[g] = name.Add(new wxTextCtrl(box, title_ids[g], names[g]), 1);
        CFormRow x(box, group, wxEXPAND, 0, CELL_BORDER);
        x.AddLabel(_("X Axis:"));
        // Time is the one choice at first and is selected at once, so the X axis always has a
        // valid selection to begin with.
        m_CustomXChoice[g] = new wxChoice(box, x_ids[g], wxDefaultPosition, wxDefaultSize, Items({_("Time")}));
        m_CustomXChoice[g]->SetSelection(0);
        x.Add(m_CustomXChoice[g], 1);
        x.Add(new wxButton(box, plot_ids[g], plots[g]));
        auto* y = new wxBoxSizer(wxHORIZONTAL);
        group->Add(y, 1, wxEXPAND, 0);
        y->Add(new wxStaticText(box, wxID_STATIC, _("Y Axis:")), 0, wxALL, CELL_BORDER);
        // The grid is made without a table. CreateGrid or SetTable has to be called on it before
        // its cells can be used.
        m_CustomYSheet[g] = new wxGrid(box, y_ids[g], wxDefaultPosition, wxSize(250, -1), wxBORDER_SUNKEN);
        y->Add(m_CustomYSheet[g], 1, wxEXPAND | wxALL, CELL_BORDER);
    }
    return page;
}

// Builds a button row above the HTML view of the results. The panel is hidden, yet its controls
// are live and other methods write to them.
void CMetabolicCalculationsDialog::CreateResultsPanel(wxWindow* notebook)
{
    wxBoxSizer* sizer = nullptr;
    m_ResultsPanel = AnalysisSetupPages::ColumnPage(notebook, ID_RESULTS_PANEL, sizer, PAGE_STYLE);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(buttons, 0, wxALL, 0);
    buttons->Add(new wxButton(m_ResultsPanel, ID_CREATE_REPORT, _("Create Report")), 0, wxALL, CELL_BORDER);
    buttons->Add(new wxButton(m_ResultsPanel, ID_PRINT_RESULTS, _("Print")), 0, wxALL, CELL_BORDER);
    buttons->Add(new wxButton(m_ResultsPanel, ID_SAVE_HTML, _("Save as HTML")), 0, wxALL, CELL_BORDER);
    buttons->Add(new wxButton(m_ResultsPanel, ID_LOGO, _("Logo")), 0, wxALL, CELL_BORDER);
    // Hidden and read-only: it takes the line with the maximum VO2 that OnRawDataChanged writes
    // after each calculation.
    m_results_text = new wxTextCtrl(m_ResultsPanel, ID_INFO_TEXT, wxString(), wxDefaultPosition, wxSize(250, -1),
                                    wxTE_MULTILINE | wxTE_READONLY);
    m_results_text->Hide();
    sizer->Add(m_results_text, 0, wxALL, CELL_BORDER);
    // The proportion of 1 gives the view all the height that the buttons leave.
    m_ResultsHtmlWindow = new wxHtmlWindow(m_ResultsPanel, ID_RESULTS_HTML, wxDefaultPosition, wxDefaultSize,
                                           wxHW_SCROLLBAR_AUTO | wxBORDER_SUNKEN);
    sizer->Add(m_ResultsHtmlWindow, 1, wxEXPAND | wxALL, CELL_BORDER);
}

// Builds the editor of the report template: a row with the tags, the headings and the letter
// styles, above the text itself.
void CMetabolicCalculationsDialog::CreateTemplatePanel(wxWindow* notebook)
{
    wxBoxSizer* sizer = nullptr;
    m_TemplatePanel = AnalysisSetupPages::ColumnPage(notebook, ID_TEMPLATE_PANEL, sizer, PAGE_STYLE);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(row, 0, wxALL, 0);
    wxArrayString tags;
    // The tags are added in the order of the table, so an item's position is also its index in
    // METABOLIC_RESULTS_STRINGS.
    for (const wxString& name : METABOLIC_RESULTS_STRINGS)
        tags.Add(name);
    m_TemplateTagChoice = new wxChoice(m_TemplatePanel, ID_TEMPLATE_TAG, wxDefaultPosition, wxDefaultSize, tags);
    row->Add(m_TemplateTagChoice, 0, wxALL, CELL_BORDER);
    row->Add(new wxButton(m_TemplatePanel, ID_TEMPLATE_INSERT, _("Insert")), 0, wxALL, CELL_BORDER);
    // Entry h of the ids belongs to entry h of the captions, so both arrays must be changed
    // together.
    const int heading_ids[3] = {ID_TEMPLATE_H1, ID_TEMPLATE_H2, ID_TEMPLATE_H3};
    const wxString headings[3] = {wxT("H1"), wxT("H2"), wxT("H3")};
    for (int h = 0; h < 3; ++h)
        row->Add(new wxButton(m_TemplatePanel, heading_ids[h], headings[h], wxDefaultPosition, wxSize(25, 20)), 0,
                 wxALL, CELL_BORDER);
    // The three style buttons show their letter in the style they stand for; the pictures are
    // drawn at run time and need no image files.
    row->Add(new wxBitmapButton(m_TemplatePanel, ID_TEMPLATE_BOLD,
                                LetterPicture(wxT("B"), wxFONTWEIGHT_BOLD, wxFONTSTYLE_NORMAL, false)),
             0, wxALL, CELL_BORDER);
    row->Add(new wxBitmapButton(m_TemplatePanel, ID_TEMPLATE_ITALIC,
                                LetterPicture(wxT("I"), wxFONTWEIGHT_NORMAL, wxFONTSTYLE_ITALIC, false)),
             0, wxALL, CELL_BORDER);
    row->Add(new wxBitmapButton(m_TemplatePanel, ID_TEMPLATE_UNDERLINE,
                                LetterPicture(wxT("U"), wxFONTWEIGHT_NORMAL, wxFONTSTYLE_NORMAL, true)),
             0, wxALL, CELL_BORDER);
    // ReadSetup and WriteSetup carry this text between the control and the settings record, so it
    // has to exist even though the panel is never shown.
    m_TemplateText =
        new wxTextCtrl(m_TemplatePanel, ID_TEMPLATE_TEXT, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE);
    sizer->Add(m_TemplateText, 1, wxEXPAND | wxALL, CELL_BORDER);
}

// Builds the report page from the top down: the file buttons, a grid with logo, address, title and
// graph width, and a box with the list of sections and three texts for them.
wxWindow* CMetabolicCalculationsDialog::CreateReportPage(wxWindow* notebook)
{
    wxBoxSizer* sizer = nullptr;
    m_ReportPanel = AnalysisSetupPages::ColumnPage(notebook, ID_REPORT_PAGE, sizer, PAGE_STYLE);
    wxPanel* page = m_ReportPanel;
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(buttons, 0, wxALL, 0);
    buttons->Add(new wxButton(page, ID_CREATE_AND_SAVE_REPORT, _("Create and Save Report")), 0, wxALL, CELL_BORDER);
    buttons->Add(new wxButton(page, ID_LOAD_REPORT_TEMPLATE, _("Load Report Template")), 0, wxALL, CELL_BORDER);
    buttons->Add(new wxButton(page, ID_SAVE_REPORT_TEMPLATE, _("Save Report Template")), 0, wxALL, CELL_BORDER);

    // Two columns again, so every label or button needs its partner added straight after it.
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    sizer->Add(grid, 0, wxEXPAND, 0);
    const int centred = wxALIGN_CENTER_VERTICAL | wxALIGN_CENTER_HORIZONTAL | wxALL;
    // Shares its id with the logo button of the results panel, so a handler bound to ID_LOGO
    // answers both.
    grid->Add(new wxButton(page, ID_LOGO, _("Your Logo")), 0, centred, CELL_BORDER);
    m_LogoInfoText = new wxStaticText(page, ID_LOGO_INFO, _("Logo should be less than 300px wide and 100 px high"));
    grid->Add(m_LogoInfoText, 0, centred, CELL_BORDER);
    m_AddressLabel = new wxStaticText(page, wxID_STATIC, _("Address:"));
    grid->Add(m_AddressLabel, 0, centred, CELL_BORDER);
    m_AddressText = new wxTextCtrl(page, ID_ADDRESS, wxString(), wxDefaultPosition, wxSize(300, 80), wxTE_MULTILINE);
    grid->Add(m_AddressText, 0, centred, CELL_BORDER);
    m_TitleLabel = new wxStaticText(page, wxID_STATIC, _("Title"));
    grid->Add(m_TitleLabel, 0, centred, CELL_BORDER);
    m_TitleText = new wxTextCtrl(page, ID_TITLE, _("Fitness Assessment Report"));
    // The title is stretched over its cell, unlike the other controls of the grid, which are
    // centred at their own size.
    grid->Add(m_TitleText, 0, wxEXPAND | wxALIGN_CENTER_VERTICAL | wxALL, CELL_BORDER);
    grid->Add(new wxStaticText(page, wxID_STATIC, _("Graph width (px)")), 0, centred, CELL_BORDER);
    // The width is in pixels, 400 at first; 0 can be entered as well.
    m_GraphWidthSpin = AnalysisSetupPages::WholeSpin(page, ID_GRAPH_WIDTH, 0, 10000, 400);
    grid->Add(m_GraphWidthSpin, 0, centred, CELL_BORDER);

    auto* sections = new wxStaticBoxSizer(wxHORIZONTAL, page, _("Report Sections"));
    sizer->Add(sections, 1, wxEXPAND | wxALL, CELL_BORDER);
    wxWindow* box = sections->GetStaticBox();
    // Created without items, so the sections have to be added before one can be selected or
    // checked.
    m_SectionList =
        new wxCheckListBox(box, ID_SECTION_LIST, wxDefaultPosition, wxDefaultSize, wxArrayString(), wxLB_SINGLE);
    sections->Add(m_SectionList, 0, wxEXPAND | wxALL, CELL_BORDER);
    auto* texts = new wxBoxSizer(wxVERTICAL);
    sections->Add(texts, 1, wxEXPAND, 0);
    // Makes a label with a text field below it. The label goes out through the reference, straight
    // into the member named in the call, and the field is the return value. The box and the sizer
    // are captured as pointers, which is enough because the lambda is used only while the page is
    // built.
    auto add_text = [box, texts](int id, const wxString& label, wxStaticText*& label_member) {
        label_member = new wxStaticText(box, wxID_STATIC, label);
        texts->Add(label_member, 0, wxALL, 2);
        auto* text = new wxTextCtrl(box, id, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE);
        // All three fields have the proportion 1, so they share the height left by their labels
        // equally.
        texts->Add(text, 1, wxEXPAND | wxALL, 2);
        return text;
    };
    // The order of the calls is the order on the page: before, beside and after the section.
    m_PreText = add_text(ID_PRE_TEXT, _("Text before section"), m_PreTextLabel);
    m_SideText = add_text(ID_SIDE_TEXT, _("Text on the side of section"), m_SideTextLabel);
    m_PostText = add_text(ID_POST_TEXT, _("Text after section"), m_PostTextLabel);
    return page;
}
