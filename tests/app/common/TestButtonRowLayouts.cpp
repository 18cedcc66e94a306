// The dialogs that end in a row of the standard buttons (OK alone; OK and Cancel; OK, Cancel
// and Help; Cancel before OK) keep that row and the rest of their layout: every label, id,
// flag and border of their sizers and the tab order of their windows.
#include "DialogLayoutText.h"

#include "CDocPropDlg.h"
#include "CDummyTevraDevicesDialog.h"
#include "CEyeTrackingAOISetupDlg.h"
#include "CHardwareSelDlg.h"
#include "CManageMediaFiles.h"
#include "CMultipleDeviceDialog.h"
#include "CPrefDialog.h"
#include "CWelcomeDialog.h"
#include "PlurimondApp.h"
#include "SerialParserSetupDialog.h"

#include <gtest/gtest.h>
#include <wx/arrstr.h>
#include <wx/button.h>

#include <functional>
#include <string>

namespace {

struct ButtonRowLayoutCase
{
    const char* name;
    std::function<wxWindow*()> create;
    const char* layout;
    // The labels of its buttons in the order they were made.
    const char* buttons;
};

const ButtonRowLayoutCase BUTTON_ROW_LAYOUTS[] = {
    {"ManageMediaFiles", [] { return new CManageMediaFiles(nullptr, nullptr); },
     "[0/496/5 wxButton#10002; 1/8432/5 wxListBox#10001(0 items, 0 chosen); 0/496/5 wxButton#10003; 0/496/5 wxB"
     "utton#10004; 0/496/5 [0/0/0 _; 1/0/0 _; 0/2352/3 wxButton#5100; 0/0/0 _; ]; ] tab: 10002 10001 10003 1000"
     "4 5100",
     "[Import Files][Delete Selected Files][Save Media Filenames][&OK]"},
    {"HardwareSelection",
     [] {
         static wxArrayString devices;
         return new CHardwareSelDlg(nullptr, &devices, CHardwareSelDlg::ID_HARDWARE_SEL_DLG, wxT("Hardware"),
                                    wxDefaultPosition, wxSize(400, 300), wxDEFAULT_DIALOG_STYLE);
     },

     "[0/240/5 wxStaticText#5105 'Choose Hardware Order'; 0/496/5 wxListBox#10001(0 items, -1); 0/496/5 [0/2288"
     "/2 wxButton#10002; 0/2288/2 wxButton#10003; ]; 0/752/5 [0/0/0 _; 1/0/0 _; 0/2352/3 wxButton#5100; 0/0/0 _"
     "; ]; ] tab: 10001 10002 10003 5100",
     "[Up][Down][&OK]"},
    {"MultipleDevices",
     [] {
         return new CMultipleDeviceDialog(nullptr, CMultipleDeviceDialog::ID_MULTIPLE_DEVICE_DIALOG, wxT("Devices"),
                                          wxDefaultPosition, wxSize(400, 300), wxDEFAULT_DIALOG_STYLE);
     },

     "[0/496/5 wxStaticText#5105 'Choose the Hardware devices \nin the order they will be used.'; 0/240/2 wxCom"
     "boBox#16890(23 items, 0); 0/240/2 wxComboBox#16891(24 items, 23); 0/240/2 wxComboBox#16892(24 items, 23);"
     " 0/240/2 wxComboBox#16893(24 items, 23); 0/8432/5 [0/0/0 _; 1/0/0 _; 0/2352/3 wxButton#5100; 0/0/0 _; ]; "
     "] tab: 16890 16891 16892 16893 5100",
     "[&OK]"},
    {"EyeTrackingAreaOfInterest", [] { return new CEyeTrackingAOISetupDlg(nullptr); },
     "[0/496/5 wxStaticText#5105 'The Areas of Interest are defined under the Setup for Eye Tracking.\nExternal"
     " Devices->Eye Tracking->Setup '; 0/240/5 [0/2544/5 wxStaticText#5105 'Eye Tracking Area of Interest #'; 0"
     "/2288/5 wxChoice#10001(4 items, 0); 0/2544/5 wxChoice#10002(2 items, 0); 0/2544/5 wxTextCtrl#10003=''; ];"
     " 0/8432/5 [0/0/0 _; 0/2352/3 wxButton#5009; 1/0/0 _; 0/2352/3 wxButton#5101; 0/2352/3 wxButton#5100; 0/0/"
     "0 _; ]; ] tab: 10001 10002 10003 5009 5101 5100",
     "[&Help][&Cancel][&OK]"},
    {"DocumentProperties",
     [] {
         return new CDocPropDlg(wxGetApp().GetDocument(), nullptr, wxID_ANY, wxT("Properties"), wxDefaultPosition,
                                wxSize(600, 500));
     },

     "[1/8432/5 [0/8432/5 wxTreeCtrl#16628; 1/8432/5 CDocSettingPanel#16629; 1/8192/0 wxGrid#16630; 1/8432/5 wx"
     "TextCtrl#16631=''; ]; 0/8192/0 [0/2288/5 wxButton#16638; 1/2288/5 _; 0/2288/5 [0/0/0 _; 1/0/0 _; 0/2352/3"
     " wxButton#5101; 0/2352/3 wxButton#5100; 0/0/0 _; ]; ]; ] tab: 16628 16629 16630 16638 5101 5100",
     "[Export][&Cancel][&OK]"},
    {"SerialParser",
     [] {
         return new SerialParserSetupDialog(nullptr, wxID_ANY, wxT("Parser"), wxDefaultPosition, wxDefaultSize,
                                            wxDEFAULT_DIALOG_STYLE);
     },

     "[0/240/5 wxCheckBox#10001; 0/496/5 [0/2288/5 wxStaticText#5105 'Preset Configurations'; 0/2288/5 wxChoice"
     "#10002(2 items, 0); ]; 0/240/5 wxStaticText#5105 'If you create a new configuration, \nplease let us know"
     " so we can add it to Plurimond'; 0/8432/5 [1/8192/0 [0/2288/5 wxStaticText#5105 'Comm Port'; 1/8432/5 wxC"
     "hoice#10003(2 items, 0); 0/2288/5 wxStaticText#5105 'Baud Rate'; 1/8432/5 wxComboBox#10004(8 items, -1); "
     "0/2288/5 wxStaticText#5105 'Advanced Setup'; 1/8432/5 wxTextCtrl#10005='n,8,1'; ]; ]; 0/8432/5 [0/8192/5 "
     "[0/2288/5 wxStaticText#5105 'Acquisition Mode'; 0/2288/5 wxChoice#10006(2 items, 0); ]; 0/8192/5 [0/2288/"
     "5 wxStaticText#5105 'Start CMD'; 1/2288/5 wxTextCtrl#10007=''; 0/2288/5 wxCheckBox#10012; 0/2288/5 wxChec"
     "kBox#10013; ]; 0/8192/5 [0/2288/5 wxStaticText#5105 'Stop CMD'; 1/2288/5 wxTextCtrl#10008=''; ]; ]; 0/843"
     "2/5 [1/8192/0 [0/2288/5 wxStaticText#5105 'Ignore until'; 1/8432/5 wxTextCtrl#10009='+-1234567890'; 0/228"
     "8/5 wxStaticText#5105 'Extract Until'; 1/8432/5 wxTextCtrl#10010=''; 0/2288/5 wxStaticText#5105 'Min. # o"
     "f Bytes'; 0/240/5 wxSpinCtrl#10011=0[0,100]; ]; ]; 0/240/5 wxButton#10014; 0/496/5 [0/0/0 _; 1/0/0 _; 0/2"
     "352/3 wxButton#5101; 0/2352/3 wxButton#5100; 0/0/0 _; ]; ] tab: 10001 10002 10003 10004 10005 10006 10007"
     " 10012 10013 10009 10010 10011 10014 5101 5100",
     "[Test][&Cancel][&OK]"},
    {"DummyDevices",
     [] {
         return new CDummyTevraDevicesDialog(2, nullptr, CDummyTevraDevicesDialog::ID_DUMMY_TEVRA_DEVICES_DIALOG,
                                             wxT("Devices"), wxDefaultPosition, wxSize(400, 300),
                                             wxDEFAULT_DIALOG_STYLE);
     },
     "[0/496/5 wxStaticText#5105 'Tevra Devices to emulate'; 0/496/5 wxComboBox#10558(16 items, 1); 0/496/5 wxComb"
     "oBox#10559(16 items, 0); 0/496/5 [0/0/0 _; 1/0/0 _; 0/2352/3 wxButton#5100; 0/0/0 _; ]; ] tab: 10558 10559 5100",
     "[&OK]"},
    {"Preferences", [] { return new CPrefDialog(nullptr, wxID_ANY, wxT("Preferences")); },
     "[1/8432/5 wxNotebook#16037; 0/752/5 [0/0/0 _; 1/0/0 _; 0/2352/3 wxButton#5101; 0/2352/3 wxButton#5100; 0/0/0 "
     "_; ]; ] tab: 16037 5101 5100",
     "[&Cancel][&OK]"},
    {"Welcome", [] { return new CWelcomeDialog(nullptr); },
     "[1/8432/5 wxHtmlWindow#10052; 0/240/5 wxCheckBox#10053; 0/496/5 [0/0/0 _; 1/0/0 _; 0/2352/3 wxButton#5100; "
     "0/0/0 _; ]; ] tab: 10052 10053 5100",
     "[&OK]"},
};

std::string ButtonLabelsOf(const wxWindow& dialog)
{
    std::string text;
    for (const wxWindow* child : dialog.GetChildren())
        if (dynamic_cast<const wxButton*>(child))
            text += "[" + child->GetLabel().ToStdString() + "]";
    return text;
}

} // namespace

TEST(ButtonRowLayouts, EachDialogKeepsItsLayout)
{
    for (const ButtonRowLayoutCase& c : BUTTON_ROW_LAYOUTS) {
        SCOPED_TRACE(c.name);
        wxWindow* dialog = c.create();
        EXPECT_EQ(zvotest::DialogLayoutText(*dialog), c.layout);
        EXPECT_EQ(ButtonLabelsOf(*dialog), c.buttons);
        dialog->Destroy();
    }
}
