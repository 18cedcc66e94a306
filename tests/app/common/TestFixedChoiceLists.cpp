// The fixed lists the dialogs and pages offer for a mode, a kind or a unit: each choice's
// place among its parent's windows (its tab order), its id, its entries in order and the
// entry chosen as the window opens.
#include "CAddVoltmeterDialog.h"
#include "CBioFeedbackSetupDialog.h"
#include "CDsplPrefPanel.h"
#include "CEEGDisplay.h"
#include "CEEGDisplayHost.h"
#include "CEEGHeadDisplayDialog.h"
#include "CEEGIndexSetupDialog.h"
#include "CEventPref.h"
#include "CEyeTrackingAOISetupDlg.h"
#include "CEyeTrackingPupilDiaSetupDlg.h"
#include "CFindDialog.h"
#include "CMacroGeneralPanel.h"
#include "CMacroLoopPanel.h"
#include "CMacroMessagePanel.h"
#include "CMacroSheetPanel.h"
#include "CMacroTextPanel.h"
#include "CMacroVariablePanel.h"
#include "CMacroWaitPanel.h"
#include "CMarksDialog.h"
#include "COnlinePVLoopSetupDlg.h"
#include "CRRIntervalExportDialog.h"
#include "CStimPrefPanel.h"
#include "CStimulusResponseDialog.h"
#include "CSubjectDialog.h"
#include "CTextImportDlg.h"
#include "CTransducerCalDialog.h"
#include "CmacroStimulatorPanel.h"
#include "PlurimondApp.h"
#include "SerialParserSetupDialog.h"
#include "cmacroconditionalpanel.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/frame.h>

#include <functional>
#include <string>

namespace {

// Builds the windows of a table one after another, writes their choice controls out as text and
// compares that text with the string stored beside the maker. Control runs from the test at the
// end, through the maker in the table row, to a recursive walk that appends to one string, and
// back to the test, which destroys the windows. Some makers take the application's document, so
// the application object has to exist before the test runs. The host declared here serves the EEG
// display row: it answers with a fixed column count, ignores what it is told and offers no
// progress sink.
class ChoiceListsHost : public CEEGDisplayHost
{
public:
    void AddtoJournal(const wxString&) override {}
    int GetNumColumns() override { return 5; }
    void SetNumColumns(int) override {}
    CProgressSink* EEGProgress() override { return nullptr; }
};

// One row of the table: what to build and the text it has to give. A maker for a page parents its
// window to the frame; the dialog makers leave the argument unused and pass a null parent.
struct FixedChoiceCase
{
    const char* name;
    // The window, made in the frame given where it is a page or a pane.
    std::function<wxWindow*(wxWindow* frame)> create;
    // Compared as a whole string, so the order of the controls, the case of the entries and the
    // single space after the last control all count.
    const char* choices;
};

// Called from inside the makers, thus while the test runs. The table itself is filled during
// static initialisation, when wxGetApp() could not yet be relied on.
CPlxDocument* ChoiceListsDocument()
{
    return wxGetApp().GetDocument();
}

// Long texts are split into adjacent literals, which the language joins without adding anything,
// so a split may fall inside a word or a number. In the Find row "@1#10101[Time|Mark|Advanced]=0 "
// is a choice that is the second child of its parent, has the id 10101, offers three entries and
// has the first of them selected; "[]=-1" is an empty list with nothing selected.
const FixedChoiceCase FIXED_CHOICES[] = {
    {"Find", [](wxWindow*) { return new CFindDialog(nullptr, ChoiceListsDocument(), 10000, wxT("Find")); },
     "@1#10101[Time|Mark|Advanced]=0 @2#auto[seconds|minutes|hours]=0 @5#auto[seconds|minutes|hours]=0 @1#"
     "10102[Old Cursor1|Old Cursor2|Block Start|Block End|Mark|Next Max|Prev Max|Next Min|Prev Min|Next Po"
     "s. Threshold|Next Neg. Threshold|Prev. Pos. Threshold|Prev. Neg. Threshold]=0 @6#10104[]=-1 @1#10103"
     "[New Cursor1|Old Cursor2|Block Start|Block End|Mark|Next Max|Prev Max|Next Min|Prev Min|Next Pos. Th"
     "reshold|Next Neg. Threshold|Prev. Pos. Threshold|Prev. Neg. Threshold]=0 @6#10105[]=-1 @1#10114[Numb"
     "er|Block Limits|Document Limits]=0 @3#10115[Export to Journal|Export to File]=0 "},
    {"Marks", [](wxWindow*) { return new CMarksDialog(nullptr, 10000, wxT("Marks")); }, "@1#10208[ALL]=0 "},
    {"MacroStimulator", [](wxWindow* frame) { return new CmacroStimulatorPanel(frame, wxID_ANY); },
     "@1#10020[Stim 1|Stim 2|Stim 3|Stim 4]=-1 @2#10021[Fire|Off|Load from File|Pulse Amplitude|Start Ampl"
     "itude|Stop Amplitude|Holding Potential|Off Amplitude|Number of Steps|Number of Pulses|Step width|Pul"
     "se Width|Pulse Frequency|Interstep Width|S1S2 period|S2S3 period|Repeat Delay|Repeat Count]=0 @3#100"
     "22[equals|inc by|dec by]=0 @5#10024[Stimulator Setting File]=0 "},
    {"MacroWait", [](wxWindow* frame) { return new CMacroWaitPanel(frame, wxID_ANY); },
     "@0#10012[Wait for|Wait between|Wait for Event|Wait until Parameter1 equals|Wait until Parameter2 equ"
     "als|Wait until Parameter3 equals|Wait until Parameter4 equals|Wait until Recording]=0 "},
    {"MacroConditional", [](wxWindow* frame) { return new cmacroconditionalpanel(frame, wxID_ANY); },
     "@0#10104[If|End If]=0 @1#10101[Parameter1|Parameter2|Parameter3|Parameter4]=0 @2#10102[=|>|<]=0 "},
    {"MacroMessage", [](wxWindow* frame) { return new CMacroMessagePanel(frame, wxID_ANY); }, "@0#10080[Text|HTML]=0 "},
    {"MacroVariable", [](wxWindow* frame) { return new CMacroVariablePanel(frame, wxID_ANY); },
     "@0#10066[Parameter1|Parameter2|Parameter3|Parameter4]=0 @1#10076[equals|inc by|dec by]=0 "},
    {"MacroText", [](wxWindow* frame) { return new CMacroTextPanel(frame, wxID_ANY); },
     "@0#10070[Custom|From Sheet]=0 @2#10040[Normal|Bold|Italic|Bold Italic]=0 "},
    {"MacroSheet", [](wxWindow* frame) { return new CMacroSheetPanel(frame, wxID_ANY); },
     "@0#10053[Choose Sheet|Row Number|Next Row|Next Random Row can Repeat|Next Random Row no Repeat|Place"
     " Mark from Column]=0 @1#10063[Sheet1]=0 "},
    {"MacroLoop", [](wxWindow* frame) { return new CMacroLoopPanel(frame, wxID_ANY); },
     "@0#10056[Begin Loop|End Loop]=0 "},
    {"MacroGeneral", [](wxWindow* frame) { return new CMacroGeneralPanel(frame, wxID_ANY); },
     "@0#10016[Start Recording|Stop Recording|Save File|New File|Open File|File Directory|Resume Previousl"
     "y Running Macro|Mark Record|Save Screenshot|set Pump Speed]=0 @3#10019[Append nothing|Increment|Appe"
     "nd Date|Append Parameter1|Append Parameter2|Append Parameter3|Append Parameter4]=0 "},
    {"Events", [](wxWindow* frame) { return new CEventPref(frame, wxID_ANY); },
     "@0#10301[Simple|Advanced]=0 @2#10302[]=-1 @8#10307[]=-1 @10#10308[None]=0 @1#10309[No Triggering|Tim"
     "ed|Positive Edge|Negative Edge|In Window|Out Of Window]=0 "},
    {"BioFeedback", [](wxWindow*) { return new CBioFeedbackSetupDialog(nullptr); }, "@4#10003[High|Baseline|Low]=0 "},
    {"EEGIndex", [](wxWindow*) { return new CEEGIndexSetupDialog(nullptr); },
     "@1#10001[Custom|Relaxation|Attention|Task Engagement]=1 "},
    {"OnlinePressureVolume", [](wxWindow*) { return new COnlinePVLoopSetupDlg(nullptr); },
     "@1#16899[]=-1 @3#16900[]=-1 @5#16935[Cycles|Time]=0 @12#16932[No Export|Export to Journal|Export to "
     "File]=0 "},
    {"DisplayPage", [](wxWindow* frame) { return new CDsplPrefPanel(frame, wxID_ANY); },
     "@34#auto[None|PV Loop|BP|ECG|Metabolic BYB|Metabolic MC|Dose Response|Ca. Transients|Action Potentia"
     "l|ERG|Respiration]=0 @36#auto[Mixing Chamber|Breath By Breath]=0 @38#auto[None|3000]=0 @46#auto[Spac"
     "es|Tab|Comma|SemiColon|Colon]=0 "},
    {"EyeTrackingAreaOfInterest", [](wxWindow*) { return new CEyeTrackingAOISetupDlg(nullptr); },
     "@2#10001[AOI#1|AOI#2|AOI#3|AOI#4]=0 @3#10002[Enable for all images|Enable if image name contains]=0 "},
    {"EEGHead", [](wxWindow*) { return new CEEGHeadDisplayDialog(nullptr, ChoiceListsDocument(), 10000, wxT("EEG")); },
     "@1#10001[Power|Mean Amplitude|Max-Min Amplitude|Custom Power]=0 "},
    {"EEGDisplay",
     [](wxWindow* frame) {
         // Static, so the address handed to the display stays valid after the maker returns and
         // until the window is really gone. It holds no data, so a repeated run finds it
         // unchanged.
         static ChoiceListsHost host;
         return new CEEGDisplay(frame, ChoiceListsDocument(), &host, wxID_ANY);
     },

     "@2#10001[]=-1 @6#10002[EEG Data|EEG Power|Alpha Power|Beta Power|Theta Power|Delta Power]=0 "},
    {"SerialParser",
     [](wxWindow*) {
         return new SerialParserSetupDialog(nullptr, wxID_ANY, wxT("Parser"), wxDefaultPosition, wxDefaultSize,
                                            wxDEFAULT_DIALOG_STYLE);
     },

     "@2#10002[Custom|Mettler Toledo Scale]=0 @5#10003[COM3|COM4]=0 @7#10004[1200|2400|4800|9600|19200|384"
     "00|57600|115200]=-1 @13#10006[Single Value|Continous]=0 "},
    {"TextImport",
     [](wxWindow*) {
         return new CTextImportDlg(nullptr, CTextImportParameters(), 0, 10000, wxT("Text Import"), wxDefaultPosition,
                                   wxSize(1000, 800), wxDEFAULT_DIALOG_STYLE);
     },

     "@1#10001[Current File: Append Data|Default Settings|Current Settings: New File|Current File: Append "
     "Channels]=2 "},
    {"AddVoltmeter",
     [](wxWindow*) {
         return new CAddVoltmeterDialog(nullptr, nullptr, wxID_ANY, wxT("Voltmeter"), wxDefaultPosition, wxDefaultSize,
                                        wxDEFAULT_DIALOG_STYLE);
     },

     "@1#10570[]=-1 @3#10571[V2-V1|V1|V2|Max|Min|Mean|Max-Min]=-1 @5#10572[Number|BGYR Color Bar|Ch Color "
     "Bar|Number with Limits]=-1 "},
    {"PupilDiameter", [](wxWindow*) { return new CEyeTrackingPupilDiaSetupDlg(nullptr); },
     "@1#10551[Left Eye|Right Eye|Mean of Both Eyes]=2 "},
    {"RRIntervalExport",
     [](wxWindow*) { return new CRRIntervalExportDialog(nullptr, CRRIntervalExportDialog::DIALOG_ID, wxT("RR")); },
     "@1#10001[]=-1 @3#10002[Heart Rate|ECG, Pulse, BP]=0 "},
    {"TransducerCalibration", [](wxWindow*) { return new CTransducerCalDialog(nullptr); },
     "@2#10550[Celsius|Fahrenheit]=0 "},
    {"StimulusResponse", [](wxWindow*) { return new CStimulusResponseDialog(nullptr); },
     "@8#10008[]=-1 @11#10009[]=-1 @6#10019[Mean|Maximum|Minimum|Time to Max|Time to Min|Response Time|Correct Resp"
     "onse]=0 @8#10018[]=-1 "},
    {"StimulatorPage", [](wxWindow* frame) { return new CStimPrefPanel(frame, wxID_ANY); },
     "@0#16362[]=-1 @3#16366[Off|Pulse|Train|Constant|Step]=0 @7#16365[]=-1 @34#16393[msec|sec]=0 @37#16396[Freque"
     "ncy|Time Off]=0 @39#16395[msec|sec]=0 @46#16406[msec|sec]=0 @65#16412[]=-1 "},
    {"Subject", [](wxWindow*) { return new CSubjectDialog(nullptr); },
     "@7#10006[Male|Female]=0 @9#10007[Height(cm)|Height(in)]=0 @11#10009[Weight(kg)|Weight(Lbs)]=0 @0#10015[]=-1 "
     "@3#10016[]=-1 @6#10017[]=-1 @9#10018[]=-1 @12#10019[]=-1 @15#10020[]=-1 @19#10033[None|Trackmaster Treadmil"
     "l|Lode Ergometer|Ant+ FEC Trainer|Monark Ergometer]=0 "},
};

// Every choice below the window, depth first in creation order: "@<place among its
// parent's windows>#<id>[<entry>|<entry>...]=<selection>".
void AddChoicesText(const wxWindow& window, std::string& text)
{
    // Counts the children of this one window. Each level of the recursion has its own counter,
    // which is why the numbers may fall within one text: in the Events row @10 is followed by @1,
    // a choice that has another parent.
    int place = 0;
    for (const wxWindow* child : window.GetChildren()) {
        // The cast goes by run-time type, so controls of classes derived from wxChoice are listed
        // as well. A child of another kind gives null and adds no text of its own, though it still
        // takes a place.
        if (const auto* choice = dynamic_cast<const wxChoice*>(child)) {
            // Ids below zero are those wxWidgets hands out for wxID_ANY. They depend on what was
            // created before, so a fixed word is written for them and keeps the text the same from
            // run to run.
            text += "@" + std::to_string(place) + "#" +
                    (choice->GetId() < 0 ? std::string("auto") : std::to_string(choice->GetId()));
            text += "[";
            // The bar goes only before entries with k above 0: one entry gives "[ALL]", two give
            // "[Text|HTML]" and none gives "[]".
            for (unsigned k = 0; k < choice->GetCount(); ++k)
                text += (k ? "|" : "") + choice->GetString(k).ToStdString();
            // GetSelection gives wxNOT_FOUND, which is -1, when no entry is chosen. The closing
            // space separates the controls and is also written after the last one.
            text += "]=" + std::to_string(choice->GetSelection()) + " ";
        }
        AddChoicesText(*child, text);
        ++place;
    }
}

} // namespace

// Reads the controls straight after construction, without showing the window. A row added to the
// table is covered without a change here.
TEST(FixedChoiceLists, EachWindowKeepsItsChoices)
{
    for (const FixedChoiceCase& c : FIXED_CHOICES) {
        SCOPED_TRACE(c.name);
        auto* frame = new wxFrame(nullptr, wxID_ANY, wxT("choices"), wxPoint(0, 0), wxSize(1000, 800));
        wxWindow* window = c.create(frame);
        std::string text;
        AddChoicesText(*window, text);
        // An EXPECT and not an ASSERT: after a mismatch the clean-up below still runs and the
        // remaining rows are still compared.
        EXPECT_EQ(text, c.choices);
        // Dialogs are made with a null parent, so destroying the frame would not take them along.
        // Pages and panes are children of the frame and go with it.
        if (window->IsTopLevel())
            window->Destroy();
        frame->Destroy();
    }
}
