// The label-and-field, input-mode, online and frequency-preview set-ups keep their rows: every label, id,
// flag and border of their sizers and the tab order of their fields, for each dialog of the family.
#include "../../common/DialogLayoutText.h"

#include "CAddVoltmeterDialog.h"
#include "CBaselineSetupDialog.h"
#include "CBioFeedbackSetupDialog.h"
#include "CFilterDlg.h"
#include "CGainTelegraphDialog.h"
#include "CInputManager.h"
#include "CInputManager648Bio.h"
#include "CInputManagerKXX.h"
#include "CIntegralPrefDialog.h"
#include "CMaxRespAutoMarkDlg.h"
#include "CPowerDlg.h"
#include "CPvloopVolCalDlg.h"
#include "CStimulusResponseDialog.h"
#include "COnlineOSBSetupDlg.h"
#include "COnlinePVLoopSetupDlg.h"
#include "ConlineMBsetupdlg.h"
#include "CRERDialog.h"
#include "CRightResponseDialog.h"
#include "CSmoothingDialog.h"

#include <gtest/gtest.h>
#include <wx/notebook.h>

#include <functional>
#include <memory>
#include <string>

namespace {

// One row of the table: how to make a dialog and the text its layout must give. The test loop
// treats all dialogs alike through this type, so a new dialog needs a new table entry and no new
// test code.
struct LayoutCase
{
    // Used only as the scope message of a failed comparison; it plays no part in finding or
    // building the dialog.
    const char* name;
    // Makes a new dialog on the heap and hands it to the caller, who must end it with Destroy. It
    // is a callable and not a ready window because the table is filled during static
    // initialisation, while windows can be made only once the toolkit has been started.
    std::function<wxWindow*()> create;
    // The complete expected text, compared character by character. Whether it contains " tab:"
    // also steers the test: with that part the tab order is compared as well, without it only the
    // sizer rows are.
    const char* layout;
};

// Gives the creator for a dialog that can be constructed from a parent pointer alone. Dialogs that
// are given more arguments have their own lambda in the table. Dialog must derive from wxWindow,
// since the std::function converts the returned pointer to the base type; any other class fails to
// compile.
template <class Dialog> std::function<wxWindow*()> Make()
{
    // Nothing is built when Make is called; the dialog comes into being when the returned function
    // is invoked, and each invocation gives a fresh one. The null parent means that no other
    // window will delete it.
    return [] { return new Dialog(nullptr); };
}

// An item reads proportion/flag/border, then its content: brackets hold a nested sizer, an
// underscore an item without a control, anything else class#id. So "0/2288/5
// wxSpinCtrl#10573=0[0,10000]" is proportion 0, flag 2288, border 5, id 10573, value 0, range 0 to
// 10000. In "(7 items, -1)" the second number is the selection, -1 for none. Buttons, check boxes
// and radio buttons show class and id alone. Adjacent literals are joined with nothing between
// them, so a break may fall inside a word, and a blank lost at a literal's end makes the
// comparison fail.
const LayoutCase LAYOUTS[] = {
    {"AddVoltmeter",
     [] {
         // This constructor is given two null pointers and then id, title, position, size and
         // style, so the entry does not go through Make. Its tab list names 10575 before 10574:
         // the list follows the order in which the fields are visited, not the numbers, and here
         // the lower bound stands to the left of the upper one.
         return new CAddVoltmeterDialog(nullptr, nullptr, wxID_ANY, wxT("Voltmeter"), wxDefaultPosition, wxDefaultSize,
                                        wxDEFAULT_DIALOG_STYLE);
     },
     "[0/496/5 [0/2288/5 wxStaticText#5105 'Channel'; 0/8432/5 wxChoice#10570(0 items, -1); 0/2288/5 "
     "wxStaticText#5105 'Calculation'; 0/8432/5 wxChoice#10571(7 items, -1); 0/2288/5 wxStaticText#5105 "
     "'Display'; 0/8432/5 wxChoice#10572(4 items, -1); ]; 0/496/5 [0/2288/5 wxStaticText#5105 'During Recording "
     "Average'; 0/2288/5 wxSpinCtrl#10573=0[0,10000]; 0/2288/5 wxStaticText#5105 'seconds'; ]; 0/496/5 [0/2288/5 "
     "wxSpinCtrlDouble#10575=0[-1e+06,100000]; 0/2288/5 wxStaticText#5105 '<= Valid Value <='; 0/2288/5 "
     "wxSpinCtrlDouble#10574=0[-1e+06,100000]; ]; 0/496/5 [0/0/0 _; 1/0/0 _; 0/2352/3 wxButton#5101; 0/2352/3 "
     "wxButton#5100; 0/0/0 _; ]; ] tab: 10570 10571 10572 10573 10575 10574 5101 5100"},
    {"Baseline", Make<CBaselineSetupDialog>(),
     "[0/496/5 [0/2800/5 wxStaticText#5105 'Main Channel:'; 0/2288/5 wxComboBox#10001(0 items, -1); 0/2800/5 "
     "wxStaticText#5105 'Reference Channel'; 0/2288/5 wxComboBox#10002(0 items, -1); 0/2800/5 wxStaticText#5105 "
     "'Baseline (s)'; 0/2288/5 wxSpinCtrl#10003=60[0,100000]; ]; 0/496/5 [0/0/0 _; 1/0/0 _; 0/2352/3 wxButton#5101; "
     "0/2352/3 wxButton#5100; 0/0/0 _; ]; ] tab: 10001 10002 10003 5101 5100"},
    {"BioFeedback", Make<CBioFeedbackSetupDialog>(),
     "[0/496/5 [0/2800/5 wxStaticText#5105 'Tolerance'; 0/2288/5 wxSpinCtrlDouble#10001=0[0,1000]; 0/2800/5 "
     "wxStaticText#5105 'Range'; 0/2288/5 wxSpinCtrlDouble#10002=0[0,1000]; 0/2800/5 wxStaticText#5105 'Score if'; "
     "0/2288/5 wxChoice#10003(3 items, 0); 0/2800/5 wxStaticText#5105 'Score Period (s)'; 0/2288/5 "
     "wxSpinCtrlDouble#10004=0[0,10000]; 0/2800/5 wxStaticText#5105 'High Color'; 0/2288/5 wxButton#10006; 0/2800/5 "
     "wxStaticText#5105 'Low Color'; 0/2288/5 wxButton#10008; ]; 0/496/5 [0/0/0 _; 1/0/0 _; 0/2352/3 wxButton#5101; "
     "0/2352/3 wxButton#5100; 0/0/0 _; ]; ] tab: 10001 10002 10003 10004 10006 10008 5101 5100"},
    {"Filter", Make<CFilterDlg>(),
     "[0/8432/5 [0/2800/5 wxStaticText#5105 'Filter Window Function :'; 0/2288/5 wxComboBox#16557(6 items, -1); "
     "0/2800/5 wxStaticText#5105 'Low Cutoff (High Pass)'; 0/2288/5 wxSpinCtrlDouble#16553=0[0,100000]; 0/2800/5 "
     "wxStaticText#5105 'Filter Order ( odd number)'; 0/2288/5 wxSpinCtrlDouble#16558=101[5,5001]; 0/2800/5 "
     "wxStaticText#5105 'High Cutoff (Low Pass)'; 0/2288/5 wxSpinCtrlDouble#16555=100[0,100000]; ]; 1/8432/5 "
     "wxControl#16456; 0/8192/0 [1/2048/0 wxStaticText#16559 '0'; 1/2048/0 wxStaticText#16560 '0'; 1/2048/0 "
     "wxStaticText#16561 '0'; ]; 0/496/5 wxStaticText#5105 'Frequency'; 0/496/5 wxStaticText#5105 'Frequences in "
     "Color are passed while those in white are blocked'; 0/752/5 [0/0/0 _; 1/0/0 _; 0/2352/3 wxButton#5101; "
     "0/2352/3 wxButton#5100; 0/0/0 _; ]; ] tab: 16557 16553 16558 16555 16456 5101 5100"},
    {"GainTelegraph", Make<CGainTelegraphDialog>(),
     "[0/496/5 [0/2800/5 wxStaticText#5105 'Manufacturer'; 0/10480/5 wxComboBox#10001(3 items, -1); 0/2800/5 "
     "wxStaticText#5105 'Amplifier'; 0/10480/5 wxComboBox#10002(9 items, -1); 0/2800/5 wxStaticText#5105 'Signal "
     "Channel:'; 0/10480/5 wxComboBox#10003(0 items, -1); 0/2800/5 wxStaticText#5105 'Gain Telegraph Channel'; "
     "0/10480/5 wxComboBox#10004(0 items, -1); 0/752/5 wxButton#5101; 0/240/5 wxButton#5100; ]; ] tab: 10001 10002 "
     "10003 10004 5101 5100"},
    {"InputManager", Make<CInputManager>(),
     "[0/8432/5 [0/2288/5 wxStaticText#5105 'Current Mode :'; 1/2288/5 wxComboBox#10000(0 items, -1); ]; 0/8432/5 "
     "[0/2288/5 wxButton#10004; 0/2288/5 wxButton#10005; 0/2288/5 wxButton#10401; 0/2288/5 wxButton#10402; ]; 0/496/5 "
     "[0/2800/5 wxStaticText#5105 'Input Range'; 0/2288/5 wxComboBox#10001(8 items, 0); 0/2288/5 wxStaticText#5105 "
     "'mV'; 0/2800/5 wxStaticText#5105 'High pass Filter'; 0/2288/5 wxComboBox#10002(4 items, 0); 0/2288/5 "
     "wxStaticText#5105 'Hz'; 0/2800/5 wxStaticText#5105 'Low Pass Filter'; 0/2288/5 wxComboBox#10003(30 items, 0); "
     "0/2288/5 wxStaticText#5105 'Hz'; ]; 0/496/5 wxCheckBox#10006; 0/752/5 [0/0/0 _; 1/0/0 _; 0/2352/3 wxButton#5101; "
     "0/2352/3 wxButton#5100; 0/0/0 _; ]; ] tab: 10000 10004 10005 10401 10402 10001 10002 10003 10006 5101 5100"},
    {"InputManager648Bio", Make<CInputManager648Bio>(),
     "[0/8432/5 [0/2288/5 wxStaticText#5105 'Current Mode :'; 1/2288/5 wxComboBox#10000(0 items, -1); ]; 0/8432/5 "
     "[0/2288/5 wxButton#10004; 0/2288/5 wxButton#10005; 0/2288/5 wxButton#10401; 0/2288/5 wxButton#10402; ]; 0/8432/5 "
     "[0/2800/5 wxStaticText#5105 'High pass Filter'; 0/2288/5 wxComboBox#10002(4 items, 1); 0/2288/5 "
     "wxStaticText#5105 'Hz'; 0/2800/5 wxStaticText#5105 'Low Pass Filter'; 0/2288/5 wxComboBox#10003(30 items, 4); "
     "0/2288/5 wxStaticText#5105 'Hz'; 0/2800/5 wxStaticText#5105 'Input Range= +/-'; 0/2288/5 wxComboBox#10001(8 "
     "items, -1); 0/2288/5 wxStaticText#5105 'mV'; ]; 0/752/5 [0/0/0 _; 1/0/0 _; 0/2352/3 wxButton#5101; 0/2352/3 "
     "wxButton#5100; 0/0/0 _; ]; ] tab: 10000 10004 10005 10401 10402 10002 10003 10001 5101 5100"},
    {"InputManagerKXX", Make<CInputManagerKXX>(),
     "[0/8432/5 [0/2288/5 wxStaticText#5105 'Current Mode :'; 1/2288/5 wxComboBox#10000(0 items, -1); ]; 0/496/5 "
     "[0/2288/5 wxButton#10004; 0/2288/5 wxButton#10005; 0/2288/5 wxButton#10401; 0/2288/5 wxButton#10402; ]; 0/496/5 "
     "[0/2800/5 wxStaticText#5105 'Gain'; 0/10480/5 wxComboBox#10001(0 items, -1); 0/2288/5 wxStaticText#5105 ''; "
     "0/2800/5 wxStaticText#5105 'High pass Filter'; 0/2288/5 wxSpinCtrlDouble#10550=0[0,1000]; 0/2288/5 "
     "wxStaticText#5105 'Hz'; 0/2800/5 wxStaticText#5105 'Low Pass Filter'; 0/2288/5 wxSpinCtrl#10551=10000[1,10000]; "
     "0/2288/5 wxStaticText#5105 'Hz'; ]; 0/752/5 [0/0/0 _; 1/0/0 _; 0/2352/3 wxButton#5101; 0/2352/3 wxButton#5100; "
     "0/0/0 _; ]; ] tab: 10000 10004 10005 10401 10402 10001 10550 10551 5101 5100"},
    {"Integral", Make<CIntegralPrefDialog>(),
     "[0/496/5 [0/2288/5 wxComboBox#16451(5 items, 0); 0/2288/5 wxTextCtrl#16447=''; 0/2288/5 wxStaticText#16448 "
     "'sec'; 0/2800/5 wxStaticText#5105 'Use first'; 0/2288/5 wxTextCtrl#16449=''; 0/2288/5 wxStaticText#5105 'seconds "
     "as zero'; 0/2288/5 wxStaticText#5105 ''; 0/2288/5 wxButton#5101; 0/2288/5 wxButton#5100; ]; ] tab: 16451 16447 "
     "16449 5101 5100"},
    {"OnlineVitalSigns", Make<COnlineOSBSetupDlg>(),
     "[1/8432/5 [0/240/5 [0/2544/5 wxStaticText#5105 'CO2  Channel'; 0/2544/5 wxComboBox#10002(0 items, -1); 0/2544/5 "
     "wxStaticText#5105 'SPO2 Channel'; 0/2544/5 wxComboBox#10003(0 items, -1); 0/2544/5 wxStaticText#5105 'Pulse "
     "Channel'; 0/2544/5 wxComboBox#10004(0 items, -1); ]; 1/8432/5 [1/8432/5 wxListBox#10006(0 items, 0 chosen); ]; "
     "]; 0/8432/5 [0/2288/5 wxStaticText#5105 'Average Every'; 0/2288/5 wxSpinCtrl#10005=1[1,1000]; 0/2288/5 "
     "wxStaticText#5105 'minutes.'; ]; 0/8432/5 [0/2288/5 wxComboBox#10007(3 items, 0); 1/2288/5 wxTextCtrl#10008=''; "
     "0/2288/5 wxButton#10009; ]; 0/0/0 [0/2288/5 wxStaticText#5105 'Threshold'; 0/2288/5 wxSpinCtrl#10010=60[1,99]; "
     "0/2288/5 wxStaticText#10011 '% of data viewed in graph'; ]; 0/0/0 [0/2288/5 wxStaticText#5105 'Tolerance'; "
     "0/2288/5 wxSpinCtrl#10012=1[0,100]; 0/2288/5 wxStaticText#10013 '% of data viewed in graph'; ]; 0/752/5 [0/0/0 "
     "_; 1/0/0 _; 0/2352/3 wxButton#5101; 0/2352/3 wxButton#5100; 0/0/0 _; ]; ] tab: 10002 10003 10004 10006 10005 "
     "10007 10008 10009 10010 10012 5101 5100"},
    {"OnlineMetabolic", Make<ConlineMBsetupdlg>(),
     "[0/8432/5 [0/240/5 [0/240/0 [0/2288/5 wxStaticText#5105 'CO2 Channel'; 0/2288/5 wxComboBox#10001(0 items, -1); "
     "0/2288/5 wxStaticText#5105 'O2 Channel'; 0/2288/5 wxComboBox#10002(0 items, -1); 0/2288/5 wxStaticText#5105 "
     "'Volume Channel'; 0/2288/5 wxComboBox#10003(0 items, -1); ]; 0/240/5 wxStaticText#5105 ''; 0/240/0 [0/2288/5 "
     "wxStaticText#5105 'Average'; 0/2288/5 wxSpinCtrl#10006=10[1,10000]; 0/2288/5 wxStaticText#5105 'cycles.'; "
     "0/2288/5 wxStaticText#5105 'Weight'; 0/2288/5 wxSpinCtrl#10007=100[1,10000]; 0/2288/5 wxStaticText#5105 'Kg'; "
     "0/2288/5 wxStaticText#5105 'O2 Conc. in Inhaled Air'; 0/2288/5 wxSpinCtrlDouble#10008=21[1,100]; 0/2288/5 "
     "wxStaticText#5105 '%'; 0/2288/5 wxStaticText#5105 'CO2 Conc. in Inhaled Air'; 0/2288/5 "
     "wxSpinCtrlDouble#10009=0.04[0,100]; 0/2288/5 wxStaticText#5105 '%'; ]; ]; 1/8432/5 [1/8432/5 wxListBox#10004(0 "
     "items, 0 chosen); ]; ]; 0/240/5 wxStaticText#5105 'Set the thresholds for detecting a cycle using the two "
     "horizontal cursors.'; 0/240/5 wxRadioButton#10010; 0/240/5 wxRadioButton#10011; 1/8432/5 wxControl#10005; "
     "0/752/5 [0/0/0 _; 1/0/0 _; 0/2352/3 wxButton#5101; 0/2352/3 wxButton#5100; 0/0/0 _; ]; ] tab: 10001 10002 10003 "
     "10006 10007 10008 10009 10004 10010 10011 10005 5101 5100"},
    // Its fields live in boxes that take the toolkit's own ids: the rows without the tab line.
    {"MaxRespAutoMark", [] { return new CMaxRespAutoMarkDlg(nullptr, wxID_ANY, wxT("Auto Mark")); },
     "[0/8192/0 [0/8432/5 [0/0/0 [0/2800/5 wxStaticText#5105 'Channel'; 0/2288/5 wxComboBox#16851(0 items, -1); 0/"
     "2800/5 wxStaticText#5105 'Start From'; 0/2288/5 wxComboBox#16852(0 items, -1); 0/2800/5 wxStaticText#5105 'S"
     "top At'; 0/2288/5 wxComboBox#16853(0 items, -1); 0/2800/5 wxStaticText#5105 'Starting Mark Index'; 0/2288/5 "
     "wxSpinCtrl#16854=0[0,100000]; ]; ]; 0/8432/5 [0/240/5 wxCheckBox#16855; 0/240/5 wxCheckBox#16856; ]; 1/8432/"
     "5 [1/8432/5 wxListBox#16694(0 items, 0 chosen); ]; ]; 0/8240/5 [0/0/0 [0/2288/5 wxStaticText#5105 'Start Fro"
     "m'; 0/2288/5 wxComboBox#16857(4 items, 0); 0/2288/5 wxTextCtrl#16858=''; 0/2544/5 wxStaticText#5105 '+'; 0/2"
     "544/5 wxSpinCtrlDouble#16859=0[-100,100]; 0/2288/5 wxStaticText#5105 'sec'; 0/2288/5 wxStaticText#5105 'Stop"
     " At'; 0/2288/5 wxComboBox#16860(5 items, 0); 0/2288/5 wxTextCtrl#16861=''; 0/2544/5 wxStaticText#5105 '+'; 0"
     "/2544/5 wxSpinCtrlDouble#16862=0[-100,100]; 0/2288/5 wxStaticText#5105 'sec'; ]; ]; 0/8432/5 [0/0/0 [0/2288/"
     "5 wxStaticText#5105 'Peak Type'; 0/2288/5 wxComboBox#16863(2 items, 0); ]; 0/0/0 [0/2288/5 wxStaticText#5105"
     " 'Use first'; 0/2288/5 wxSpinCtrl#16865=0[0,100]; 0/2288/5 wxStaticText#5105 'seconds as zero'; ]; 0/0/0 [0/"
     "2288/5 wxStaticText#5105 'Measure Pulse width at'; 0/2288/5 wxSpinCtrl#16866=50[0,100]; 0/2288/5 wxStaticTex"
     "t#5105 '% of max amplitude'; 0/2288/5 wxStaticText#5105 'Upper Threshold'; 0/2288/5 wxSpinCtrl#16867=75[0,10"
     "0]; 0/2288/5 wxStaticText#5105 '% of max amplitude'; 0/2288/5 wxStaticText#5105 'Lower Threshold'; 0/2288/5 "
     "wxSpinCtrl#16868=25[0,100]; 0/2288/5 wxStaticText#5105 '% of max amplitude'; ]; ]; 0/752/5 [0/0/0 _; 1/0/0 _"
     "; 0/2352/3 wxButton#5101; 0/2352/3 wxButton#5100; 0/0/0 _; ]; ]"},
    {"OnlinePressureVolume", Make<COnlinePVLoopSetupDlg>(),
     "[0/8432/5 [0/240/5 [0/240/0 [0/2288/5 wxStaticText#5105 'Pressure Channel'; 0/2288/5 wxComboBox#16899(0 items, "
     "-1); 0/2288/5 wxStaticText#5105 'Volume Channel'; 0/2288/5 wxComboBox#16900(0 items, -1); ]; 0/8432/5 [0/2288/5 "
     "wxChoice#16935(2 items, 0); 0/2288/5 wxSpinCtrl#16936=1[1,10000]; 0/2288/5 wxStaticText#16937 'min'; 0/2288/5 "
     "wxSpinCtrl#16938=10[0,60]; 0/2288/5 wxStaticText#16939 'sec'; ]; ]; 1/8432/5 [1/8432/5 wxListBox#16929(0 items, "
     "0 chosen); ]; ]; 0/8432/5 [0/2288/5 wxComboBox#16932(3 items, 0); 1/2288/5 wxTextCtrl#16933=''; 0/2288/5 "
     "wxButton#16934; ]; 0/240/5 wxStaticText#5105 'Set the thresholds for detecting a cycle using the two horizontal "
     "cursors.'; 0/240/5 wxRadioButton#16452; 0/240/5 wxRadioButton#16453; 1/8432/5 wxControl#16921; 0/752/5 [0/0/0 _; "
     "1/0/0 _; 0/2352/3 wxButton#5101; 0/2352/3 wxButton#5100; 0/0/0 _; ]; ] tab: 16899 16900 16935 16936 16938 16929 "
     "16932 16933 16934 16452 16453 16921 5101 5100"},
    {"Power", Make<CPowerDlg>(),
     "[0/8432/5 [0/2800/5 wxStaticText#5105 'Frequency Resolution :'; 0/2288/5 wxComboBox#16552(4 items, 1); "
     "0/2800/5 wxStaticText#5105 'Low Cutoff'; 0/2288/5 wxSpinCtrlDouble#16553=0[0,100]; 0/2288/5 "
     "wxStaticText#16554 'Corresponds to 1 s Window'; 0/2544/5 wxStaticText#5105 ''; 0/2800/5 wxStaticText#5105 "
     "'High Cutoff'; 0/2288/5 wxSpinCtrlDouble#16555=100[0,100]; ]; 1/8432/5 wxControl#16556; 0/8192/0 [1/2048/0 "
     "wxStaticText#5105 '0'; 1/2048/0 wxStaticText#16557 'Static text'; 1/2048/0 wxStaticText#16558 'Static "
     "text'; ]; 0/496/5 wxStaticText#5105 'Frequency'; 0/752/5 [0/0/0 _; 1/0/0 _; 0/2352/3 wxButton#5101; "
     "0/2352/3 wxButton#5100; 0/0/0 _; ]; ] tab: 16552 16553 16555 16556 5101 5100"},
    {"PressureVolumeCalibration", [] { return new CPvloopVolCalDlg(nullptr, 0); },
     "[0/240/2 wxControl#10691; 0/496/5 wxStaticText#5105 'Using the 2 curspors, select the region corresponding t"
     "o the injection of the saline bolus.'; 1/8432/5 [1/8432/5 [0/8432/0 [0/2800/5 wxStaticText#5105 'Pressure Ch"
     "annel'; 1/8432/5 wxComboBox#10692(0 items, -1); 0/2800/5 wxStaticText#5105 'Volume Channel'; 1/8432/5 wxComb"
     "oBox#10693(0 items, -1); ]; 1/8432/5 wxGrid#10694; ]; 1/8432/5 [1/8432/5 wxControl#10695; 0/8432/2 wxStaticT"
     "ext#5105 'Equation:'; 0/8432/2 wxStaticText#5105 'R Value: '; 0/8432/2 wxStaticText#5105 'R Value: '; 0/8432"
     "/2 wxStaticText#5105 'Parallel Volume:'; ]; ]; 0/752/5 [0/240/5 wxButton#10696; 0/240/5 wxButton#5101; 0/240"
     "/5 wxButton#5100; ]; ] tab: 10691 10692 10693 10694 10695 10696 5101 5100"},
    {"StimulusResponse", Make<CStimulusResponseDialog>(),
     "[1/8432/5 wxNotebook#10001; 0/8432/5 [0/240/5 wxButton#10024; 0/240/5 wxButton#10025; 1/0/0 _; 0/240/5 wxBut"
     "ton#5100; 0/240/5 wxButton#5101; ]; ] tab: 10001 10024 10025 5100 5101"},
    {"RER", Make<CRERDialog>(),
     "[0/2800/5 wxStaticText#5105 'RER Type'; 0/2288/5 wxComboBox#10001(3 items, 0); 0/2800/5 wxStaticText#10005 'VO2 "
     "Channel'; 0/2288/5 wxComboBox#10002(1 items, 0); 0/2800/5 wxStaticText#10004 'VCO2 Channel'; 0/2288/5 "
     "wxComboBox#10003(1 items, 0); 0/2800/5 wxStaticText#5105 'Time(s) to average'; 0/2288/5 "
     "wxSpinCtrlDouble#10006=1[0,1000]; 0/2800/5 wxStaticText#10007 'Flow Rate (ml/min)'; 0/2288/5 "
     "wxSpinCtrlDouble#10008=0[0,1000]; 0/2800/5 wxStaticText#10009 'Delta Time(min)'; 0/2288/5 "
     "wxSpinCtrlDouble#10010=1[1,1000]; 0/2800/5 wxButton#5101; 0/2288/5 wxButton#5100; ] tab: 10001 10002 10003 10006 "
     "10008 10010 5101 5100"},
    {"RightResponse", Make<CRightResponseDialog>(),
     "[0/8432/5 [0/2288/5 wxStaticText#5105 'Response Channel'; 0/2288/5 wxChoice#10707(0 items, -1); ]; 0/240/5 "
     "wxStaticText#5105 'Enter the Mark corresponding to the stimulus\nnext to the Row for the Digital Input that "
     "is \nthe correct response for that stimulus'; 0/8432/5 wxGrid#10710; 0/8432/5 [0/2288/5 wxStaticText#5105 "
     "'Time limit'; 0/2288/5 wxSpinCtrl#10000=10[0,10000]; 0/2288/5 wxStaticText#5105 'msec'; ]; 0/8432/5 "
     "[0/2288/5 wxStaticText#5105 'Output Pulse Width ='; 0/2288/5 wxSpinCtrl#10711=10[1,1000]; 0/2288/5 "
     "wxStaticText#5105 'msec'; ]; 0/8432/5 [0/0/0 _; 1/0/0 _; 0/2352/3 wxButton#5101; 0/2352/3 wxButton#5100; "
     "0/0/0 _; ]; ] tab: 10707 10710 10000 10711 5101 5100"},
    {"Smoothing", Make<CSmoothingDialog>(),
     "[0/496/5 [0/2800/5 wxStaticText#5105 'Smoothing Type'; 0/2288/5 wxComboBox#16567(5 items, -1); 0/2800/5 "
     "wxStaticText#16568 'Polynomial Order'; 0/2288/5 wxSpinCtrl#16569=2[1,10]; 0/2800/5 wxStaticText#5105 'Points on "
     "each side'; 0/2288/5 wxSpinCtrl#16570=1[1,10000]; 0/2544/5 wxButton#5101; 0/2544/5 wxButton#5100; ]; ] tab: "
     "16567 16569 16570 5101 5100"},
};

} // namespace

// Compares every table entry with a dialog that has just been constructed. No settings are loaded
// first, so the texts pin the state the constructor leaves: channel lists without items, and the
// initial values and ranges of the number fields. A changed default or range therefore fails here
// just as a moved row does. For the response dialog these are the ranges 0 to 10000 and 1 to 1000
// within which its stored numbers are kept.
TEST(SetupDialogLayouts, EachDialogKeepsItsRows)
{
    // Taken by reference, since a copy would duplicate the std::function for each entry. The
    // checks inside are EXPECTs, so one dialog with a changed layout does not keep the later ones
    // from being compared.
    for (const LayoutCase& entry : LAYOUTS) {
        // All entries share the same EXPECT line, so without this name a failure would not say
        // directly which dialog it belongs to.
        SCOPED_TRACE(entry.name);
        // Held through the base class, which is all that the layout text and Destroy need. The
        // dialog is never shown, so no modal loop runs and no handler has to close it.
        wxWindow* dialog = entry.create();
        // Must come before Destroy, because the text is read from the living sizers and controls.
        // The result is a string of its own and stays valid after the dialog has gone.
        std::string layout = zvotest::DialogLayoutText(*dialog);
        // Windows are ended with Destroy and not with delete: for a top-level window the toolkit
        // puts off the actual deletion until pending events are dealt with. The pointer must not
        // be used after this call. It also comes before the comparison, so the dialog is released
        // whether or not the texts match.
        dialog->Destroy();
        // An expected text without a tab part asks for the rows only, as in the MaxRespAutoMark
        // entry, where ids given out by the toolkit would make the tab list unsteady. The actual
        // text is then cut at the blank before "tab:", so "...; ] tab: 16851" ends in "...; ]"
        // with no trailing blank. Were there no tab part to cut, find would return npos and substr
        // would keep the whole text.
        if (std::string(entry.layout).find(" tab:") == std::string::npos)
            layout = layout.substr(0, layout.find(" tab:"));
        // One side is a std::string, so the characters are compared and not the pointers. The
        // whole layout is a single value: one changed flag, border, label or id anywhere in the
        // dialog fails the entry, and the message prints both texts in full.
        EXPECT_EQ(layout, entry.layout);
    }
}

// The stimulus and response pages hold their own label-and-field grids.
TEST(SetupDialogLayouts, StimulusResponsePagesKeepTheirRows)
{
    // Indexed by notebook page, so the order here must be the order in which the dialog adds its
    // pages: the stimulus page first, the response page second. Both texts end in a tab part, and
    // this test compares it without any cutting. On the second page 10019 comes before 10018 in
    // the rows and in the tab order alike, because the measurement choice stands above the channel
    // choice.
    const char* const pages[] = {
        "[0/8432/5 wxListBox#10002(0 items, -1); 1/8192/0 [0/0/0 [0/240/5 wxButton#10003; 0/240/5 wxButton#10004;"
        " 0/240/5 wxButton#10005; ]; 0/8192/0 [0/2800/5 wxStaticText#5105 'Stimulus Name'; 1/8432/5 wxTextCtrl#10"
        "006=''; 0/2800/5 wxStaticText#5105 'Mark Value Matching \n(matches '*' and '?' mask)'; 1/8432/5 wxTextCt"
        "rl#10007=''; 0/2800/5 wxStaticText#5105 'Correct Response Channel'; 1/8432/5 wxChoice#10008(0 items, -1)"
        "; ]; 0/8432/5 [0/8192/0 [0/2800/5 wxStaticText#5105 'Stim Marker Channel '; 1/8432/5 wxComboBox#10009(0 "
        "items, -1); 0/2800/5 wxStaticText#10010 'Threshold'; 1/8432/5 wxSpinCtrlDouble#10011=0[0,100]; 0/2800/5 "
        "wxStaticText#5105 'Maximum Allowed Offset (ms)'; 1/8432/5 wxSpinCtrlDouble#10012=0[0,10000]; ]; ]; ]; ] "
        "tab: 10002 10003 10004 10005 10006 10007 10008 10009 10011 10012",
        "[0/8432/5 wxListBox#10013(0 items, -1); 1/8192/0 [0/0/0 [0/240/5 wxButton#10014; 0/240/5 wxButton#10015;"
        " 0/240/5 wxButton#10016; ]; 0/8192/0 [0/2800/5 wxStaticText#5105 'Name'; 1/8432/5 wxTextCtrl#10017=''; 0"
        "/2800/5 wxStaticText#5105 'Measurement'; 1/8432/5 wxChoice#10019(7 items, 0); 0/2800/5 wxStaticText#5105"
        " 'Channel'; 1/8432/5 wxChoice#10018(0 items, -1); 0/2800/5 wxStaticText#10020 'Threshold'; 1/8432/5 wxSp"
        "inCtrlDouble#10021=0[0,100]; 0/2800/5 wxStaticText#5105 'From (s)'; 1/8432/5 wxSpinCtrlDouble#10022=0[-1"
        "00000,100000]; 0/2800/5 wxStaticText#5105 'To (s)'; 1/8432/5 wxSpinCtrlDouble#10023=0[-100000,100000]; ]"
        "; 0/240/5 wxStaticText#5105 'Measurement period is wrt to the stimulus\nReported Times are in msec'; ]; "
        "] tab: 10013 10014 10015 10016 10017 10019 10018 10021 10022 10023",
    };
    // Made on the heap with no parent, as in the table, because it is ended with Destroy below.
    // The table's entry for this dialog shows the notebook as one item, wxNotebook#10001, without
    // its contents, so a change inside a page would go unnoticed there.
    auto* dialog = new CStimulusResponseDialog(nullptr);
    // The notebook is looked up by id among the dialog's children. The cast changes the static
    // type only and does not turn a wrong class into null as wxDynamicCast would, so the id has to
    // belong to a wxNotebook.
    auto* book = wxStaticCast(dialog->FindWindow(CStimulusResponseDialog::ID_NOTEBOOK), wxNotebook);
    // An ASSERT, unlike the checks in the loop: it leaves the test at once when the count differs,
    // so GetPage is never asked for a page that does not exist. It also holds the dialog to
    // exactly two pages, so a third one cannot be added without an expected text.
    ASSERT_EQ(book->GetPageCount(), 2u);
    // The bound is the page count asserted above and the number of texts in the array; all three
    // have to change together when a page is added.
    for (size_t k = 0; k < 2; ++k) {
        // Puts the page index, 0 or 1, into the failure message, since both pages are compared on
        // the same line.
        SCOPED_TRACE(k);
        // The page itself is the root here, so the text starts with the page's own sizer and its
        // tab part lists only the fields of that page. The dialog's buttons below the notebook do
        // not appear in it. A mismatch on the first page still lets the second be compared.
        EXPECT_EQ(zvotest::DialogLayoutText(*book->GetPage(k)), pages[k]);
    }
    // The notebook and its pages are children of the dialog and go with it, so they are not
    // destroyed one by one, and book must not be used from here on.
    dialog->Destroy();
}
