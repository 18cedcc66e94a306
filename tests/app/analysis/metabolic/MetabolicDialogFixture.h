// The metabolic analysis dialog on the recorded ramp test, bound and calculated, with the
// message boxes answered through the hook; shared by the dialog's graph and subject tests.
#pragma once

#include "MetabolicRampRecording.h"

#include "CMainFrame.h"
#include "CMetabolicCalculationsDialog.h"
#include "CMetabolicZones.h"
#include "CNotBuiltReport.h"
#include "CZvoMessageHook.h"

#include <vector>

namespace zvotest {

using Dialog = CMetabolicCalculationsDialog;

// Answers the messages through the hook, keeping their texts: Yes to a question when `yes`.
class Boxes
{
public:
    Boxes()
    {
        // The hook's lambda captures this, so the object must stay in place while installed:
        // copying is deleted and the destructor uninstalls the hook.
        CZvoMessageHook::Install([this](const wxString& text, const wxString& caption, long style) {
            messages.push_back(text);
            captions.push_back(caption);
            // wxYES_NO combines two style bits and either one makes the message a question; other
            // messages are answered with wxOK.
            if (style & wxYES_NO)
                return yes ? wxYES : wxNO;
            return wxOK;
        });
    }
    ~Boxes() { CZvoMessageHook::Uninstall(); }
    Boxes(const Boxes&) = delete;
    Boxes& operator=(const Boxes&) = delete;
    std::vector<wxString> messages;
    std::vector<wxString> captions;
    bool yes = false;
};

class MetabolicDialogFixture : public ::testing::Test
{
protected:
    // The dialog is not made here: a test asks for it through Calculated, once the recording is in
    // the document.
    void SetUp() override
    {
        frame = zvotest::NewMainFrame(host, wxSize(800, 600));
        document.doc.SetFileName(wxT("/lab/ramp test 3.zvo"));
        CNotBuiltReport::ForgetShown();
        zvotest::RecordMetabolicRamp(document, zvotest::MetabolicRampTitles(),
                                     wxDateTime(4, wxDateTime::Mar, 2026, 10, 15, 30, 250));
    }
    void TearDown() override
    {
        if (dialog) {
            // The slot is emptied before the dialog is destroyed, so the frame is not left with a
            // pointer to a dead window while it is deleted itself.
            frame->SetAnalysisDialog(Dialog::MIXING_CHAMBER_TYPE, nullptr);
            dialog->Destroy();
        }
        delete frame;
        zvotest::Settle();
    }
    // The dialog of the mode, bound and calculated.
    Dialog* Calculated(int mode)
    {
        // A second call replaces the earlier dialog, so a test can go through both modes; the
        // pointer from the earlier call is no longer valid.
        if (dialog) {
            frame->SetAnalysisDialog(Dialog::MIXING_CHAMBER_TYPE, nullptr);
            dialog->Destroy();
            zvotest::Settle();
        }
        dialog = new Dialog(frame, &document.doc, mode);
        frame->SetAnalysisDialog(Dialog::MIXING_CHAMBER_TYPE, dialog);
        dialog->UpdateDialogWithData(&document.doc);
        Press(dialog, Dialog::ID_CALCULATE);
        return dialog;
    }
    static void Press(Dialog* d, int id)
    {
        wxCommandEvent event(wxEVT_BUTTON, id);
        event.SetEventObject(d->FindWindow(id));
        // ProcessEvent runs the handler before it returns, so the results can be read straight
        // after Press.
        d->GetEventHandler()->ProcessEvent(event);
    }
    static void Send(Dialog* d, int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        d->GetEventHandler()->ProcessEvent(event);
    }
    static void View(Dialog* d, int graph) { Send(d, Dialog::ID_FIRST_GRAPH + graph); }
    // Only the two heart rate limits are taken from the dialog; the other fields keep the defaults
    // of CMetabolicZones.
    static CMetabolicZones Zones(const Dialog* d)
    {
        CMetabolicZones zones;
        zones.low_hr = d->m_ZoneLowHR;
        zones.high_hr = d->m_ZoneHighHR;
        return zones;
    }

    // The order of these members matters: the document is built from the environment's folder and
    // the host from the document, and they are destroyed in reverse, after TearDown has deleted
    // the frame.
    zvotest::AppEnvironment environment;
    zvotest::TestDocument document{environment.UserFolder()};
    zvotest::DocumentFrameHost host{document.doc};
    CMainFrame* frame = nullptr;
    Dialog* dialog = nullptr;
};

} // namespace zvotest
