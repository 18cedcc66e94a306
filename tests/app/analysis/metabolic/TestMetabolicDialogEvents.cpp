// The metabolic analysis dialog's event table driven with events, as its controls send them:
// each id and event type reaches the handler that owns it (seen by what that handler alone
// does), an id of the common analysis dialog reaches the common handler, and an event that
// no table holds stays unhandled.
#include "MetabolicDialogFixture.h"

#include "../../frame/ColourDialogAnswer.h"
#include "CMetabolicReportPage.h"
#include "CXYDataChart.h"

#include <wx/bookctrl.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/colordlg.h>
#include <wx/grid.h>
#include <wx/html/htmprint.h>
#include <wx/image.h>
#include <wx/modalhook.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <functional>
#include <memory>

namespace {

using zvotest::Boxes;
using zvotest::Dialog;

using MakeEvent = std::function<std::unique_ptr<wxEvent>()>;
using Step = std::function<void(Dialog*)>;

// One row of the event table. The walk builds the event, runs before to put the dialog into a
// state the handler has to change, delivers the event, then runs after to look for that change.
// The cases are brace-initialised, so the order of the fields matters, and a case that stops after
// after gets false for chooses_colour.
struct EventCase
{
    const char* what;
    // A factory and not an event, because wxEvent is abstract and the vector of cases needs
    // copyable elements.
    MakeEvent event;
    Step before;
    Step after;
    // The handler opens the colour chooser, which the test cancels.
    bool chooses_colour = false;
};

// Type and id are captured by value, so the factory stays good after this call has returned and
// the case has been copied.
MakeEvent Command(wxEventType type, int id)
{
    return [type, id] { return std::make_unique<wxCommandEvent>(type, id); };
}

// Spin handlers take a wxSpinEvent, so a plain command event with the same type would be the wrong
// object for them.
MakeEvent Spin(int id)
{
    return [id] { return std::make_unique<wxSpinEvent>(wxEVT_SPINCTRL, id); };
}

class MetabolicEventTableTest : public zvotest::MetabolicDialogFixture
{
protected:
    // ProcessEvent runs the handler before it returns, so after can look at the dialog at once.
    // The result is false when no handler took the event, which the test of unhandled events
    // relies on.
    static bool Deliver(Dialog* d, wxEvent& event) { return d->GetEventHandler()->ProcessEvent(event); }

    // The formatting button wraps the selected text of the first layout's template box.
    static EventCase Format(const char* what, int id, const wxString& open, const wxString& close)
    {
        // Each formatting button differs from the others only in its tags, so the text tells which
        // handler ran: for H1 the selected "x" becomes "<h1>x</h1>".
        return {what, Command(wxEVT_BUTTON, id),
                [](Dialog* d) {
                    d->m_TemplateText->SetValue(wxT("x"));
                    d->m_TemplateText->SetSelection(0, 1);
                },
                [open, close](Dialog* d) { EXPECT_EQ(d->m_TemplateText->GetValue(), open + wxT("x") + close); }};
    }

    // The handler asks for a file with this message and file-type filter.
    EventCase Chooses(const char* what, int id, const wxString& message, const wxString& wildcard_part,
                      Step also = nullptr)
    {
        return {what, Command(wxEVT_BUTTON, id),
                [this](Dialog* d) {
                    // A fresh script drops the requests of earlier cases, so the count of one
                    // below belongs to this event alone.
                    environment.chooser = zvotest::FileChooserScript();
                    // A marker text: a handler that builds a new report replaces it, and one that
                    // only saves leaves it.
                    d->m_ReportHtml = wxT("earlier page");
                },
                [this, message, wildcard_part, also](Dialog* d) {
                    // A fatal failure here leaves only this lambda. It keeps requests[0] from
                    // being read when no file was asked for, and the walk goes on with the next
                    // case.
                    ASSERT_EQ(environment.chooser.requests.size(), 1u);
                    EXPECT_EQ(environment.chooser.requests[0].message, message);
                    EXPECT_TRUE(environment.chooser.requests[0].wildcard.Contains(wildcard_part))
                        << environment.chooser.requests[0].wildcard;
                    // Runs last, so an extra check may use requests[0] without testing the count
                    // again.
                    if (also)
                        also(d);
                }};
    }

    // Lower bounds first, then upper bounds, in one vector, so that a single comparison notices a
    // change in either.
    static std::vector<int> Bounds(const Dialog* d)
    {
        std::vector<int> b(d->m_ZoneLowHR.begin(), d->m_ZoneLowHR.end());
        b.insert(b.end(), d->m_ZoneHighHR.begin(), d->m_ZoneHighHR.end());
        return b;
    }

    // Changing the spin control's value and sending its event recomputes the zone bounds.
    EventCase Recomputes(const char* what, int id, std::function<wxSpinCtrl*(Dialog*)> spin)
    {
        // The control is looked up through a function when the step runs, since the case is built
        // without a dialog at hand.
        return {what, Spin(id),
                [this, spin](Dialog* d) {
                    m_bounds = Bounds(d);
                    // SetValue sends no wxEVT_SPINCTRL itself, so the bounds move only when the
                    // case's event is delivered. A step of three survives whole-number rounding: 3
                    // percent of 180 bpm is 5.4 beats, so such a bound moves by at least 5.
                    spin(d)->SetValue(spin(d)->GetValue() - 3);
                },
                [this](Dialog* d) { EXPECT_NE(Bounds(d), m_bounds); }};
    }

    // A handler that does nothing: the event is taken and the zones stay.
    EventCase Takes(const char* what, MakeEvent event)
    {
        return {what, std::move(event), [this](Dialog* d) { m_bounds = Bounds(d); },
                [this](Dialog* d) { EXPECT_EQ(Bounds(d), m_bounds); }};
    }

    // Not static, because many of the steps capture the fixture for its environment, m_bounds or
    // m_boxes. The cases must therefore not outlive the test.
    std::vector<EventCase> Cases();

    // Written by a case's before and read by its after. One vector serves all the cases because
    // they run strictly one after another.
    std::vector<int> m_bounds;
    // Points at the Boxes object local to the table test, and is null outside that test.
    Boxes* m_boxes = nullptr;
};

std::vector<EventCase> MetabolicEventTableTest::Cases()
{
    // Two buttons ask with the same message and this same filter, so the request alone can't tell
    // them apart. The page does: Create and Save Report replaces it with a section page, while
    // Save as HTML keeps the earlier one.
    const wxString html = wxT("Results as webpage(*.html)|*.html");
    const Step unchanged_page = [](Dialog* d) { EXPECT_EQ(d->m_ReportHtml, wxT("earlier page")); };
    // The subject buttons also share message and filter, and only the open or save style of the
    // request separates them.
    std::vector<EventCase> cases = {
        Chooses("Load Report Template", Dialog::ID_LOAD_REPORT_TEMPLATE, wxT("Metabolic Report Template"),
                wxT(".zvomrt")),
        Chooses("Save Report Template", Dialog::ID_SAVE_REPORT_TEMPLATE, wxT("Save Metabolic Report Template"),
                wxT(".zvomrt")),
        Chooses("Logo", Dialog::ID_LOGO, wxT("Please select your logo in jpg format"), wxT("*.jpg")),
        Chooses("Create and Save Report", Dialog::ID_CREATE_AND_SAVE_REPORT, wxT("Choose a file"), html,
                [](Dialog* d) { EXPECT_TRUE(d->m_ReportHtml.StartsWith(CMetabolicReportPage::SectionPageHead())); }),
        Chooses("Save as HTML", Dialog::ID_SAVE_HTML, wxT("Choose a file"), html, unchanged_page),
        Chooses("load subject", Dialog::ID_LOAD_SUBJECT, wxT("Subject Data"), wxT(".zvosub"),
                [this](Dialog*) { EXPECT_TRUE(environment.chooser.requests[0].style & wxFD_OPEN); }),
        Chooses("save subject", Dialog::ID_SAVE_SUBJECT, wxT("Subject Data"), wxT(".zvosub"),
                [this](Dialog*) { EXPECT_TRUE(environment.chooser.requests[0].style & wxFD_SAVE); }),
        {"section list",
         [] {
             auto event = std::make_unique<wxCommandEvent>(wxEVT_LISTBOX, Dialog::ID_SECTION_LIST);
             // A hand-made event carries no selection, so the row is put in here. It matches the
             // row selected in the list by before.
             event->SetInt(1);
             return event;
         },
         [](Dialog* d) {
             // Starts on section 0, so that the 1 found afterwards can only come from the handler.
             d->m_CurrentSection = 0;
             d->m_SectionList->SetSelection(1);
         },
         [](Dialog* d) { EXPECT_EQ(d->m_CurrentSection, 1); }},
        Format("H1", Dialog::ID_TEMPLATE_H1, wxT("<h1>"), wxT("</h1>")),
        Format("H2", Dialog::ID_TEMPLATE_H2, wxT("<h2>"), wxT("</h2>")),
        Format("H3", Dialog::ID_TEMPLATE_H3, wxT("<h3>"), wxT("</h3>")),
        Format("bold", Dialog::ID_TEMPLATE_BOLD, wxT("<b>"), wxT("</b>")),
        Format("underline", Dialog::ID_TEMPLATE_UNDERLINE, wxT("<u>"), wxT("</u>")),
        Format("italic", Dialog::ID_TEMPLATE_ITALIC, wxT("<i>"), wxT("</i>")),
        {"Create Report", Command(wxEVT_BUTTON, Dialog::ID_CREATE_REPORT),
         [](Dialog* d) {
             // The new page must begin with the tag page's head. Create and Save Report yields the
             // section page's head instead, which keeps the two report handlers apart.
             d->m_ReportHtml = wxT("earlier page");
             d->m_TemplateText->SetValue(wxT("[MT-Date]"));
         },
         [](Dialog* d) { EXPECT_TRUE(d->m_ReportHtml.StartsWith(CMetabolicReportPage::TagPageHead())); }},
        // The frame's printer is taken away for this case, so no print dialog opens: the
        // event is taken and nothing else changes.
        {"Print", Command(wxEVT_BUTTON, Dialog::ID_PRINT_RESULTS),
         [](Dialog* d) {
             d->m_ReportHtml = wxT("earlier page");
             d->m_TemplateText->SetValue(wxT("t"));
         },
         [](Dialog* d) {
             EXPECT_EQ(d->m_ReportHtml, wxT("earlier page"));
             EXPECT_EQ(d->m_TemplateText->GetValue(), wxT("t"));
         }},
        {"Insert", Command(wxEVT_BUTTON, Dialog::ID_TEMPLATE_INSERT),
         [](Dialog* d) {
             // With an empty template the result is the inserted text alone: the tag at index 4 of
             // the choice, followed by a line break.
             d->m_TemplateText->SetValue(wxString());
             d->m_TemplateTagChoice->SetSelection(4);
         },
         [](Dialog* d) { EXPECT_EQ(d->m_TemplateText->GetValue(), wxT("[MT-Zones]\n")); }},
        {"chart cursors moved", Command(wxEVT_ZVO_CHART_CURSORS_MOVE, Dialog::ID_XY_CHART),
         [](Dialog* d) {
             // Graph 1 is the one with the threshold markers. Their stored positions are emptied
             // after it is drawn, so a filled vector shows that the handler read them from the
             // chart.
             View(d, 1);
             d->m_marker_x.clear();
         },
         [](Dialog* d) { EXPECT_FALSE(d->m_marker_x.empty()); }},
        Recomputes("Maximum Heart Rate", Dialog::ID_MAX_HR, [](Dialog* d) { return d->m_MaxHRSpin; }),
        {"Calculate", Command(wxEVT_BUTTON, Dialog::ID_CALCULATE),
         [](Dialog* d) {
             // Without rows and with a count of zero, more than ten cycles afterwards can only
             // come from a new calculation.
             d->m_cycle_values.clear();
             d->m_num_cycles = 0;
         },
         [](Dialog* d) { EXPECT_GT(d->m_num_cycles, 10); }},
        {"Plot Graph1", Command(wxEVT_BUTTON, Dialog::ID_PLOT_GRAPH1), [](Dialog* d) { View(d, 0); },
         [](Dialog* d) { EXPECT_EQ(d->m_graph_view, 16); }},
        {"Plot Graph2", Command(wxEVT_BUTTON, Dialog::ID_PLOT_GRAPH2), [](Dialog* d) { View(d, 0); },
         [](Dialog* d) { EXPECT_EQ(d->m_graph_view, 17); }},
        {"notebook page changed",
         [] { return std::make_unique<wxBookCtrlEvent>(wxEVT_NOTEBOOK_PAGE_CHANGED, Dialog::ID_NOTEBOOK, 2); },
         [](Dialog* d) { d->m_PatientInfoHtml.clear(); },
         [](Dialog* d) { EXPECT_FALSE(d->m_PatientInfoHtml.empty()); }},
        {"graph double click", Command(wxEVT_ZVO_CHART_MOUSE_DBL_CLICK, Dialog::ID_XY_CHART),
         [](Dialog* d) {
             // Graph 6 has the work rate on its X axis, and drawing it sets m_GraphXCol and the
             // axis limits used below.
             View(d, 6);
             d->m_cycle_list->SetSelection(wxNOT_FOUND);
             // At the X value of a row near the middle of the test.
             const std::vector<double>& row = d->m_cycle_values[d->m_cycle_values.size() / 2];
             const double x = row[size_t(d->m_GraphXCol)];
             // The chart keeps a double click as a fraction of the axis: on an axis from 0 to 200,
             // a row at 100 gives 0.5.
             d->m_xy_chart->m_dclick_x = float((x - d->m_x_min) / (d->m_x_max - d->m_x_min));
         },
         [](Dialog* d) { EXPECT_NE(d->m_cycle_list->GetSelection(), wxNOT_FOUND); }},
        {"Calculate AT", Command(wxEVT_BUTTON, Dialog::ID_CALCULATE_AT), [](Dialog* d) { View(d, 1); },
         [this](Dialog*) {
             // Guards the dereference below. The question itself is the sign of this handler, as
             // the threshold could come out the same as before.
             ASSERT_NE(m_boxes, nullptr);
             ASSERT_EQ(m_boxes->messages.size(), 1u);
             EXPECT_EQ(m_boxes->messages[0], wxT("Remember manually selected AT calculation segments?"));
         }},
    };
    // The controls of the zones have consecutive ids, so zone k is found at the first id plus k.
    // The lambdas copy k because they run long after the loop has ended.
    for (int k = 0; k < Dialog::NUM_ZONES; ++k) {
        cases.push_back(Recomputes("zone lower bound", Dialog::ID_FIRST_ZONE_MIN + k,
                                   [k](Dialog* d) { return d->m_ZoneMinPctSpin[size_t(k)]; }));
        cases.push_back(Recomputes("zone upper bound", Dialog::ID_FIRST_ZONE_MAX + k,
                                   [k](Dialog* d) { return d->m_ZoneMaxPctSpin[size_t(k)]; }));
        cases.push_back(Takes("zone colour button", Command(wxEVT_BUTTON, Dialog::ID_FIRST_ZONE_COLOUR + k)));
    }
    cases.push_back(Takes("zone lower bound in beats", Spin(Dialog::ID_FIRST_ZONE_MIN_SUB)));
    cases.push_back(Takes("zone upper bound in beats", Spin(Dialog::ID_FIRST_ZONE_MAX_SUB)));
    // A graph's number is its offset from ID_FIRST_GRAPH. The view starts on another graph each
    // time, 1 for graph 0 and 0 for the rest, so the number must really change.
    for (int graph = 0; graph <= Dialog::ID_LAST_GRAPH - Dialog::ID_FIRST_GRAPH; ++graph)
        cases.push_back({"graph menu", Command(wxEVT_MENU, Dialog::ID_FIRST_GRAPH + graph),
                         [graph](Dialog* d) { View(d, graph == 0 ? 1 : 0); },
                         [graph](Dialog* d) { EXPECT_EQ(d->m_graph_view, graph); }});
    for (int id : {int(Dialog::ID_CUSTOM_Y1), int(Dialog::ID_CUSTOM_Y2)})
        cases.push_back({"custom axis colour double click",
                         [id] {
                             // A cell in row 2, column 1 is double-clicked. The flag has to be set
                             // even though the colour chooser is cancelled.
                             auto event = std::make_unique<wxGridEvent>(id, wxEVT_GRID_CELL_LEFT_DCLICK, nullptr, 2, 1);
                             return event;
                         },
                         [](Dialog* d) { d->m_update_graph = false; },
                         [](Dialog* d) { EXPECT_TRUE(d->m_update_graph); }, true});
    // The common analysis dialog's own entry, reached through the chained table.
    cases.push_back({"common table: Select All", Command(wxEVT_MENU, Dialog::ID_TABLE_SELECT_ALL),
                     [](Dialog* d) { d->m_results_table->ClearSelection(); },
                     [](Dialog* d) { EXPECT_TRUE(d->m_results_table->IsSelection()); }});
    return cases;
}

// All cases run in order on one dialog and inherit what earlier ones left behind, so each before
// must set up whatever its own check depends on.
TEST_F(MetabolicEventTableTest, EachEntryReachesItsHandlerAndOthersTheCommonDialog)
{
    Boxes boxes;
    m_boxes = &boxes;
    Dialog* d = Calculated(1);
    // A logo in the user folder: the tag layout then asks for none.
    wxImage logo(20, 10);
    logo.SetRGB(wxRect(0, 0, 20, 10), 90, 90, 200);
    ASSERT_TRUE(logo.SaveFile(environment.UserFolder() + wxT("/logo.jpg"), wxBITMAP_TYPE_JPEG));
    wxHtmlEasyPrinting* printer = frame->m_html_printer;
    frame->m_html_printer = nullptr;
    for (const EventCase& c : Cases()) {
        // Built ahead of before, so that the trace can name the id if any step fails.
        const std::unique_ptr<wxEvent> event = c.event();
        SCOPED_TRACE(testing::Message() << c.what << " (id " << event->GetId() << ")");
        // Keeps the count of messages per case, which the check of Calculate AT needs.
        boxes.messages.clear();
        c.before(d);
        if (c.chooses_colour) {
            // The macro answers the modal dialog with Cancel, and fails the test if no colour
            // chooser opens.
            wxTEST_DIALOG(Deliver(d, *event),
                          zvotest::ExpectDriven<wxColourDialog>([](wxColourDialog&) { return int(wxID_CANCEL); }));
        } else {
            Deliver(d, *event);
        }
        c.after(d);
    }
    // Put back before the fixture takes the frame down. Fatal failures inside the steps do not
    // skip this line.
    frame->m_html_printer = printer;
    m_boxes = nullptr;
}

// An event whose id or type no table holds is not taken, and an id of the table under another
// event type does not reach that id's handler.
TEST_F(MetabolicEventTableTest, WhatNoTableHoldsStaysUnhandled)
{
    Dialog* d = Calculated(1);
    // Selected text is in place, so a wrongly reached H1 handler would show as "<h1>x</h1>".
    d->m_TemplateText->SetValue(wxT("x"));
    d->m_TemplateText->SetSelection(0, 1);
    // Three ways to miss: a known id with the wrong event type, the text box's id with a button
    // event, and an id that belongs to nothing.
    for (const auto& [type, id] : std::vector<std::pair<wxEventType, int>>{
             {wxEVT_MENU, Dialog::ID_TEMPLATE_H1}, {wxEVT_BUTTON, Dialog::ID_TEMPLATE_TEXT}, {wxEVT_BUTTON, 16899}}) {
        SCOPED_TRACE(id);
        wxCommandEvent event(type, id);
        EXPECT_FALSE(Deliver(d, event));
    }
    EXPECT_EQ(d->m_TemplateText->GetValue(), wxT("x"));
}

} // namespace
