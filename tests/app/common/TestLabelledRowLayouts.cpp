// The dialogs whose settings stand side by side in rows keep those rows: every label, id,
// flag and border of their sizers and the tab order of their fields.
#include "DialogLayoutText.h"

#include "CAWindowParametersSetupDialog.h"
#include "CCrossTimeChannelSetupDlg.h"
#include "CEyeTrackingPupilDiaSetupDlg.h"
#include "CRRIntervalExportDialog.h"
#include "CSegmentsExportDialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

struct RowLayoutCase
{
    const char* name;
    std::function<wxWindow*()> create;
    const char* layout;
    // Only the rows the layout names, from the top: the rest is laid out by other helpers.
    bool leading_rows = false;
};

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
};

} // namespace

TEST(LabelledRowLayouts, EachDialogKeepsItsRows)
{
    for (const RowLayoutCase& c : ROW_LAYOUTS) {
        SCOPED_TRACE(c.name);
        wxWindow* dialog = c.create();
        const std::string text = zvotest::DialogLayoutText(*dialog);
        EXPECT_EQ(c.leading_rows ? text.substr(0, std::char_traits<char>::length(c.layout)) : text, c.layout);
        dialog->Destroy();
    }
}
