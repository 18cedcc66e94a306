// The set-up sides of the analysis dialogs keep their look while the pieces they are built
// from change: every label, id, flag, border, value and range of their sizers, each
// notebook page's own, the tab order of each, and the digits, style and name of every spin.
#include "../common/DialogLayoutText.h"
#include "ZvoTestFrame.h"

#include "CAPcalculationsdialog.h"
#include "CArtifactMarkingDialog.h"
#include "CBPcalculationsdialog.h"
#include "CCAcalculationsdialog.h"
#include "CDRcalculationsdialog.h"
#include "CECGcalculationsdialog.h"
#include "CERGcalculationsdialog.h"
#include "CERPCalculationDialog.h"
#include "CLymphContractionsCalcDialog.h"
#include "CMaxRespAutoMarkDlg.h"
#include "CMetabolicCalculationsDialog.h"
#include "CPVLoopCalculationsDialog.h"
#include "CRESPcalculationsdialog.h"
#include "CSpikeCalculationsDialog.h"

#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/notebook.h>
#include <wx/spinctrl.h>

#include <functional>
#include <string>

namespace {

// The window's layout, then each notebook page's below it in page order (after the page's
// style and the size it asked for), then each spin's
// digits ("-" for a whole-number spin), its style and its name: "spins: id=digits/style/name".
void AppendSetupLayouts(const wxWindow& window, std::string& text, std::string& spins)
{
    for (const wxWindow* child : window.GetChildren()) {
        const auto* decimal = dynamic_cast<const wxSpinCtrlDouble*>(child);
        if (decimal || dynamic_cast<const wxSpinCtrl*>(child))
            spins += " " + std::to_string(child->GetId()) + "=" +
                     (decimal ? std::to_string(decimal->GetDigits()) : "-") + "/" +
                     std::to_string(child->GetWindowStyleFlag()) + "/" + child->GetName().ToStdString();
        if (const auto* book = dynamic_cast<const wxNotebook*>(child)) {
            for (size_t p = 0; p < book->GetPageCount(); ++p) {
                const wxWindow& page = *book->GetPage(p);
                text += " page " + book->GetPageText(p).ToStdString() + " " +
                        std::to_string(page.GetWindowStyleFlag()) + "/" + std::to_string(page.GetMinSize().x) + "x" +
                        std::to_string(page.GetMinSize().y) + ": " +
                        zvotest::WithoutAutomaticIds(zvotest::DialogLayoutText(page));
                AppendSetupLayouts(page, text, spins);
            }
        } else if (!child->IsTopLevel()) {
            AppendSetupLayouts(*child, text, spins);
        }
    }
}

std::string SetupLayoutText(const wxWindow& root)
{
    std::string text = zvotest::WithoutAutomaticIds(zvotest::DialogLayoutText(root));
    std::string spins = " spins:";
    AppendSetupLayouts(root, text, spins);
    return text + spins;
}

struct SetupLayoutCase
{
    const char* name;
    // The window whose layout is held, made on the frame.
    std::function<wxWindow*(wxFrame*)> create;
    const char* layout;
};

const long SETUP_MODULE_STYLE = wxCAPTION | wxSYSTEM_MENU | wxMAXIMIZE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL;

const SetupLayoutCase SETUP_LAYOUTS[] = {
    {"Spike", [](wxFrame* frame) { return (new CSpikeCalculationsDialog(frame, nullptr))->m_setup_panel; },
     "[1/8432/3 [1/8432/3 wxNotebook#10046; 0/8432/3 wxStaticText#10056 'Status:'; ]; 0/8432/3 [0/240/3 wx"
     "StaticText#5105 'Group'; 1/8432/3 wxCheckListBox#10009(1 items, -1); ]; 0/8432/3 [0/240/3 wxStaticTe"
     "xt#5105 'Cycles in Group'; 1/8432/3 wxVListBox#10057; ]; ] tab: 10046 10009 10057 page Find Spikes -"
     "1071120384/-1x-1: [0/240/3 [0/2800/3 wxStaticText#5105 'SPIKE Channel'; 0/2288/3 wxComboBox#10039(0 "
     "items, -1); 0/2800/3 wxStaticText#5105 'Data Range'; 0/2288/3 wxComboBox#10048(3 items, 1); ]; 0/240"
     "/3 [0/2288/3 wxStaticText#5105 'Max Spike Duration'; 0/2288/3 wxSpinCtrlDouble#10049=100[0,10000]; 0"
     "/2288/3 wxStaticText#5105 'ms.'; ]; 0/240/3 [0/2288/3 wxStaticText#5105 'Cycle Detection Threshold S"
     "ensitivity'; 0/2288/3 wxSpinCtrl#10051=15[2,100]; ]; 0/240/3 wxButton#10054; ] tab: 10039 10048 1004"
     "9 10051 10054 page Discriminator -1071120384/-1x-1: [0/240/3 [0/2288/3 wxStaticText#5105 'Current Sp"
     "ike Type'; 0/2288/3 wxComboBox#10067(4 items, 0); 0/2288/3 wxButton#10068; 0/2288/3 wxButton#10069; "
     "0/2288/3 wxButton#10070; ]; 0/240/3 [0/2288/3 wxSpinCtrlDouble#10071=0[0,10000]; 0/2288/3 wxStaticTe"
     "xt#5105 '<'; 0/2288/3 wxStaticText#5105 ''; 0/2288/3 wxStaticText#5105 '<= '; 0/2288/3 wxSpinCtrlDou"
     "ble#10072=0[0,10000]; 0/2288/3 wxSpinCtrlDouble#10073=0[0,10000]; 0/2288/3 wxStaticText#5105 '<'; 0/"
     "2288/3 wxStaticText#5105 'Height'; 0/2288/3 wxStaticText#5105 '<= '; 0/2288/3 wxSpinCtrlDouble#10074"
     "=0[0,10000]; ]; 0/240/3 [0/2288/3 wxStaticText#5105 'Spike Type Color'; 0/2288/3 wxButton#10083; ]; "
     "0/240/3 [0/2288/3 wxButton#10077; 0/2288/3 wxButton#10076; ]; ] tab: 10067 10068 10069 10070 10071 1"
     "0072 10073 10074 10083 10077 10076 page Measurements -1071120384/-1x-1: [0/240/3 [0/2288/3 wxStaticT"
     "ext#5105 'Bin Size'; 0/2288/3 wxSpinCtrlDouble#10050=1[0,1000]; 0/2288/3 wxStaticText#5105 'sec.'; ]"
     "; 0/240/3 [0/2800/3 wxStaticText#5105 '(B) Baseline Mark'; 0/2288/3 wxChoice#10078(0 items, -1); 0/2"
     "800/3 wxStaticText#5105 '(S) Stimulus Mark'; 0/2288/3 wxChoice#10079(0 items, -1); 0/2800/3 wxStatic"
     "Text#5105 '(R) Recovery Mark'; 0/2288/3 wxChoice#10080(0 items, -1); ]; 0/240/3 [0/2288/3 wxStaticTe"
     "xt#5105 'Measure from'; 0/2288/3 wxSpinCtrlDouble#10081=0[0,1000]; 0/2288/3 wxStaticText#5105 's to "
     "'; 0/2288/3 wxSpinCtrlDouble#10082=2[0,1000]; 0/2288/3 wxStaticText#5105 's after Mark'; ]; 0/240/3 "
     "wxButton#10041; ] tab: 10050 10078 10079 10080 10081 10082 10041 spins: 10049=0/16384/wxSpinCtrlDoub"
     "le 10051=-/16384/wxSpinCtrl 10071=0/16384/wxSpinCtrlDouble 10072=0/16384/wxSpinCtrlDouble 10073=3/16"
     "384/wxSpinCtrlDouble 10074=3/16384/wxSpinCtrlDouble 10050=0/16384/wxSpinCtrlDouble 10081=0/16384/wxS"
     "pinCtrlDouble 10082=0/16384/wxSpinCtrlDouble"},
    {"ERG", [](wxFrame* frame) { return (new CERGcalculationsdialog(frame, nullptr))->m_setup_panel; },
     "[1/8192/0 wxSplitterWindow#10065; ] tab: 10065 page ERG -938999808/-1x-1: [0/240/3 [0/2288/3 wxStati"
     "cText#5105 'ERG Channel'; 0/2288/3 wxComboBox#10042(0 items, -1); ]; 0/240/3 [0/2288/3 wxStaticText#"
     "5105 'Peak A between'; 0/2288/3 wxSpinCtrl#10044=10[1,10000]; 0/2288/3 wxStaticText#5105 'msec and';"
     " 0/2288/3 wxSpinCtrl#10045=40[1,10000]; 0/2288/3 wxStaticText#5105 'msec'; 0/2288/3 wxStaticText#510"
     "5 'Peak B between'; 0/2288/3 wxSpinCtrl#10046=60[1,10000]; 0/2288/3 wxStaticText#5105 'msec and'; 0/"
     "2288/3 wxSpinCtrl#10047=100[1,10000]; 0/2288/3 wxStaticText#5105 'msec'; 0/2288/3 wxStaticText#5105 "
     "'Baseline between'; 0/2288/3 wxSpinCtrl#10048=0[0,10000]; 0/2288/3 wxStaticText#5105 'msec and'; 0/2"
     "288/3 wxSpinCtrl#10049=10[0,10000]; 0/2288/3 wxStaticText#5105 'msec'; 0/2288/3 wxStaticText#5105 'O"
     "ffset WaterFall Graphs by'; 0/2288/3 wxSpinCtrl#10067=20[0,10000]; 0/2288/3 wxStaticText#5105 'uV'; "
     "]; 1/8432/3 wxGrid#10060; ] tab: 10042 10044 10045 10046 10047 10048 10049 10067 10060 page OP 26214"
     "40/-1x-1: [0/240/3 wxStaticText#5105 'Bandpass Filter between'; 0/240/3 [0/2288/3 wxStaticText#5105 "
     "'Low (Hz)'; 0/2288/3 wxStaticText#5105 '-'; 0/2288/3 wxStaticText#5105 'High (Hz)'; 0/2288/3 wxSpinC"
     "trl#10050=75[0,1000]; 0/2288/3 wxStaticText#5105 '-'; 0/2288/3 wxSpinCtrl#10051=300[0,10000]; ]; 0/2"
     "40/3 [0/2288/3 wxStaticText#5105 'Minimum Peak Amplitude ='; 0/2288/3 wxSpinCtrl#10068=20[1,100]; 0/"
     "2288/3 wxStaticText#5105 '% of Highest Peak'; ]; 0/240/3 [0/2288/3 wxStaticText#5105 'Offset WaterFa"
     "ll Graphs by'; 0/2288/3 wxSpinCtrl#10067=20[0,10000]; 0/2288/3 wxStaticText#5105 'uV'; ]; ] tab: 100"
     "50 10051 10068 10067 page Results 32/-1x-1: no sizer tab: spins: 10044=-/16384/wxSpinCtrl 10045=-/16"
     "384/wxSpinCtrl 10046=-/16384/wxSpinCtrl 10047=-/16384/wxSpinCtrl 10048=-/16384/wxSpinCtrl 10049=-/16"
     "384/wxSpinCtrl 10067=-/16384/wxSpinCtrl 10050=-/16384/wxSpinCtrl 10051=-/16384/wxSpinCtrl 10068=-/16"
     "384/m_op_min_peak_spinctrl 10067=-/16384/wxSpinCtrl"},
    {"ERP", [](wxFrame* frame) { return (new CERPCalculationDialog(frame, nullptr))->m_setup_panel; },
     "[1/8432/3 [1/8432/3 wxNotebook#10039; 0/8432/3 [0/240/3 wxButton#10063; 1/2288/3 wxStaticText#10064 "
     "'Status:'; ]; ]; 0/8432/3 [0/240/3 wxStaticText#5105 'Stimuli'; 1/8432/3 wxCheckListBox#10009(0 item"
     "s, -1); ]; 0/8432/3 [0/240/3 wxStaticText#5105 'Segments'; 1/8432/3 wxCheckListBox#10065(0 items, -1"
     "); ]; ] tab: 10039 10063 10009 10065 page Channels 2621440/-1x-1: [0/240/3 wxComboBox#10041(0 items,"
     " -1); 0/2288/3 wxStaticText#5105 ' ERP Channel'; 0/240/3 wxComboBox#10042(0 items, -1); 0/2288/3 wxS"
     "taticText#5105 ' Reference Channel'; ] tab: 10041 10042 page Stimulus 2621440/-1x-1: [0/8432/3 [0/84"
     "32/3 [0/240/3 wxChoice#10044(3 items, 0); 1/240/3 wxTextCtrl#10045=''; ]; 0/8432/3 [0/2288/3 wxStati"
     "cText#5105 'Ignore segment if it contains a mark begining with:'; 0/240/3 wxTextCtrl#10046=''; ]; ];"
     " 0/8432/3 [0/8432/3 [0/240/3 wxChoice#10047(3 items, 0); 1/240/3 wxTextCtrl#10048=''; ]; 0/8432/3 [0"
     "/2288/3 wxStaticText#5105 'Ignore segment if it contains a mark begining with:'; 0/240/3 wxTextCtrl#"
     "10049=''; ]; ]; ] tab: auto auto page Settings 2621440/-1x-1: [0/240/3 wxStaticText#5105 'All times "
     "are with respect to the onset of the stimulus\n ie. Stimulus occurs at time t=0.'; 0/240/3 [0/2288/3"
     " wxStaticText#5105 'Pre Stimulus Period'; 0/240/3 wxSpinCtrl#10051=100[0,100000]; 0/2288/3 wxStaticT"
     "ext#5105 'msec'; 0/2288/3 wxStaticText#5105 'Post Stimulus Period'; 0/240/3 wxSpinCtrl#10052=1000[0,"
     "100000]; 0/2288/3 wxStaticText#5105 'msec'; 0/2288/3 wxStaticText#5105 'Number of Cursors'; 0/240/3 "
     "wxSpinCtrl#10053=6[0,6]; 0/2288/3 wxStaticText#5105 ''; ]; 0/8432/3 [0/240/3 [0/2288/3 wxStaticText#"
     "5105 'Baseline: '; 0/240/3 wxChoice#10054(3 items, 0); 0/2288/3 wxStaticText#5105 'of data from'; 0/"
     "2288/3 wxSpinCtrlDouble#10055=0[-100000,100000]; 0/2288/3 wxStaticText#5105 'msec to'; 0/2288/3 wxSp"
     "inCtrlDouble#10056=0[-100000,100000]; 0/2288/3 wxStaticText#5105 'msec'; ]; 0/240/3 [0/2288/3 wxStat"
     "icText#5105 'Response: '; 0/240/3 wxChoice#10057(4 items, 0); 0/2288/3 wxStaticText#5105 'of data fr"
     "om'; 0/2288/3 wxSpinCtrlDouble#10058=0[-100000,100000]; 0/2288/3 wxStaticText#5105 'msec to'; 0/2288"
     "/3 wxSpinCtrlDouble#10059=0[-100000,100000]; 0/2288/3 wxStaticText#5105 'msec'; ]; ]; ] tab: 10051 1"
     "0052 10053 auto page Results 32/-1x-1: no sizer tab: spins: 10051=-/16384/wxSpinCtrl 10052=-/16384/w"
     "xSpinCtrl 10053=-/16384/wxSpinCtrl 10055=0/16384/wxSpinCtrlDouble 10056=0/16384/wxSpinCtrlDouble 100"
     "58=0/16384/wxSpinCtrlDouble 10059=0/16384/wxSpinCtrlDouble"},
    {"ECG",
     [](wxFrame* frame) {
         return (new CECGcalculationsdialog(frame, CECGcalculationsdialog::DIALOG_ID, wxT("ECG"), wxDefaultPosition,
                                            wxSize(800, 600), SETUP_MODULE_STYLE))
             ->m_setup_panel;
     },

     "[1/8432/0 [1/8432/5 wxNotebook#10045; 0/8192/0 [0/2288/5 wxButton#10076; 1/2288/5 wxStaticText#10084"
     " 'Status:'; ]; ]; 0/8432/2 [0/112/5 wxStaticText#5105 'Group'; 1/0/0 wxCheckListBox#10009(0 items, -"
     "1); ]; 0/8432/2 [0/112/5 wxStaticText#5105 'Cycles in Group'; 1/240/5 wxCheckListBox#10085(0 items, "
     "-1); ]; ] tab: 10045 10076 10009 10085 page Channels 134742016/-1x-1: [0/2288/5 wxStaticText#5105 'E"
     "CG Channel'; 0/2288/5 wxComboBox#10039(0 items, -1); 0/2288/5 wxStaticText#5105 'Data Range'; 0/2288"
     "/5 wxComboBox#10047(3 items, 0); ] tab: 10039 10047 page Settings -938999808/100x100: [0/240/5 wxBut"
     "ton#10103; 0/8432/5 [0/2800/5 wxStaticText#5105 'Average'; 0/2544/5 wxSpinCtrl#10049=5[1,10000]; 0/2"
     "288/5 wxComboBox#10048(2 items, 0); 0/2800/5 wxStaticText#5105 'Typical QRS width'; 0/2288/5 wxSpinC"
     "trl#10050=35[1,1000]; 0/2288/5 wxStaticText#5105 'ms'; 0/2800/5 wxStaticText#5105 'Pre-P Baseline'; "
     "0/2288/5 wxSpinCtrl#10051=20[1,1000]; 0/2288/5 wxStaticText#5105 'ms'; 0/2800/5 wxStaticText#5105 'M"
     "aximum P-R'; 0/2288/5 wxSpinCtrl#10052=100[1,1000]; 0/2288/5 wxStaticText#5105 'ms'; 0/2800/5 wxStat"
     "icText#5105 'Minumum R-T'; 0/2288/5 wxSpinCtrl#10054=0[0,1000]; 0/2288/5 wxStaticText#5105 'ms'; 0/2"
     "800/5 wxStaticText#5105 'Maximum R-T'; 0/2288/5 wxSpinCtrl#10053=200[1,1000]; 0/2288/5 wxStaticText#"
     "5105 'ms'; 0/2800/5 wxStaticText#5105 'Cycle Duration'; 0/2288/5 wxSpinCtrl#10053=1000[1,10000]; 0/2"
     "288/5 wxStaticText#5105 'ms'; ]; 0/0/0 [0/2288/5 wxStaticText#5105 'QTc type'; 0/2288/5 wxComboBox#1"
     "0055(4 items, 0); ]; 0/8192/0 [0/2288/5 wxStaticText#5105 'Measure ST Elevation at '; 0/2288/5 wxSpi"
     "nCtrl#10056=50[0,1000]; 0/2288/5 wxStaticText#5105 'ms after QRS'; ]; 0/8192/0 [0/2288/5 wxStaticTex"
     "t#5105 'Isoelectric Line is '; 0/2288/5 wxComboBox#10058(3 items, 0); ]; 0/240/5 wxCheckBox#10104; 0"
     "/240/5 wxCheckBox#10104; 0/8192/0 [0/2288/5 wxStaticText#5105 'Ignore first'; 0/2288/5 wxSpinCtrl#10"
     "106=0[0,1000]; 0/2288/5 wxStaticText#5105 'sec in Block'; ]; 0/0/0 [0/2288/5 wxStaticText#5105 'Cycl"
     "e Detection Threshold Sensitivity'; 0/2288/5 wxSpinCtrl#10057=10[2,100]; ]; ] tab: 10103 10049 10048"
     " 10050 10051 10052 10054 10053 10053 10055 10056 10058 10104 10104 10106 10057 page Artifact Removal"
     " -938999808/100x100: [0/8432/5 [0/2288/5 wxSpinCtrlDouble#10059=10[0,1000]; 0/2288/5 wxStaticText#51"
     "05 '<'; 0/2288/5 wxStaticText#5105 'Rate (bpm)'; 0/2288/5 wxStaticText#5105 '<= '; 0/2288/5 wxSpinCt"
     "rlDouble#10060=1000[0,10000]; 0/2288/5 wxSpinCtrlDouble#10061=0[-10000,10000]; 0/2288/5 wxStaticText"
     "#5105 '<'; 0/2288/5 wxStaticText#5105 'R Amplitude'; 0/2288/5 wxStaticText#5105 '<= '; 0/2288/5 wxSp"
     "inCtrlDouble#10062=10000[0,1e+06]; 0/2288/5 wxSpinCtrlDouble#10067=0[0,1e+06]; 0/2288/5 wxStaticText"
     "#5105 '<'; 0/2288/5 wxStaticText#5105 'Activity'; 0/2288/5 wxStaticText#5105 '<= '; 0/2288/5 wxSpinC"
     "trlDouble#10068=1e+06[0,1e+06]; 0/2288/5 wxSpinCtrlDouble#10063=0[0,1e+06]; 0/2288/5 wxStaticText#51"
     "05 '<'; 0/2288/5 wxStaticText#5105 'Noise'; 0/2288/5 wxStaticText#5105 '<= '; 0/2288/5 wxSpinCtrlDou"
     "ble#10064=1e+06[0,1e+06]; 0/2288/5 wxSpinCtrlDouble#10065=0[0,1e+06]; 0/2288/5 wxStaticText#5105 '<'"
     "; 0/2288/5 wxStaticText#5105 'Minimum'; 0/2288/5 wxStaticText#5105 '<= '; 0/2288/5 wxSpinCtrlDouble#"
     "10066=1e+06[0,1e+06]; 0/2288/5 wxSpinCtrlDouble#10069=-1e+06[-1e+06,1e+06]; 0/2288/5 wxStaticText#51"
     "05 '<'; 0/2288/5 wxStaticText#5105 'p Amplitude'; 0/2288/5 wxStaticText#5105 '<= '; 0/2288/5 wxSpinC"
     "trlDouble#10070=1e+06[-1e+06,1e+06]; 0/2288/5 wxSpinCtrlDouble#10071=-1e+06[-1e+06,1e+06]; 0/2288/5 "
     "wxStaticText#5105 '<'; 0/2288/5 wxStaticText#5105 'T Amplitude'; 0/2288/5 wxStaticText#5105 '<= '; 0"
     "/2288/5 wxSpinCtrlDouble#10072=1e+06[-1e+06,1e+06]; ]; 0/0/0 [0/2288/5 wxButton#10073; 0/2288/5 wxCo"
     "mboBox#10074(7 items, 1); 0/2288/5 wxStaticText#5105 'vs.'; 0/2288/5 wxComboBox#10075(7 items, 0); ]"
     "; 1/8432/5 wxTextCtrl#10107='\n\nNote:\nRate: Heart Rate\nR-Amplitude: Peak of R minus the baseline"
     "\nActivity: Sum of the difference between adjacent points\nNoise: Sum ofthe square of the distance o"
     "f each point from the baseline.\nMinimum: Baseline - Minimum value \n'; ] tab: 10059 10060 10061 100"
     "62 10067 10068 10063 10064 10065 10066 10069 10070 10071 10072 10073 10074 10075 10107 page Detectio"
     "n Algorithms -938999808/100x100: [0/240/5 wxStaticText#5105 'To Get Detection Parameters from Graph,"
     "\nclick on the the Get button next to the parameter.'; 0/8432/5 [0/2064/2 wxButton#10078; 0/2288/5 w"
     "xStaticText#5105 'Begin of P wave:'; 0/2288/5 wxComboBox#10087(1 items, 0); 0/2288/5 wxSpinCtrlDoubl"
     "e#10093=0[-1000,1000]; 0/2288/5 wxStaticText#5105 '% of P Amp.'; 0/2064/2 wxButton#10079; 0/2288/5 w"
     "xStaticText#5105 'End of P wave:'; 0/2288/5 wxComboBox#10088(1 items, 0); 0/2288/5 wxSpinCtrlDouble#"
     "10094=0[-1000,1000]; 0/2288/5 wxStaticText#5105 '% of P Amp.'; 0/2064/2 wxButton#10082; 0/2288/5 wxS"
     "taticText#5105 'Begin of Q wave:'; 0/2288/5 wxComboBox#10091(3 items, 0); 0/2288/5 wxSpinCtrlDouble#"
     "10097=0[-1000,1000]; 0/2288/5 wxStaticText#5105 '% of R Amp.'; 0/2064/2 wxButton#10083; 0/2288/5 wxS"
     "taticText#5105 'End of S wave:'; 0/2288/5 wxComboBox#10092(3 items, 0); 0/2288/5 wxSpinCtrlDouble#10"
     "098=0[-1000,1000]; 0/2288/5 wxStaticText#5105 '% of R Amp.'; 0/2064/2 wxButton#10080; 0/2288/5 wxSta"
     "ticText#5105 'Begin of T wave:'; 0/2288/5 wxComboBox#10089(1 items, 0); 0/2288/5 wxSpinCtrlDouble#10"
     "095=0[-1000,1000]; 0/2288/5 wxStaticText#5105 '% of T Amp.'; 0/2064/2 wxButton#10081; 0/2288/5 wxSta"
     "ticText#5105 'End of T wave:'; 0/2288/5 wxComboBox#10090(1 items, 0); 0/2288/5 wxSpinCtrlDouble#1009"
     "6=0[-1000,1000]; 0/2288/5 wxStaticText#5105 '% of T Amp.'; ]; 0/240/5 wxButton#10077; 0/240/5 wxStat"
     "icText#5105 'Note:\npos IsoElec. Cross.: The point where the ECG signal crosses the isoelectric line"
     " from below the isoelectric line to above the isoelectric line\nneg IsoElec. Cross.: The point where"
     " the ECG signal crosses the isoelectric line from above the isoelectric line to below the isoelectri"
     "c line\n'; ] tab: 10078 10087 10093 10079 10088 10094 10082 10091 10097 10083 10092 10098 10080 1008"
     "9 10095 10081 10090 10096 10077 page Outliers 32/-1x-1: no sizer tab: spins: 10049=-/540672/wxSpinCt"
     "rl 10050=-/540672/wxSpinCtrl 10051=-/540672/wxSpinCtrl 10052=-/540672/wxSpinCtrl 10054=-/540672/wxSp"
     "inCtrl 10053=-/540672/wxSpinCtrl 10053=-/540672/wxSpinCtrl 10056=-/540672/wxSpinCtrl 10106=-/540672/"
     "wxSpinCtrl 10057=-/540672/wxSpinCtrl 10059=0/16384/wxSpinCtrlDouble 10060=0/16384/wxSpinCtrlDouble 1"
     "0061=0/16384/wxSpinCtrlDouble 10062=0/16384/wxSpinCtrlDouble 10067=0/16384/wxSpinCtrlDouble 10068=0/"
     "16384/wxSpinCtrlDouble 10063=0/16384/wxSpinCtrlDouble 10064=0/16384/wxSpinCtrlDouble 10065=0/16384/w"
     "xSpinCtrlDouble 10066=0/16384/wxSpinCtrlDouble 10069=0/16384/wxSpinCtrlDouble 10070=0/16384/wxSpinCt"
     "rlDouble 10071=0/16384/wxSpinCtrlDouble 10072=0/16384/wxSpinCtrlDouble 10093=0/16384/wxSpinCtrlDoubl"
     "e 10094=0/16384/wxSpinCtrlDouble 10097=0/16384/wxSpinCtrlDouble 10098=0/16384/wxSpinCtrlDouble 10095"
     "=0/16384/wxSpinCtrlDouble 10096=0/16384/wxSpinCtrlDouble"},
    {"DoseResponse",
     [](wxFrame* frame) {
         return (new CDRcalculationsdialog(frame, CDRcalculationsdialog::DIALOG_ID, wxT("DR"), wxDefaultPosition,
                                           wxSize(800, 600), SETUP_MODULE_STYLE))
             ->m_setup_panel;
     },

     "[1/8432/5 [1/8432/5 wxNotebook#10039; 0/8192/0 [0/2288/5 wxButton#10066; 1/2288/5 wxStaticText#10067"
     " 'Status:'; ]; ]; 0/8432/0 [0/496/5 wxStaticText#5105 'Conc.'; 1/256/0 wxCheckListBox#10068(0 items,"
     " -1); ]; 0/8432/0 [0/496/5 wxStaticText#5105 'Sel.'; 1/496/5 wxCheckListBox#10069(0 items, -1); ]; ]"
     " tab: 10039 10066 10068 10069 page Channels 134742016/-1x-1: [0/240/5 wxStaticText#5105 'Channels Us"
     "ed'; 0/240/5 wxListBox#10041(0 items, 0 chosen); ] tab: 10041 page Compound -938999808/100x100: [0/8"
     "432/5 [0/2288/5 wxStaticText#5105 'Name:'; 1/2288/5 wxTextCtrl#10044=''; 0/2288/5 wxStaticText#5105 "
     "'units:'; 0/2288/5 wxTextCtrl#10045='uM'; ]; 0/8432/5 wxRadioBox#10046(2 items, 0); 0/240/5 wxStatic"
     "Text#5105 'Concentrations being studied'; 1/8304/5 wxGrid#10064; ] tab: 10044 10045 10046 10064 page"
     " Settings -938999808/100x100: [0/8432/5 [0/8192/0 [0/2288/5 wxStaticText#5105 'Find'; 0/2288/5 wxCom"
     "boBox#10051(2 items, 0); 1/2288/5 wxTextCtrl#10052=''; 0/2288/5 wxStaticText#5105 '+'; 0/2288/5 wxSp"
     "inCtrlDouble#10053=0[-10000,10000]; 0/2288/5 wxStaticText#5105 'sec'; ]; 0/0/0 [0/2800/5 wxStaticTex"
     "t#5105 'Set t=0 at:'; 0/2544/5 wxSpinCtrlDouble#10054=0[0,100000]; 0/2544/5 wxStaticText#5105 'sec, "
     "after the selection start'; 0/2800/5 wxStaticText#5105 'Selection Duration:'; 0/2544/5 wxSpinCtrlDou"
     "ble#10055=0[0,100000]; 0/2288/5 wxStaticText#5105 'sec'; ]; ]; 0/8432/5 [0/8192/0 [0/2288/5 wxStatic"
     "Text#5105 'Baseline: '; 0/2288/5 wxChoice#10057(5 items, 0); 0/2288/5 wxStaticText#5105 'data from';"
     " 0/2288/5 wxSpinCtrlDouble#10058=0[-100000,100000]; 0/2288/5 wxStaticText#5105 'sec to'; 0/2288/5 wx"
     "SpinCtrlDouble#10059=0[-100000,100000]; 0/2288/5 wxStaticText#5105 'sec'; ]; 0/8192/0 [0/2288/5 wxSt"
     "aticText#5105 'Response: '; 0/2288/5 wxChoice#10060(5 items, 0); 0/2288/5 wxStaticText#5105 'data fr"
     "om'; 0/2288/5 wxSpinCtrlDouble#10061=0[-100000,100000]; 0/2288/5 wxStaticText#5105 'sec to'; 0/2288/"
     "5 wxSpinCtrlDouble#10062=0[-100000,100000]; 0/2288/5 wxStaticText#5105 'sec'; ]; ]; ] tab: 10051 100"
     "52 10053 10055 10057 10058 10059 10060 10061 10062 page CurveFit -938999808/100x100: [1/8304/5 wxGri"
     "d#10072; 0/240/5 wxButton#10073; ] tab: 10072 10073 page Results 32/-1x-1: no sizer tab: spins: 1005"
     "3=0/16384/wxSpinCtrlDouble 10054=0/16384/wxSpinCtrlDouble 10055=0/16384/wxSpinCtrlDouble 10058=0/163"
     "84/wxSpinCtrlDouble 10059=0/16384/wxSpinCtrlDouble 10061=0/16384/wxSpinCtrlDouble 10062=0/16384/wxSp"
     "inCtrlDouble"},
    {"Metabolic", [](wxFrame* frame) { return (new CMetabolicCalculationsDialog(frame, nullptr, 1))->m_setup_panel; },
     "[1/8432/2 [1/8432/5 wxNotebook#10086; ]; 0/8432/2 [0/240/5 wxStaticText#5105 'Segments\nSelected'; 1"
     "/8192/0 wxCheckListBox#10009(0 items, -1); ]; ] tab: 10086 10009 page Channels 134742016/-1x-1: [0/2"
     "800/5 wxStaticText#5105 'CO2 Channel'; 0/2288/5 wxComboBox#10040(0 items, -1); 0/2800/5 wxStaticText"
     "#5105 'O2 Channel'; 0/2288/5 wxComboBox#10039(0 items, -1); 0/2800/5 wxStaticText#5105 'Volume Chann"
     "el'; 0/2288/5 wxComboBox#10041(0 items, -1); 0/2800/5 wxStaticText#5105 'Heart rate Channel'; 0/2288"
     "/5 wxComboBox#10042(0 items, -1); 0/2800/5 wxStaticText#5105 'Energy Channel'; 0/2288/5 wxComboBox#1"
     "0043(0 items, -1); 0/2800/5 wxStaticText#5105 'Respiratory Rate Ch.'; 0/2288/5 wxComboBox#10044(0 it"
     "ems, -1); ] tab: 10040 10039 10041 10042 10043 page Settings -938999808/100x100: [0/8192/0 [0/2288/5"
     " wxButton#10045; 0/2288/5 wxButton#10046; 0/2800/5 wxStaticText#5105 'Name'; 0/10480/5 wxTextCtrl#10"
     "047=''; 0/2800/5 wxStaticText#5105 'Protocol'; 0/10480/5 wxTextCtrl#10048=''; 0/2800/5 wxStaticText#"
     "5105 'Age'; 0/2288/5 wxSpinCtrl#10049=30[1,150]; 0/2800/5 wxStaticText#5105 'Sex'; 0/2288/5 wxComboB"
     "ox#10050(2 items, 0); 0/2800/5 wxStaticText#5105 'Average (sec)'; 0/2288/5 wxSpinCtrl#10051=30[1,100"
     "00]; 0/2800/5 wxComboBox#10058(2 items, 0); 0/2288/5 wxSpinCtrl#10052=160[1,10000]; 0/2800/5 wxCombo"
     "Box#10059(2 items, 0); 0/2288/5 wxSpinCtrl#10053=80[1,10000]; 0/2800/5 wxStaticText#5105 'Maximum He"
     "art Rate'; 0/2288/5 wxSpinCtrl#10099=200[0,300]; 0/2800/5 wxStaticText#5105 'Insp. O2 (%)'; 0/2288/5"
     " wxSpinCtrlDouble#10054=20.9[1,100]; 0/2800/5 wxStaticText#5105 'Insp. CO2 (%)'; 0/2288/5 wxSpinCtrl"
     "Double#10055=0.04[0,100]; 0/2800/5 wxStaticText#5105 'analyzer flowrate (ml/min)'; 0/2288/5 wxSpinCt"
     "rlDouble#10056=100[0,1000]; ]; 0/240/0 [0/2288/5 wxStaticText#5105 'Blood Pressure'; 0/2288/5 wxSpin"
     "Ctrl#10065=0[0,500]; 0/2288/5 wxStaticText#5105 '/'; 0/2288/5 wxSpinCtrl#10064=0[0,500]; ]; 0/8192/0"
     " [0/2288/5 wxButton#10061; 1/2288/5 wxStaticText#10066 'Status:'; ]; 0/8192/0 [0/2288/5 wxButton#100"
     "62; 1/2288/5 wxStaticText#10063 ''; ]; ] tab: 10045 10046 10047 10048 10049 10050 10051 10058 10052 "
     "10059 10053 10099 10054 10055 10056 10065 10064 10061 10062 page Zones 134742016/-1x-1: [0/240/5 wxC"
     "omboBox#10060(2 items, 0); 1/8192/0 [0/2288/5 wxStaticText#5105 'Zones'; 0/2288/5 wxStaticText#5105 "
     "'% of max Heart Rate'; 0/2288/5 wxStaticText#5105 'Subjects Range'; 0/2288/5 wxStaticText#5105 'Colo"
     "r'; 0/2288/5 wxStaticText#5105 'Zone 5'; 0/2288/5 [0/2288/0 wxSpinCtrl#10110=0[0,300]; 0/2288/5 wxSt"
     "aticText#5105 'to'; 0/2288/0 wxSpinCtrl#10115=0[0,300]; ]; 0/2288/5 wxStaticText#5105 '0'; 0/2288/5 "
     "wxButton#10105; 0/2288/5 wxStaticText#5105 'Zone 4'; 0/2288/5 [0/2288/0 wxSpinCtrl#10109=0[0,300]; 0"
     "/2288/5 wxStaticText#5105 'to'; 0/2288/0 wxSpinCtrl#10114=0[0,300]; ]; 0/2288/5 wxStaticText#5105 '0"
     "'; 0/2288/5 wxButton#10104; 0/2288/5 wxStaticText#5105 'Zone 3'; 0/2288/5 [0/2288/0 wxSpinCtrl#10108"
     "=0[0,300]; 0/2288/5 wxStaticText#5105 'to'; 0/2288/0 wxSpinCtrl#10113=0[0,300]; ]; 0/2288/5 wxStatic"
     "Text#5105 '0'; 0/2288/5 wxButton#10103; 0/2288/5 wxStaticText#5105 'Zone 2'; 0/2288/5 [0/2288/0 wxSp"
     "inCtrl#10107=0[0,300]; 0/2288/5 wxStaticText#5105 'to'; 0/2288/0 wxSpinCtrl#10112=0[0,300]; ]; 0/228"
     "8/5 wxStaticText#5105 '0'; 0/2288/5 wxButton#10102; 0/2288/5 wxStaticText#5105 'Zone 1'; 0/2288/5 [0"
     "/2288/0 wxSpinCtrl#10106=0[0,300]; 0/2288/5 wxStaticText#5105 'to'; 0/2288/0 wxSpinCtrl#10111=0[0,30"
     "0]; ]; 0/2288/5 wxStaticText#5105 '0'; 0/2288/5 wxButton#10101; ]; ] tab: 10060 10110 10115 10105 10"
     "109 10114 10104 10108 10113 10103 10107 10112 10102 10106 10111 10101 page Custom Graph 134742016/-1"
     "x-1: [1/8432/5 [0/8192/0 [0/2288/5 wxStaticText#5105 'Name'; 1/2288/5 wxTextCtrl#10091='Custom Graph"
     "1'; ]; 0/8192/0 [0/2288/5 wxStaticText#5105 'X Axis:'; 1/2288/5 wxChoice#10093(1 items, 0); 0/2288/5"
     " wxButton#10097; ]; 1/8192/0 [0/240/5 wxStaticText#5105 'Y Axis:'; 1/8432/5 wxGrid#10094; ]; ]; 1/84"
     "32/5 [0/8192/0 [0/2288/5 wxStaticText#5105 'Name'; 1/2288/5 wxTextCtrl#10092='Custom Graph 2'; ]; 0/"
     "8192/0 [0/2288/5 wxStaticText#5105 'X Axis:'; 1/2288/5 wxChoice#10095(1 items, 0); 0/2288/5 wxButton"
     "#10098; ]; 1/8192/0 [0/240/5 wxStaticText#5105 'Y Axis:'; 1/8432/5 wxGrid#10096; ]; ]; ] tab: auto a"
     "uto page Report 134742016/-1x-1: [0/240/0 [0/240/5 wxButton#10139; 0/240/5 wxButton#10140; 0/240/5 w"
     "xButton#10141; ]; 0/8192/0 [0/2544/5 wxButton#10137; 0/2544/5 wxStaticText#10143 'Logo should be les"
     "s than 300px wide and 100 px high'; 0/2544/5 wxStaticText#5105 'Address:'; 0/2544/5 wxTextCtrl#10144"
     "=''; 0/2544/5 wxStaticText#5105 'Title'; 0/10480/5 wxTextCtrl#10145='Fitness Assessment Report'; 0/2"
     "544/5 wxStaticText#5105 'Graph width (px)'; 0/2544/5 wxSpinCtrl#10146=400[0,10000]; ]; 1/8432/5 [0/8"
     "432/5 wxCheckListBox#10147(0 items, -1); 1/8192/0 [0/240/2 wxStaticText#5105 'Text before section'; "
     "1/8432/2 wxTextCtrl#10148=''; 0/240/2 wxStaticText#5105 'Text on the side of section'; 1/8432/2 wxTe"
     "xtCtrl#10149=''; 0/240/2 wxStaticText#5105 'Text after section'; 1/8432/2 wxTextCtrl#10150=''; ]; ];"
     " ] tab: 10139 10140 10141 10137 10144 10145 10146 auto spins: 10049=-/16384/wxSpinCtrl 10051=-/16384"
     "/wxSpinCtrl 10052=-/16384/wxSpinCtrl 10053=-/16384/wxSpinCtrl 10099=-/16384/wxSpinCtrl 10054=2/16384"
     "/wxSpinCtrlDouble 10055=2/16384/wxSpinCtrlDouble 10056=2/16384/wxSpinCtrlDouble 10065=-/16384/wxSpin"
     "Ctrl 10064=-/16384/wxSpinCtrl 10110=-/16384/wxSpinCtrl 10115=-/16384/wxSpinCtrl 10109=-/16384/wxSpin"
     "Ctrl 10114=-/16384/wxSpinCtrl 10108=-/16384/wxSpinCtrl 10113=-/16384/wxSpinCtrl 10107=-/16384/wxSpin"
     "Ctrl 10112=-/16384/wxSpinCtrl 10106=-/16384/wxSpinCtrl 10111=-/16384/wxSpinCtrl 10146=-/16384/wxSpin"
     "Ctrl"},
    {"AP", [](wxFrame* frame) { return (new CAPcalculationsdialog(frame, nullptr))->m_setup_panel; },
     "[1/8432/3 [1/8432/3 wxNotebook#10040; 0/8432/3 [0/240/3 wxButton#10055; 1/2288/3 wxStaticText#10056 "
     "'Status:'; ]; ]; 0/8432/3 wxStaticLine#5105; 0/8432/3 [0/240/3 wxStaticText#5105 'Cycles \nSelected'"
     "; 1/8432/3 wxCheckListBox#10009(0 items, -1); ]; ] tab: 10040 10055 10009 page Channels 2621440/-1x-"
     "1: [0/2288/3 wxStaticText#5105 'Action Potential Channel'; 0/2288/3 wxComboBox#10042(0 items, -1); 0"
     "/2288/3 wxComboBox#10043(1 items, 0); ] tab: 10042 10043 page Settings -1071120384/-1x-1: [0/240/3 ["
     "0/2288/3 wxStaticText#5105 'Data To Analyze'; 0/2288/3 wxComboBox#10045(3 items, 0); ]; 0/240/3 [0/2"
     "800/3 wxStaticText#5105 'Recovery 1 %'; 0/2288/3 wxSpinCtrl#10046=30[0,100]; 0/2800/3 wxStaticText#5"
     "105 'Recovery 2 %'; 0/2288/3 wxSpinCtrl#10047=60[0,100]; 0/2800/3 wxStaticText#5105 'Recovery 3 %'; "
     "0/2288/3 wxSpinCtrl#10048=90[0,100]; ]; 0/240/3 [0/2288/3 wxStaticText#5105 'Cycle Detection Thresho"
     "ld Sensitivity'; 0/2288/3 wxSpinCtrl#10051=2[2,100]; ]; ] tab: 10045 10046 10047 10048 10051 page Di"
     "splay 2621440/-1x-1: [1/8432/3 [1/8432/3 wxCheckListBox#10053(6 items, -1); ]; ] tab: auto page Resu"
     "lts 32/-1x-1: no sizer tab: spins: 10046=-/16384/wxSpinCtrl 10047=-/16384/wxSpinCtrl 10048=-/16384/w"
     "xSpinCtrl 10051=-/16384/wxSpinCtrl"},
    {"BP", [](wxFrame* frame) { return (new CBPcalculationsdialog(frame, nullptr))->m_setup_panel; },
     "[1/8432/3 [1/8432/3 wxNotebook#10040; 0/8432/3 [0/240/3 wxButton#10089; 1/2288/3 wxStaticText#10090 "
     "'Status:'; ]; ]; 0/8432/3 wxStaticLine#5105; 0/8432/3 [0/240/3 wxStaticText#5105 'Cycles \nSelected'"
     "; 1/8432/3 wxCheckListBox#10009(0 items, -1); ]; ] tab: 10040 10089 10009 page Channels 2621440/-1x-"
     "1: [0/2288/3 wxStaticText#5105 'Presssure 1'; 0/2288/3 wxChoice#10042(0 items, -1); 0/2288/3 wxChoic"
     "e#10046(2 items, 0); 0/2288/3 wxStaticText#5105 'Presssure 2'; 0/2288/3 wxChoice#10043(0 items, -1);"
     " 0/2288/3 wxChoice#10047(2 items, 0); 0/2288/3 wxStaticText#5105 'Presssure 3'; 0/2288/3 wxChoice#10"
     "044(0 items, -1); 0/2288/3 wxChoice#10048(2 items, 0); 0/2288/3 wxStaticText#5105 'Presssure 4'; 0/2"
     "288/3 wxChoice#10045(0 items, -1); 0/2288/3 wxChoice#10049(2 items, 0); 0/2288/3 wxStaticText#5105 '"
     "ECG '; 0/2288/3 wxChoice#10050(0 items, -1); 0/0/0 _; ] tab: 10042 10046 10043 10047 10044 10048 100"
     "45 10049 10050 page Selection 2621440/-1x-1: [0/240/3 wxChoice#10053(2 items, 0); 0/240/3 [0/2288/3 "
     "wxStaticText#5105 'Start'; 0/2288/3 wxSpinCtrl#10054=0[0,100000]; 0/2288/3 wxStaticText#5105 'sec'; "
     "0/2288/3 wxStaticText#5105 'Duration'; 0/2288/3 wxSpinCtrl#10055=0[0,100000]; 0/2288/3 wxStaticText#"
     "5105 'sec'; 0/2288/3 wxChoice#10056(2 items, 0); 0/2288/3 wxSpinCtrl#10057=0[0,100000]; 0/2288/3 wxS"
     "taticText#5105 'sec'; ]; ] tab: 10053 page Settings -1071120384/-1x-1: [0/240/3 wxCheckBox#10059; 0/"
     "240/3 wxCheckBox#10060; 0/240/3 [0/2288/3 wxSpinCtrl#10061=10[0,1000]; 0/2288/3 wxStaticText#5105 '<"
     "'; 0/2288/3 wxStaticText#5105 'Rate (bpm)'; 0/2288/3 wxStaticText#5105 '<= '; 0/2288/3 wxSpinCtrl#10"
     "062=1000[0,10000]; ]; 0/240/3 [0/2288/3 wxStaticText#5105 'Cycle Detection Threshold Sensitivity'; 0"
     "/2288/3 wxSpinCtrlDouble#10092=5[1.1,100]; ]; 0/240/3 [0/2288/3 wxStaticText#5105 'Smooth Signal for"
     " Calculating Derivatives'; 0/2288/3 wxSpinCtrl#10093=0[0,100]; ]; 0/240/3 [0/2288/3 wxStaticText#510"
     "5 'Parameter'; 0/2288/3 wxStaticText#5105 'Pressure1'; 0/2288/3 wxStaticText#5105 'Pressure2'; 0/228"
     "8/3 wxStaticText#5105 'Pressure3'; 0/2288/3 wxStaticText#5105 'Pressure4'; 0/2288/3 wxStaticText#510"
     "5 'Tau: Fit upto\n(mmHg above EDP)'; 0/2288/3 wxSpinCtrl#10067=5[0,15]; 0/2288/3 wxSpinCtrl#10068=5["
     "0,15]; 0/2288/3 wxSpinCtrl#10069=5[0,15]; 0/2288/3 wxSpinCtrl#10070=5[0,15]; 0/2288/3 wxStaticText#5"
     "105 'Percent Recovery\n(%)'; 0/2288/3 wxSpinCtrl#10071=5[0,100]; 0/2288/3 wxSpinCtrl#10072=5[0,100];"
     " 0/2288/3 wxSpinCtrl#10073=5[0,100]; 0/2288/3 wxSpinCtrl#10074=5[0,100]; 0/2288/3 wxStaticText#5105 "
     "'Relaxation Time\n(%)'; 0/2288/3 wxSpinCtrl#10075=50[0,100]; 0/2288/3 wxSpinCtrl#10076=50[0,100]; 0/"
     "2288/3 wxSpinCtrl#10077=50[0,100]; 0/2288/3 wxSpinCtrl#10078=50[0,100]; 0/2288/3 wxStaticText#5105 '"
     "DPDT A\n(mmHg)'; 0/2288/3 wxSpinCtrl#10079=5[0,100]; 0/2288/3 wxSpinCtrl#10080=5[0,100]; 0/2288/3 wx"
     "SpinCtrl#10081=5[0,100]; 0/2288/3 wxSpinCtrl#10082=5[0,100]; 0/2288/3 wxStaticText#5105 'DPDT B\n(mm"
     "Hg)'; 0/2288/3 wxSpinCtrl#10083=10[0,100]; 0/2288/3 wxSpinCtrl#10084=10[0,100]; 0/2288/3 wxSpinCtrl#"
     "10085=10[0,100]; 0/2288/3 wxSpinCtrl#10086=10[0,100]; ]; ] tab: 10059 10060 10061 10062 10092 10093 "
     "10067 10068 10069 10070 10071 10072 10073 10074 10075 10076 10077 10078 10079 10080 10081 10082 1008"
     "3 10084 10085 10086 page Display 2621440/-1x-1: [1/8432/3 [1/8432/3 wxCheckListBox#10088(8 items, -1"
     "); ]; ] tab: auto page Results 48/-1x-1: no sizer tab: spins: 10054=-/16384/wxSpinCtrl 10055=-/16384"
     "/wxSpinCtrl 10057=-/16384/wxSpinCtrl 10061=-/16384/wxSpinCtrl 10062=-/16384/wxSpinCtrl 10092=1/16384"
     "/wxSpinCtrlDouble 10093=-/16384/wxSpinCtrl 10067=-/16384/wxSpinCtrl 10068=-/16384/wxSpinCtrl 10069=-"
     "/16384/wxSpinCtrl 10070=-/16384/wxSpinCtrl 10071=-/16384/wxSpinCtrl 10072=-/16384/wxSpinCtrl 10073=-"
     "/16384/wxSpinCtrl 10074=-/16384/wxSpinCtrl 10075=-/16384/wxSpinCtrl 10076=-/16384/wxSpinCtrl 10077=-"
     "/16384/wxSpinCtrl 10078=-/16384/wxSpinCtrl 10079=-/16384/wxSpinCtrl 10080=-/16384/wxSpinCtrl 10081=-"
     "/16384/wxSpinCtrl 10082=-/16384/wxSpinCtrl 10083=-/16384/wxSpinCtrl 10084=-/16384/wxSpinCtrl 10085=-"
     "/16384/wxSpinCtrl 10086=-/16384/wxSpinCtrl"},
    {"CA", [](wxFrame* frame) { return (new CCAcalculationsdialog(frame, nullptr))->m_setup_panel; },
     "[1/8432/3 [0/240/3 [0/2288/3 wxStaticText#5105 'Calcium Channel'; 0/2288/3 wxComboBox#10039(0 items,"
     " -1); 0/2288/3 wxStaticText#5105 ''; 0/2288/3 wxStaticText#5105 'Tau: Fit upto'; 0/2288/3 wxSpinCtrl"
     "Double#16904=5[0,15]; 0/2288/3 wxStaticText#5105 'above min'; 0/2288/3 wxStaticText#5105 'DPDT A'; 0"
     "/2288/3 wxSpinCtrlDouble#16907=5[0,100]; 0/2288/3 wxStaticText#5105 ''; 0/2288/3 wxStaticText#5105 '"
     "DPDT B'; 0/2288/3 wxSpinCtrlDouble#16908=10[0,100]; 0/2288/3 wxStaticText#5105 ''; ]; 1/8432/3 wxTex"
     "tCtrl#10042=''; 0/8432/3 wxStaticLine#5105; ]; 0/8432/3 [0/240/3 wxStaticText#5105 'Cycles \nSelecte"
     "d'; 1/8432/3 wxCheckListBox#10009(0 items, -1); ]; ] tab: 10039 16904 16907 16908 10042 10009 spins:"
     " 16904=2/16384/wxSpinCtrlDouble 16907=2/16384/wxSpinCtrlDouble 16908=2/16384/wxSpinCtrlDouble"},
    {"Lymph", [](wxFrame* frame) { return (new CLymphContractionsCalcDialog(frame, nullptr))->m_setup_panel; },
     "[1/8432/3 [1/8432/3 wxNotebook#10040; 0/8432/3 [0/240/3 wxButton#10050; 1/2288/3 wxStaticText#10051 "
     "'Status:'; ]; ]; 0/8432/3 wxStaticLine#5105; 0/8432/3 [0/240/3 wxStaticText#5105 'Cycles \nSelected'"
     "; 1/8432/3 wxCheckListBox#10009(0 items, -1); ]; ] tab: 10040 10050 10009 page Settings -1071120384/"
     "-1x-1: [0/2800/3 wxStaticText#5105 'Lymphatic Contraction Channel'; 0/2288/3 wxComboBox#10042(0 item"
     "s, -1); 0/2800/3 wxStaticText#5105 'Cycle Detection Threshold Sensitivity'; 0/2288/3 wxSpinCtrl#1004"
     "6=2[2,100]; 0/2800/3 wxStaticText#5105 'Baseline(s) before ED'; 0/2288/3 wxSpinCtrlDouble#10052=10[0"
     ",100]; 0/2800/3 wxStaticText#5105 'Smooth Derivative'; 0/2288/3 wxSpinCtrl#10053=10[0,1000]; ] tab: "
     "10042 10046 10052 10053 page Display 2621440/-1x-1: [1/8432/3 [1/8432/3 wxCheckListBox#10048(4 items"
     ", -1); ]; ] tab: auto page Results 32/-1x-1: no sizer tab: spins: 10046=-/16384/wxSpinCtrl 10052=2/1"
     "6384/wxSpinCtrlDouble 10053=-/16384/wxSpinCtrl"},
    {"RESP", [](wxFrame* frame) { return (new CRESPcalculationsdialog(frame, nullptr))->m_setup_panel; },
     "[1/8432/3 [1/8432/3 wxNotebook#10040; 0/8432/3 [0/240/3 wxButton#10049; 1/2288/3 wxStaticText#10050 "
     "'Status:'; ]; ]; 0/8432/3 wxStaticLine#5105; 0/8432/3 [0/240/3 wxStaticText#5105 'Cycles \nSelected'"
     "; 1/8432/3 wxCheckListBox#10009(0 items, -1); ]; ] tab: 10040 10049 10009 page Channels 2621440/-1x-"
     "1: [0/2800/3 wxStaticText#5105 ' Volume Channel'; 0/2288/3 wxComboBox#10042(0 items, -1); 0/2800/3 w"
     "xStaticText#5105 'Pressure Channel'; 0/2288/3 wxComboBox#10043(0 items, -1); ] tab: 10042 10043 page"
     " Settings -1071120384/-1x-1: [0/240/3 [0/2800/3 wxStaticText#5105 'End of Breath when value returns "
     "to'; 0/2288/3 wxSpinCtrl#10045=1[1,100]; 0/2288/3 wxStaticText#5105 '% of maximum'; 0/2800/3 wxStati"
     "cText#5105 'Measure Resistance at'; 0/2288/3 wxSpinCtrl#10046=70[1,100]; 0/2288/3 wxStaticText#5105 "
     "'% of maximum'; ]; 0/240/3 [0/2288/3 wxStaticText#5105 'Cycle Detection Threshold Sensitivity'; 0/22"
     "88/3 wxSpinCtrl#10047=5[2,100]; ]; ] tab: 10045 10046 10047 page Results 32/-1x-1: no sizer tab: spi"
     "ns: 10045=-/16384/wxSpinCtrl 10046=-/16384/wxSpinCtrl 10047=-/16384/wxSpinCtrl"},
    {"PVLoop", [](wxFrame* frame) { return (new CPVLoopCalculationsDialog(frame, nullptr))->m_setup_panel; },
     "[1/8432/2 [1/8432/5 wxNotebook#10063; ]; 0/8432/2 [0/112/5 wxStaticText#5105 'Cycles \nSelected'; 1/"
     "8192/0 wxCheckListBox#10009(0 items, -1); ]; ] tab: 10063 10009 page Channels 134742016/-1x-1: [0/28"
     "00/5 wxStaticText#5105 'Pressure Channel'; 0/2288/5 wxComboBox#10039(0 items, -1); 0/2288/5 wxComboB"
     "ox#10042(1 items, 0); 0/2800/5 wxStaticText#5105 'Volume Channel'; 0/2288/5 wxComboBox#10040(0 items"
     ", -1); 0/2288/5 wxComboBox#10043(2 items, 0); 0/2800/5 wxStaticText#5105 'ECG Channel'; 0/2288/5 wxC"
     "omboBox#10041(0 items, -1); 0/2288/5 wxStaticText#5105 ''; ] tab: 10042 10043 10039 10040 10041 page"
     " Settings -938999808/100x100: [0/240/5 wxCheckBox#10045; 0/8432/2 [0/2288/5 wxStaticText#5105 'ESPVR"
     " Fit type'; 0/2288/5 wxComboBox#10046(2 items, 0); ]; 0/8432/2 [0/2288/5 wxStaticText#5105 'EDPVR Fi"
     "t type'; 0/2288/5 wxComboBox#10047(2 items, 0); ]; 0/8432/2 [0/2288/5 wxStaticText#5105 'ES Algorith"
     "m:'; 0/2288/5 wxComboBox#10048(4 items, 0); 0/2288/5 wxStaticText#5105 'Offset Calculated ES point b"
     "y'; 0/2288/5 wxSpinCtrl#16910=0[-100,100]; ]; 0/8432/2 [0/2288/5 wxStaticText#5105 'Offset Calculate"
     "d ED point by'; 0/2288/5 wxSpinCtrl#16911=0[-100,100]; ]; 0/8432/2 [0/2288/5 wxStaticText#5105 'Calc"
     "ulate PRSW using:'; 0/2288/5 wxComboBox#10050(2 items, 0); ]; 0/8432/2 [0/2288/5 wxStaticText#5105 '"
     "Tau: Fit upto'; 0/2288/5 wxSpinCtrl#16904=5[0,15]; 0/2288/5 wxStaticText#5105 'mmHg above EDP'; ]; 0"
     "/8432/2 [0/2288/5 wxStaticText#5105 'Cycle Detection Threshold Sensitivity'; 0/2288/5 wxSpinCtrl#100"
     "51=4[2,10]; ]; 0/8432/2 [0/2288/5 wxStaticText#5105 'Ventricular Wall Volume'; 0/2288/5 wxSpinCtrlDo"
     "uble#10049=0[0,10000]; ]; 0/8432/2 [0/2288/5 wxButton#10068; 0/2288/5 wxButton#10069; ]; 0/8432/2 [0"
     "/2288/5 wxStaticText#5105 'Get P0 && V0 from:'; 0/2288/5 wxComboBox#10067(1 items, 0); ]; ] tab: 100"
     "45 10046 10047 10048 16910 16911 10050 16904 10051 10049 10068 10069 10067 page Results 48/-1x-1: no"
     " sizer tab: page Display 2621440/-1x-1: [0/8432/5 [0/8432/5 wxCheckListBox#10066(9 items, -1); ]; 1/"
     "8304/5 wxGrid#10031; ] tab: auto 10031 spins: 16910=-/16384/wxSpinCtrl 16911=-/16384/wxSpinCtrl 1690"
     "4=-/16384/wxSpinCtrl 10051=-/16384/wxSpinCtrl 10049=2/16384/wxSpinCtrlDouble"},
    {"ArtifactMarking", [](wxFrame* frame) { return new CArtifactMarkingDialog(frame); },
     "[0/8432/5 [0/496/5 wxStaticText#5105 'Mark the region in the channel as an Artifact if the signal is"
     " outside the bounds'; 0/240/0 [0/2288/5 wxSpinCtrlDouble#10453=0[-100000,10000]; 0/2288/5 wxStaticTe"
     "xt#10449 '< Valid  Amplitude <'; 0/2288/5 wxSpinCtrlDouble#10452=0[-100000,100000]; ]; ]; 0/496/5 [0"
     "/0/0 _; 1/0/0 _; 0/2352/3 wxButton#5101; 0/2352/3 wxButton#5100; 0/0/0 _; ]; ] tab: 10453 10452 5101"
     " 5100 spins: 10453=6/16384/wxSpinCtrlDouble 10452=6/16384/wxSpinCtrlDouble"},
    {"AutoMark", [](wxFrame* frame) { return new CMaxRespAutoMarkDlg(frame, wxID_ANY, wxT("Auto Mark")); },
     "[0/8192/0 [0/8432/5 [0/0/0 [0/2800/5 wxStaticText#5105 'Channel'; 0/2288/5 wxComboBox#16851(0 items,"
     " -1); 0/2800/5 wxStaticText#5105 'Start From'; 0/2288/5 wxComboBox#16852(0 items, -1); 0/2800/5 wxSt"
     "aticText#5105 'Stop At'; 0/2288/5 wxComboBox#16853(0 items, -1); 0/2800/5 wxStaticText#5105 'Startin"
     "g Mark Index'; 0/2288/5 wxSpinCtrl#16854=0[0,100000]; ]; ]; 0/8432/5 [0/240/5 wxCheckBox#16855; 0/24"
     "0/5 wxCheckBox#16856; ]; 1/8432/5 [1/8432/5 wxListBox#16694(0 items, 0 chosen); ]; ]; 0/8240/5 [0/0/"
     "0 [0/2288/5 wxStaticText#5105 'Start From'; 0/2288/5 wxComboBox#16857(4 items, 0); 0/2288/5 wxTextCt"
     "rl#16858=''; 0/2544/5 wxStaticText#5105 '+'; 0/2544/5 wxSpinCtrlDouble#16859=0[-100,100]; 0/2288/5 w"
     "xStaticText#5105 'sec'; 0/2288/5 wxStaticText#5105 'Stop At'; 0/2288/5 wxComboBox#16860(5 items, 0);"
     " 0/2288/5 wxTextCtrl#16861=''; 0/2544/5 wxStaticText#5105 '+'; 0/2544/5 wxSpinCtrlDouble#16862=0[-10"
     "0,100]; 0/2288/5 wxStaticText#5105 'sec'; ]; ]; 0/8432/5 [0/0/0 [0/2288/5 wxStaticText#5105 'Peak Ty"
     "pe'; 0/2288/5 wxComboBox#16863(2 items, 0); ]; 0/0/0 [0/2288/5 wxStaticText#5105 'Use first'; 0/2288"
     "/5 wxSpinCtrl#16865=0[0,100]; 0/2288/5 wxStaticText#5105 'seconds as zero'; ]; 0/0/0 [0/2288/5 wxSta"
     "ticText#5105 'Measure Pulse width at'; 0/2288/5 wxSpinCtrl#16866=50[0,100]; 0/2288/5 wxStaticText#51"
     "05 '% of max amplitude'; 0/2288/5 wxStaticText#5105 'Upper Threshold'; 0/2288/5 wxSpinCtrl#16867=75["
     "0,100]; 0/2288/5 wxStaticText#5105 '% of max amplitude'; 0/2288/5 wxStaticText#5105 'Lower Threshold"
     "'; 0/2288/5 wxSpinCtrl#16868=25[0,100]; 0/2288/5 wxStaticText#5105 '% of max amplitude'; ]; ]; 0/752"
     "/5 [0/0/0 _; 1/0/0 _; 0/2352/3 wxButton#5101; 0/2352/3 wxButton#5100; 0/0/0 _; ]; ] tab: auto auto a"
     "uto auto auto 5101 5100 spins: 16854=-/16384/wxSpinCtrl 16859=0/16384/wxSpinCtrlDouble 16862=0/16384"
     "/wxSpinCtrlDouble 16865=-/16384/wxSpinCtrl 16866=-/16384/wxSpinCtrl 16867=-/16384/wxSpinCtrl 16868=-"
     "/16384/wxSpinCtrl"},
};

} // namespace

TEST(AnalysisSetupLayouts, EachSetupSideKeepsItsPagesAndControls)
{
    for (const SetupLayoutCase& c : SETUP_LAYOUTS) {
        SCOPED_TRACE(c.name);
        const zvotest::OwnedFrame frame = zvotest::MakeTestFrame(wxT("frame"), wxSize(800, 600));
        const wxWindow* root = c.create(frame.get());
        EXPECT_EQ(SetupLayoutText(*root), c.layout);
    }
}
