// The row of a label and its fields, and the dialogs whose settings stand side by side in
// such rows keep those rows: every label, id, flag and border of their sizers and the tab
// order of their fields.
#include "DialogLayoutText.h"

#include "CAWindowParametersSetupDialog.h"
#include "CAdvancedUnitsConversionDialog.h"
#include "CChannelUnitsSettings.h"
#include "CChPrefPanel.h"
#include "CCrossTimeChannelSetupDlg.h"
#include "CDigInputSetupDlg.h"
#include "CEyeTrackingPupilDiaSetupDlg.h"
#include "CExportParametersDlg.h"
#include "CFormRow.h"
#include "CMultiPointCalDlg.h"
#include "CNormalizationDialog.h"
#include "COffsetUnitsDlg.h"
#include "CPeriodicSetupDlg.h"
#include "CRRIntervalExportDialog.h"
#include "CSegmentsExportDialog.h"
#include "CSetScaleDlg.h"
#include "CSimpleUnitsDlg.h"
#include "CTransducerCalDialog.h"
#include "ZvoTestFrame.h"

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// Checks row layouts in two ways: it inspects rows built with CFormRow cell by cell, and it turns
// whole dialogs into text and compares that with stored strings. RowsWindow builds three sample
// rows and keeps pointers to what went into them, and the FormRow test compares those pointers
// with what the sizers hold. For the dialogs, a table row gives a maker and the expected text; the
// last test makes the window, has it described, replaces the automatic ids and compares. The two
// parts share no state and can run in either order.
struct RowLayoutCase
{
    const char* name;
    // Gives back a window the test has to destroy. For a page inside a frame the maker also makes
    // the frame, which the test reaches through the page.
    std::function<wxWindow*()> create;
    // Sizers stand in brackets with their items in order, and the tab order follows after "tab:".
    // The text has to match character for character, spaces included.
    const char* layout;
    // Only the rows the layout names, from the top: the rest is laid out elsewhere.
    bool leading_rows = false;
};

// An item starts with its proportion, flags and border. In the first row "0/2288/5
// wxStaticText#5105 'Channel'" is a label with proportion 0 and border 5 whose id is wxID_STATIC;
// 2288 is wxALIGN_CENTER_VERTICAL (2048) plus wxALL (240). The 8432 on items that fill the width
// is wxEXPAND (8192) plus wxALL. A field shows its state behind the id:
// "wxSpinCtrlDouble#10004=0[-100,100]" holds 0 in a range from -100 to 100, and
// "wxComboBox#10002(1 items, 0)" has one entry, which is selected.
const RowLayoutCase ROW_LAYOUTS[] = {
    {"SegmentsExport",
     [] { return new CSegmentsExportDialog(nullptr, CSegmentsExportDialog::DIALOG_ID, wxT("Segments")); },
     "[0/240/5 [0/2288/5 wxStaticText#5105 'Channel'; 0/2288/5 wxComboBox#10001(0 items, -1); ]; 0/8432/5 [0/84"
     "32/0 [0/2288/5 wxStaticText#5105 'Start:'; 0/2288/5 wxComboBox#10002(1 items, 0); 1/2288/5 wxTextCtrl#100"
     "03=''; 0/2288/5 wxStaticText#5105 '-'; 0/2288/5 wxSpinCtrlDouble#10004=0[-100,100]; 0/2288/5 wxStaticText"
     "#5105 'sec'; ]; 0/8432/0 [0/2288/5 wxStaticText#5105 'Duration:'; 0/2288/5 wxSpinCtrlDouble#10005=0[0,100"
     "]; 0/2288/5 wxStaticText#5105 'sec'; ]; 0/240/5 [0/2288/5 wxStaticText#5105 'Ignore segment if it contain"
     "s a mark begining with:'; 1/2288/5 wxTextCtrl#10006=''; ]; ]; 0/0/5 [0/0/0 _; 1/0/0 _; 0/2352/3 wxButton#"
     "5101; 0/2352/3 wxButton#5100; 0/0/0 _; ]; ] tab: 10001 10002 10003 10004 10005 10006 5101 5100"},
    {"RRIntervalExport",
     [] { return new CRRIntervalExportDialog(nullptr, CRRIntervalExportDialog::DIALOG_ID, wxT("RR")); },
     "[0/8432/5 [0/2288/5 wxStaticText#5105 'Input  channel'; 0/2288/5 wxChoice#10001(0 items, -1); 0/2288/5 wx"
     "StaticText#5105 'Type'; 0/2288/5 wxChoice#10002(2 items, 0); ]; 0/240/5 wxStaticText#10004 'Place the Hor"
     "izontal cursors so that each cycle crosses both the cursors'; 1/8432/5 wxControl#10003; 0/496/5 [0/0/0 _;"
     " 1/0/0 _; 0/2352/3 wxButton#5101; 0/2352/3 wxButton#5100; 0/0/0 _; ]; ] tab: 10001 10002 10003 5101 5100"},
    {"PupilDiameter", [] { return new CEyeTrackingPupilDiaSetupDlg(nullptr); },
     "[0/496/5 [0/2288/5 wxStaticText#5105 'Pupil Diameter of :'; 0/2288/5 wxChoice#10551(3 items, 2); ]; 0/843"
     "2/5 [0/0/0 _; 1/0/0 _; 0/2352/3 wxButton#5101; 0/2352/3 wxButton#5100; 0/0/0 _; ]; ] tab: 10551 5101 5100"},
    {"AnalysisWindowBaseline", [] { return new CAWindowParametersSetupDialog(nullptr); },
     "[0/496/5 [0/2288/5 wxStaticText#5105 'Baseline ='; 0/2240/5 wxTextCtrl#10002='0'; 0/2288/5 wxStaticText#5"
     "105 'seconds before Cursor 1'; ]; 0/496/5 [0/0/0 _; 1/0/0 _; 0/2352/3 wxButton#5101; 0/2352/3 wxButton#51"
     "00; 0/0/0 _; ]; ] tab: 10002 5101 5100"},
    {"CrossTimeChannel", [] { return new CCrossTimeChannelSetupDlg(nullptr); },
     "[0/240/2 [0/2288/3 wxStaticText#5105 'Initial Delay'; 0/2288/3 wxSpinCtrlDouble#16701=0[0,100]; 0/2288/3 "
     "wxStaticText#5105 'seconds'; ]; 0/240/2 [0/2288/3 wxStaticText#5105 'Selection Duration'; 0/2288/3 wxSpin"
     "CtrlDouble#16702=0[0,100]; 0/2288/3 wxStaticText#5105 'seconds'; ]; 0/8432/2 [0/2288/3 wxStaticText#5105 "
     "'Selection starts when '; 0/2288/3 wxComboBox#16703(0 items, -1); 0/2288/3 wxStaticText#16704 'data cross"
     "es from '; 0/2288/3 wxSpinCtrlDouble#16705=1[0,100]; 0/2288/3 wxStaticText#16706 'to '; 0/2288/3 wxSpinCt"
     "rlDouble#16707=1[0,100]; 1/2288/3 wxTextCtrl#16708=''; ]; ",
     true},
    {"SetScale", [] { return new CSetScaleDlg(nullptr, wxID_ANY, wxT("Scale")); },
     "[0/2800/5 wxStaticText#5105 'Max ='; 0/2544/5 wxTextCtrl#auto='5'; 0/2800/5 wxStaticText#5105 'Min ='; 0/"
     "2544/5 wxTextCtrl#auto='-5'; 0/2544/5 wxButton#5101; 0/2544/5 wxButton#5100; ] tab: auto auto 5100 5101"},
    {"Normalization", [] { return new CNormalizationDialog(nullptr); },
     "[0/240/5 [0/240/5 [0/2800/5 wxStaticText#5105 'Target  Pressure (mmHg)'; 0/2288/5 wxSpinCtrlDouble#10002="
     "13.3[1,100]; 0/2800/5 wxStaticText#5105 'L1/L100 Ratio'; 0/2288/5 wxSpinCtrl#10003=90[0,100]; ]; 0/240/5 "
     "[0/2800/5 wxStaticText#5105 'Wire Diameter (microns):'; 0/2288/5 wxSpinCtrl#10004=0[0,100]; 0/2800/5 wxSt"
     "aticText#5105 'Tissue Length (microns ):'; 0/2288/5 wxSpinCtrlDouble#10005=1[0,100]; ]; ]; 1/8432/5 [1/84"
     "32/5 [1/8432/5 wxGrid#10014; 0/240/5 wxButton#10006; ]; 1/8432/5 [1/8432/5 wxPanel#10001; 0/240/5 wxButto"
     "n#10016; 0/8432/5 wxStaticText#10017 'Equation:'; 0/8432/5 wxStaticText#10018 'Micrometer X1 :'; ]; ]; 0/"
     "752/5 [0/240/5 wxButton#5101; 0/240/5 wxButton#5100; ]; ] tab: 10002 10003 10004 10005 10014 10006 10001 "
     "10016 5101 5100"},
    // The channel page's option groups above its bar area, without a document.
    {"ChannelPage", [] { return new CChPrefPanel(new wxFrame(nullptr, wxID_ANY, wxT("Page")), wxID_ANY); },
     "[0/8432/2 [0/8432/2 [0/8432/2 wxComboBox#16060(5 items, 0); 0/240/1 [0/2288/2 wxStaticText#5105 'Number o"
     "f Sweeps :'; 0/2288/2 wxSpinCtrl#16061=1[1,10000]; ]; 0/240/1 [0/2288/2 wxStaticText#5105 'Delay Between "
     "Sweeps:'; 0/2288/2 wxTextCtrl#16062='0'; 0/2288/2 wxStaticText#5105 'sec'; ]; 0/240/1 [0/2288/2 wxStaticT"
     "ext#5105 'Save file every'; 0/2288/2 wxTextCtrl#16063='0'; 0/2288/2 wxStaticText#5105 'blocks'; ]; ]; 0/8"
     "432/2 [0/8432/2 wxComboBox#16064(0 items, -1); 0/240/1 [0/2288/2 wxTextCtrl#16065='-5.0'; 0/2288/2 wxStat"
     "icText#16066 '< value <'; 0/2288/2 wxTextCtrl#16067='5.0'; ]; 0/240/1 [0/2288/2 wxCheckBox#16068; 0/2288/"
     "2 wxTextCtrl#16069=''; 0/2288/2 wxStaticText#5105 'msec'; ]; ]; 0/8432/2 [0/8432/2 wxComboBox#16070(2 ite"
     "ms, 0); 0/240/1 [0/2288/2 wxTextCtrl#16071='-1'; 0/2288/2 wxStaticText#5105 'sec'; ]; ]; 0/8432/2 [0/240/"
     "1 [0/2288/2 wxStaticText#5105 'Speed'; 0/2288/2 wxComboBox#16072(10 items, -1); 0/2288/2 wxComboBox#16073"
     "(2 items, 0); ]; 0/240/1 [0/2288/2 wxStaticText#5105 'Display Time'; 0/2288/2 wxTextCtrl#16074=''; 0/2288"
     "/2 wxStaticText#5105 'sec'; ]; ]; ]; 1/8432/2 wxPanel#16075; ] tab: 16060 16061 16062 16064 16065 16067 1"
     "6068 16069 16070 16071 16072 16073 16074 16075"},
    {"AdvancedUnits", [] { return new CAdvancedUnitsConversionDialog(nullptr); },
     "[1/8432/2 wxControl#10002; 0/240/5 wxCheckBox#10003; 0/240/5 wxCheckBox#10000; 0/240/5 [0/2544/5 wxStatic"
     "Text#10275 'Mean Value between left 2 cursors:'; 0/2544/5 wxSpinCtrlDouble#10485=0[-1e+07,1e+07]; 0/2544/"
     "5 wxStaticText#5105 '=>'; 0/2544/5 wxSpinCtrlDouble#10486=0[-1e+07,1e+07]; 0/2544/5 wxStaticText#10275 'M"
     "ean Value between right 2 cursors:'; 0/2544/5 wxSpinCtrlDouble#10487=0[-1e+07,1e+07]; 0/2544/5 wxStaticTe"
     "xt#5105 '=>'; 0/2544/5 wxSpinCtrlDouble#10488=0[-1e+07,1e+07]; ]; 0/8368/5 [1/2288/5 wxStaticText#16545 '"
     "Unit Name ='; 0/2288/5 wxTextCtrl#16546='Volts'; ]; 0/752/5 [0/2288/5 wxButton#10002; 0/2288/5 wxButton#5"
     "101; 0/2288/5 wxButton#5100; ]; ] tab: 10002 10003 10000 10485 10486 10487 10488 16546 10002 5101 5100"},
    {"SimpleUnits",
     [] {
         // Static, because the dialog receives the address of the settings and is destroyed only
         // after the maker has returned. The object is built on the first call and kept until the
         // program ends, so changes made to it would carry over to a later run.
         static CChannelUnitsSettings units;
         return new CSimpleUnitsDlg(nullptr, &units);
     },
     "[0/240/5 wxComboBox#16535(3 items, 0); 0/240/5 wxCheckBox#16537; 0/240/5 wxCheckBox#16536; 0/8304/5 [1/22"
     "88/5 wxStaticText#16538 'Value at Cursor 1:'; 0/2288/5 wxTextCtrl#16539='0.000000'; 0/2240/5 wxStaticText"
     "#5105 '=>'; 0/2288/5 wxTextCtrl#16540='0.000000'; ]; 0/8368/5 [1/2288/5 wxStaticText#16543 'Value at Curs"
     "or 2:'; 0/2288/5 wxTextCtrl#16541='1.000000'; 0/2240/5 wxStaticText#5105 '=>'; 0/2288/5 wxTextCtrl#16542="
     "'1.000000'; ]; 0/8368/5 [1/2288/5 wxStaticText#16545 'Unit Name ='; 0/2288/5 wxTextCtrl#16546='Volt'; ]; "
     "1/8432/5 wxStaticText#16547 'Warning!!! No blocks selected. Units will apply to All Blocks'; 0/752/5 [0/2"
     "40/5 wxButton#16544; 0/240/5 wxButton#5101; 0/240/5 wxButton#5100; ]; ] tab: 16535 16539 16540 16541 1654"
     "2 16546 16544 5101 5100"},
    {"TransducerCalibration", [] { return new CTransducerCalDialog(nullptr); },
     "[0/8432/2 wxControl#10002; 0/240/5 [0/2288/5 wxStaticText#5105 'Temperature Units'; 0/2288/5 wxChoice#105"
     "50(2 items, 0); ]; 0/240/5 [0/2544/5 wxStaticText#10275 'Mean Value between left 2 cursors:'; 0/2544/5 wx"
     "SpinCtrlDouble#10485=0[-40,250]; 0/2544/5 wxStaticText#5105 '=>'; 0/2544/5 wxSpinCtrlDouble#10486=0[-40,2"
     "50]; 0/2544/5 wxStaticText#10275 'Mean Value between right 2 cursors:'; 0/2544/5 wxSpinCtrlDouble#10487=0"
     "[-40,250]; 0/2544/5 wxStaticText#5105 '=>'; 0/2544/5 wxSpinCtrlDouble#10488=0[-40,250]; ]; 0/752/5 [0/240"
     "/5 wxButton#5101; 0/240/5 wxButton#5100; ]; ] tab: 10002 10550 10485 10486 10487 10488 5101 5100"},
    {"MultiPointCalibration", [] { return new CMultiPointCalDlg(nullptr); },
     "[0/8432/5 wxControl#10002; 0/8432/5 [0/2288/5 wxButton#10003; 0/2288/5 wxComboBox#10004(4 items, 0); 0/22"
     "88/5 wxStaticText#5105 'between cursors :'; 0/2288/5 wxTextCtrl#10005=''; 0/2288/5 wxStaticText#5105 'to'"
     "; 0/2288/5 wxTextCtrl#10006=''; 0/2288/5 wxTextCtrl#10007='Volts'; ]; 0/8432/5 [0/8432/5 wxGrid#10008; 1/"
     "8432/5 [0/8432/5 wxControl#10009; 0/8432/0 [0/2288/5 wxButton#10010; 0/2288/5 wxComboBox#10012(5 items, 0"
     "); 0/2288/5 wxStaticText#10011 'of order'; 0/2288/5 wxSpinCtrl#10014=2[2,10]; 0/2288/5 wxStaticText#5105 "
     "'to data'; ]; 0/8432/5 wxTextCtrl#10013='Equation:'; 0/240/5 wxStaticText#10015 'R Value: '; 0/240/5 wxSt"
     "aticText#10016 'Sum of Squared Errors: '; ]; ]; 0/752/5 [0/240/5 wxButton#10017; 0/240/5 wxButton#5101; 0"
     "/240/5 wxButton#5100; ]; ] tab: 10002 10003 10004 10005 10006 10007 10008 10009 10010 10012 10013 10017 5"
     "101 5100"},
    {"DigitalInput", [] { return new CDigInputSetupDlg(nullptr); },
     "[0/0/0 [0/2288/5 wxStaticText#16760 'Reset After'; 0/2288/5 wxSpinCtrl#16761=1[1,1000]; 0/2288/5 wxStatic"
     "Text#16762 'sec'; ]; 0/240/5 wxComboBox#16759(2 items, 0); 0/240/5 [0/2544/5 wxStaticText#5105 'Din'; 0/2"
     "544/5 wxStaticText#16814 '15'; 0/2544/5 wxStaticText#16813 '14'; 0/2544/5 wxStaticText#16812 '13'; 0/2544"
     "/5 wxStaticText#16811 '12'; 0/2544/5 wxStaticText#16810 '11'; 0/2544/5 wxStaticText#16809 '10'; 0/2544/5 "
     "wxStaticText#16808 '9'; 0/2544/5 wxStaticText#16807 '8'; 0/2544/5 wxStaticText#16806 '7'; 0/2544/5 wxStat"
     "icText#16805 '6'; 0/2544/5 wxStaticText#16804 '5'; 0/2544/5 wxStaticText#16803 '4'; 0/2544/5 wxStaticText"
     "#16802 '3'; 0/2544/5 wxStaticText#16801 '2'; 0/2544/5 wxStaticText#16800 '1'; 0/2544/5 wxStaticText#16799"
     " '0'; 0/2544/2 wxStaticText#5105 ''; 0/2544/2 wxCheckBox#16781; 0/2544/2 wxCheckBox#16780; 0/2544/2 wxChe"
     "ckBox#16779; 0/2544/2 wxCheckBox#16778; 0/2544/2 wxCheckBox#16777; 0/2544/2 wxCheckBox#16776; 0/2544/2 wx"
     "CheckBox#16775; 0/2544/2 wxCheckBox#16774; 0/2544/2 wxCheckBox#16773; 0/2544/2 wxCheckBox#16772; 0/2544/2"
     " wxCheckBox#16771; 0/2544/2 wxCheckBox#16770; 0/2544/2 wxCheckBox#16769; 0/2544/2 wxCheckBox#16768; 0/254"
     "4/2 wxCheckBox#16767; 0/2544/2 wxCheckBox#16766; ]; 0/240/5 [0/240/5 wxCheckBox#16763; 0/240/5 wxCheckBox"
     "#16764; 0/240/5 wxCheckBox#16765; ]; 0/752/5 [0/0/0 _; 1/0/0 _; 0/2352/3 wxButton#5101; 0/2352/3 wxButton"
     "#5100; 0/0/0 _; ]; ] tab: 16759 16781 16780 16779 16778 16777 16776 16775 16774 16773 16772 16771 16770 1"
     "6769 16768 16767 16766 16763 16764 16765 5101 5100"},
    {"OffsetUnits", [] { return new COffsetUnitsDlg(nullptr); },
     "[0/368/5 [0/2288/5 wxStaticText#10270 'Set Mean Value between Cursors to:'; 0/2288/5 wxTextCtrl#10271='';"
     " ]; 0/496/5 wxRadioBox#10272(4 items, 0); 0/240/5 wxCheckBox#10268; 0/496/5 [0/0/0 _; 1/0/0 _; 0/2352/3 w"
     "xButton#5101; 0/2352/3 wxButton#5100; 0/0/0 _; ]; ] tab: 10271 10272 10268 5101 5100"},
    {"Periodic", [] { return new CPeriodicSetupDlg(nullptr); },
     "[0/240/5 [0/2288/5 wxStaticText#10001 'Get Periodic Timing Data from Channel:'; 0/2288/5 wxComboBox#10002"
     "(0 items, -1); ]; 0/496/5 [0/2288/5 [0/240/5 wxRadioButton#10003; 0/240/5 wxRadioButton#10004; 0/496/5 [0"
     "/2288/5 wxStaticText#5105 'Threshold'; 0/2288/5 wxSpinCtrlDouble#10005=60[0,650]; 0/2288/5 wxStaticText#1"
     "0006 'Percentage of data viewed in graph'; ]; 0/496/5 [0/2288/5 wxStaticText#5105 'Tolerance'; 0/2288/5 w"
     "xSpinCtrlDouble#10007=60[0,650]; 0/2288/5 wxStaticText#10008 'Percentage of data viewed in graph'; ]; 0/4"
     "96/5 [0/2288/5 wxStaticText#10009 'Average every'; 0/2288/5 wxSpinCtrlDouble#10010=0[0,10000]; 0/2288/5 w"
     "xStaticText#10011 'sec'; ]; ]; 0/2288/5 wxStaticBitmap#10012; ]; 1/8432/5 wxControl#10013; 0/240/5 [0/228"
     "8/5 wxCheckBox#10014; 0/2288/5 wxSpinCtrlDouble#10015=0[0,100000]; 0/2288/5 wxStaticText#5105 '< Valid Ra"
     "te(bpm)<'; 0/2288/5 wxSpinCtrlDouble#10016=0[0,100000]; ]; 0/240/5 wxCheckBox#10017; 0/752/5 [0/0/0 _; 1/"
     "0/0 _; 0/2352/3 wxButton#5101; 0/2352/3 wxButton#5100; 0/0/0 _; ]; ] tab: 10002 10003 10004 10005 10007 1"
     "0010 10013 10014 10015 10016 10017 5101 5100"},
    {"ExportParameters", [] { return new CExportParametersDlg(nullptr, wxID_ANY, wxT("Export")); },
     "[0/240/5 wxCheckBox#10001; 0/240/5 wxCheckBox#10002; 0/240/5 wxCheckBox#10003; 0/240/5 wxCheckBox#10004; "
     "0/240/0 [0/2288/5 wxStaticText#5105 'Export'; 0/2288/5 wxComboBox#10005(4 items, 1); 0/2288/5 wxStaticTex"
     "t#5105 'every'; 0/2288/5 wxSpinCtrl#10006=1[1,100000]; 0/2288/5 wxStaticText#5105 'data points'; ]; 0/752"
     "/5 [0/0/0 _; 1/0/0 _; 0/2352/3 wxButton#5101; 0/2352/3 wxButton#5100; 0/0/0 _; ]; ] tab: 10001 10002 1000"
     "3 10004 10005 10006 5101 5100"},
};

// Three rows on a plain window: a text field behind "Name"; a growing row with a growing
// field and a fixed one behind "Range"; and a row with borders of its own behind a label
// with an id, "Delay".
struct RowsWindow
{
    // Differs from wxID_STATIC, which the other two labels get by default, so the test can tell a
    // passed id from the default one.
    static constexpr int ID_DELAY = 10001;

    // Creates the label of a row before its fields, since the window lists its children by
    // creation and Tab follows that list. The rows go into the column in the order name, range,
    // delay, and the test's table relies on it.
    explicit RowsWindow(wxWindow* parent) : window(new wxDialog(parent, wxID_ANY, wxT("Rows")))
    {
        top = new wxBoxSizer(wxVERTICAL);
        // From here on the window owns the sizer and, through it, the sizers of the rows, so none
        // of them is deleted by hand.
        window->SetSizer(top);
        CFormRow name_row(window, top, wxALIGN_CENTER_HORIZONTAL | wxALL);
        name.label = name_row.AddLabel(wxT("Name"));
        name.fields.push_back(name_row.Add(new wxTextCtrl(window, wxID_ANY)));
        // The row helper is a local object and ends with this constructor; the sizer it made lives
        // on in the window and stays usable through this pointer.
        name.row = name_row.Sizer();
        // Spells out the two borders in order to reach the last argument, the proportion of 1 by
        // which the row itself grows in the column.
        CFormRow range_row(window, top, wxEXPAND, CFormRow::BORDER, CFormRow::BORDER, 1);
        range.label = range_row.AddLabel(wxT("Range"));
        // The 1 lets this field take the row's spare width, while the field added next keeps its
        // own; the test expects the proportions {1, 0}.
        range.fields.push_back(range_row.Add(new wxTextCtrl(window, wxID_ANY), 1));
        range.fields.push_back(range_row.Add(new wxTextCtrl(window, wxID_ANY)));
        range.row = range_row.Sizer();
        // Two different numbers, so that the border around the row (1) and the border around its
        // cells (2) cannot be exchanged without the test noticing.
        CFormRow delay_row(window, top, wxALL, 1, 2);
        delay.label = delay_row.AddLabel(wxT("Delay"), ID_DELAY);
        delay.fields.push_back(delay_row.Add(new wxSpinCtrl(window, wxID_ANY)));
        delay.row = delay_row.Sizer();
    }
    // Destroying the dialog takes its controls and sizers with it, so the pointers kept in Made
    // must not be used from then on.
    ~RowsWindow() { window->Destroy(); }
    // A copy would hold the same window pointer, and two destructors would then destroy one window
    // twice.
    RowsWindow(const RowsWindow&) = delete;
    RowsWindow& operator=(const RowsWindow&) = delete;

    // What one row consists of, in borrowed pointers: the window owns the controls and the sizers.
    // The label is kept apart from the fields, although it is a cell of the same sizer and stands
    // at index 0, so field f is cell f + 1.
    struct Made
    {
        wxBoxSizer* row = nullptr;
        wxStaticText* label = nullptr;
        std::vector<wxWindow*> fields;
    };
    wxDialog* window;
    wxBoxSizer* top = nullptr;
    Made name, range, delay;
};

} // namespace

// Reads the sample rows back from the sizers, not from the helper that built them. Fatal checks
// stand where later lines follow a pointer or use an index; the others let the test go on and
// report more than one difference.
TEST(FormRow, ARowStartsWithItsLabelAndCentresItsCells)
{
    // Declared before the rows, so it is destroyed after them: the dialog is a child of this
    // frame, and its wrapper has to destroy it while it still exists.
    const zvotest::OwnedFrame parent = zvotest::MakeTestFrame(wxT("parent"), wxSize(1000, 800));
    RowsWindow made(parent.get());
    const int centred = wxALIGN_CENTER_VERTICAL | wxALL;
    struct Row
    {
        const RowsWindow::Made& made;
        int flags;
        int proportion;
        int border;
        int cell_border;
        const char* label;
        int label_id;
        std::vector<int> field_proportions;
    } rows[] = {
        {made.name, wxALIGN_CENTER_HORIZONTAL | wxALL, 0, 5, 5, "Name", wxID_STATIC, {0}},
        {made.range, wxEXPAND, 1, 5, 5, "Range", wxID_STATIC, {1, 0}},
        {made.delay, wxALL, 0, 1, 2, "Delay", RowsWindow::ID_DELAY, {0}},
    };
    // Guards GetItem(r) below and also shows that the three rows are the only items in the column.
    ASSERT_EQ(made.top->GetItemCount(), std::size(rows));
    const wxWindowList& children = made.window->GetChildren();
    for (size_t r = 0; r < std::size(rows); ++r) {
        const Row& row = rows[r];
        SCOPED_TRACE(row.label);
        ASSERT_NE(row.made.row, nullptr);
        EXPECT_EQ(row.made.row->GetOrientation(), wxHORIZONTAL);
        wxSizerItem* placed = made.top->GetItem(r);
        // Ties position r in the column to the row's own sizer, so the flags, proportion and
        // border read next belong to the right row.
        EXPECT_EQ(placed->GetSizer(), row.made.row);
        EXPECT_EQ(placed->GetFlag(), row.flags);
        EXPECT_EQ(placed->GetProportion(), row.proportion);
        EXPECT_EQ(placed->GetBorder(), row.border);
        // One more than the fields, for the label: the Range row with two fields has three cells.
        ASSERT_EQ(row.made.row->GetItemCount(), row.made.fields.size() + 1);
        // The cast to size_t is needed because GetItem also has overloads taking pointers, and a
        // plain 0 could be read as a null pointer. wxDynamicCast gives null if the first cell
        // holds something other than a static text.
        auto* label = wxDynamicCast(row.made.row->GetItem(size_t(0))->GetWindow(), wxStaticText);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label, row.made.label);
        EXPECT_EQ(label->GetLabel(), row.label);
        EXPECT_EQ(label->GetId(), row.label_id);
        EXPECT_EQ(label->GetParent(), made.window);
        // The label comes before its fields among the window's children, as the fields'
        // order is their tab order.
        ASSERT_EQ(row.made.fields.size(), row.field_proportions.size());
        for (size_t f = 0; f < row.made.fields.size(); ++f) {
            wxSizerItem* cell = row.made.row->GetItem(f + 1);
            EXPECT_EQ(cell->GetWindow(), row.made.fields[f]);
            EXPECT_EQ(cell->GetProportion(), row.field_proportions[f]);
            // The Name label and its field are created first, as children 0 and 1, so the Range
            // label is child 2 and its fields are 3 and 4: 2 is below both.
            EXPECT_LT(children.IndexOf(label), children.IndexOf(row.made.fields[f]));
        }
        // Goes over the cells again with the label included, as the loop above started behind it.
        // The number after the check names the cell in a failure message.
        for (size_t k = 0; k < row.made.row->GetItemCount(); ++k) {
            EXPECT_EQ(row.made.row->GetItem(k)->GetFlag(), centred) << k;
            EXPECT_EQ(row.made.row->GetItem(k)->GetBorder(), row.cell_border) << k;
        }
    }
}

// Builds the windows without showing them, so the text holds what construction alone produces. A
// deliberate change to a dialog's rows has to be made in the table as well.
TEST(LabelledRowLayouts, EachDialogKeepsItsRows)
{
    for (const RowLayoutCase& c : ROW_LAYOUTS) {
        SCOPED_TRACE(c.name);
        wxWindow* dialog = c.create();
        // Automatic ids depend on how many were handed out earlier in the program, so they are
        // replaced before the comparison; the SetScale row shows them as "auto".
        const std::string text = zvotest::WithoutAutomaticIds(zvotest::DialogLayoutText(*dialog));
        // With leading_rows set, the text is cut to the length of the expected one:
        // CrossTimeChannel is compared up to the end of its third row, and its tab order is left
        // out. If the text is shorter than that, substr returns what there is and the check fails
        // without an exception.
        EXPECT_EQ(c.leading_rows ? text.substr(0, std::char_traits<char>::length(c.layout)) : text, c.layout);
        // For a dialog this is the dialog itself, as it is a top level window. For ChannelPage it
        // is the frame its maker created, which takes the page along; destroying the page alone
        // would leave the frame behind.
        wxGetTopLevelParent(dialog)->Destroy();
    }
}
