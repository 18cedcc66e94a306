// The metabolic-cart panel's guided procedures: the equipment set-up instructions, the
// quick flow-head calibration (states 1 to 3) and the quick gas calibration (4 to 8).
#include "COnlineMCPanel.h"

#include "CHtmlMsgDialog.h"
#include "CMetabolicCartEquipment.h"
#include "COnlineMCPanelHost.h"
#include "CPlxDocument.h"
#include "CZvoOnlineCalcData.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/msgdlg.h>
#include <wx/progdlg.h>

namespace {

constexpr int HTML_DIALOG_ID = 10032;
// This and VOLUME_CHANNEL are positions in the record's m_channels, read through ChannelAt. The
// value stored there is the input number, which is what HOST_INPUT_A4 is compared with.
constexpr int O2_CHANNEL = 0;
constexpr int VOLUME_CHANNEL = 2;
// Input A4 of the wireless host: the O2 analyser of the GA-570 set-up.
constexpr int HOST_INPUT_A4 = 3;

// The set-up videos of the two gas analysers on the wireless host, in the program's help.
const wxString SETUP_VIDEO_GA570 = wxT("help/setup_video_ga570.html");
const wxString SETUP_VIDEO_GA700 = wxT("help/setup_video_ga700.html");

// Item texts go in unescaped, so a "<" or "&" in one of them would be read as markup.
wxString Items(const wxArrayString& items)
{
    wxString html;
    for (const wxString& item : items)
        html += wxT("<li>") + item + wxT("</li>");
    return html;
}

// The order matters beyond this page: WirelessHostPage takes over the last four items as its own
// ending, so an item added or moved at the end changes both pages.
wxArrayString AnalyserUnitItems()
{
    wxArrayString items;
    items.Add(_("Turn on Zarvo Ambor or AmborPro and allow it to warm up until the led stops blinking."));
    items.Add(_("Attach the Luer-Lock ends of the white airflow tubing directly to the Flow connectors."));
    items.Add(_("The red side of the tubing to the red connector and the white side to the white connector."));
    items.Add(_("Attach the Naflon gas sampling tubing to the filter on the Sample In port so that the braided end "
                "attaches to the filter."));
    items.Add(_("Attach the clear end of the Naflon gas sampling tubing to the sampling port near the outlet of the "
                "mixing chamber."));
    items.Add(_("Attach one end of the second gas sampling tubing to the sampling port near the inlet of the mixing "
                "chamber."));
    items.Add(_("Attach the other end of the second gas sampling tube to the outlet port of the Gas Analyzer."));
    items.Add(
        _("Attach the large smooth interior vacuum hose to the inlet of the mixing chamber. After calibrating the "
          "flowhead, the other end will be connected to the subject's non-rebreathing mask."));
    items.Add(_("Attach the other end of the white airflow tubing to the A-FH-2600 Flowhead."));
    items.Add(_("Attach the ribbed side of the tubing to the red connector on the flowhead."));
    items.Add(_("Connect the FH-2600 Flowhead to the mixing chamber. The red port on the flowhead must be closest to "
                "the mixing chamber."));
    return items;
}

wxString AnalyserUnitPage()
{
    return wxT("<html><body><b>") + _("Instructions") + wxT("</b>:<ul>") + Items(AnalyserUnitItems()) +
           wxT("</ul></body></html>");
}

// The wireless host with the GA-570 (O2 on A4) or the GA-700, and the common tail.
wxString WirelessHostPage(bool ga570)
{
    wxArrayString items;
    items.Add(ga570 ? _("Plug in and turn on the GA-570 Gas Analyzer and the Zarvo TA to allow them to warm up for 15 "
                        "minutes before doing any recording.")
                    : _("Plug in and turn on the GA-700 Gas Analyzer and the Zarvo TA to allow them to warm up for 15 "
                        "minutes before doing any recording."));
    // The analysers are wired differently: the GA-570 puts CO2 on A3 and O2 on A4, the GA-700 puts
    // CO2 on A4 and O2 on A5. OnInitialEquipmentSetup tells them apart by whether O2 is on A4.
    if (ga570) {
        items.Add(_("Using a BNC cable, the CO2 output of the GA-570 should be connected to A3 channel of the Zarvo "
                    "TA."));
        items.Add(
            _("Using a BNC cable, the O2 output of the GA-570 should be connected to A4 channel of the Zarvo TA."));
    } else {
        items.Add(_("Using a BNC cable, the CO2 output of the GA-700 should be connected to A4 channel of the Zarvo "
                    "TA."));
        items.Add(_("Using a DIN8 cable, the O2 output of the GA-700 should be connected to A5 channel of the Zarvo "
                    "TA."));
    }
    items.Add(_("Attach the Luer-Lock ends of the white airflow tubing directly to A1 on the TA"));
    items.Add(_("The red side of the tubing to the red connector on the TA and the white side to the white "
                "connector."));
    items.Add(ga570
                  ? _("Attach the Naflon gas sampling tubing to the filter on the inlet on the front of the GA-570 so "
                      "that the braided end attaches to the filter")
                  : _("Attach the Naflon gas sampling tubing to the filter on the inlet on the rear of the GA-700 so "
                      "that the braided end attaches to the filter"));
    items.Add(_("Attach the clear end of the Naflon gas sampling tubing to the sampling port near the outlet of the "
                "mixing chamber."));
    items.Add(_("Attach one end of the second gas sampling tubing to the sampling port near the inlet of the mixing "
                "chamber."));
    items.Add(_("Attach the other end of the second gas sampling tube to the outlet port of the Gas Analyze"));
    const wxArrayString unit = AnalyserUnitItems();
    // Takes the hose and flowhead steps, which are the same for both set-ups. The list has 11
    // items, so k runs from 7 to 10.
    for (size_t k = unit.size() - 4; k < unit.size(); ++k)
        items.Add(unit[k]);
    const wxString video = ga570 ? _("Setup Video for the ZV-TA and the GA-570 Gas Analyzer")
                                 : _("Setup Video for the ZV-TA and the GA-700 Gas Analyzer");
    return wxT("<html><body><a href=\"") + (ga570 ? SETUP_VIDEO_GA570 : SETUP_VIDEO_GA700) + wxT("\">") + video +
           wxT("</a><br><b>") + _("Instructions") + wxT("</b>:<ul>") + Items(items) + wxT("</ul></body></html>");
}

// The page is one translatable string with its tags inside, so a change to the markup also changes
// the key under which translations are found. The same goes for the pages below.
wxString FlowAssemblyPage()
{
    return _(
        "<html><head><title></title></head><body><ul>  <li>Assemble the spirometer, flowhead, tubing, mixing "
        "chamber and calibration syringe as shown in Appendix I or in the Spirometer Calibration directions.</li>  "
        "<li>Pull the plunger on the 3L Calibration Syringe all the way out until it stops</li></ul></body></html>");
}

// The text tells the user to click Done, which is the label FlowWizardStep gives the dialog's
// button; the two have to change together.
wxString StrokePage()
{
    return _(
        "<html><head>  <title></title></head><body><ul>  <li>Start with the plunger out.</li> <li>Take between "
        "1-2 seconds for each stroke.</li> <li>Push the plunger in all the way until it stops taking a few "
        "sec.</li>  <li>Wait for a second before pulling the plunger out all the way until it stops.</li>  "
        "<li>Wait for a second and then repeat for 7-10 repetitions.</li>  <li>End with the plunger out and wait 5 "
        "seconds after the final stroke, then click Done</li></ul></body></html>");
}

wxString VolumeSetupPage()
{
    return _(
        "<html><head></head><body><ul>  <li>We will now calibrate the flow channel.</li>  <li>A new window will "
        "open.</li>    <li>Position the two cursors on the flat line to either side ofthe recording shown.</li>  "
        "<li>Click the 'Calibrate difference between cursors to' button.</li>  <li>Click OK.</li></ul></body></html>");
}

// Both versions promise 10 seconds, as does the progress message in OnButtonCalGasClick. The real
// length is ROOM_AIR_TICKS at one tick a second, so these texts have to follow that constant.
wxString RoomAirPage(bool gas_analyser)
{
    if (gas_analyser)
        return _(
            "<html><body><ul>  <li>Connect the A-CAL-570 Calibration Kit to the output of your regulator.</li>  "
            "<li>Disconnect the Nafion tubing from the mixing chamber, and Connect the outlet of the A-CAL-570 to "
            "the Nafion tubing.</li>  <li>Make sure the filter and the Nafion tubing are connected to the Gas "
            "Analyzer.</li>  <li>Make sure only the filter is on the Room Air Port .</li>  <li>The Room Air will be "
            "sampled for 10 seconds </li></ul></body></html>");
    return _("<html><body><ul>  <li>Disconnect the Nafion tubing from the mixing chamber and place it on the table so "
             "that room air can be sampled through it.</li>  <li>Make sure the filter and the Nafion tubing are "
             "connected to the Gas Analyzer.</li>  <li>Allow Room air to be pumped through the Gas Analyzer.</li>  "
             "<li>The Room Air will be sampled for 10 seconds </li></ul></body></html>");
}

// With a gas analyser the kit was already connected on the room air page, so only the valve is
// left to open. Without one, the kit is connected here.
wxString CalibrationGasPage(bool gas_analyser)
{
    if (gas_analyser)
        return _("<html> <body><ul>  <li>Open the valve on the regulator to allow the Calibration Gas to flow.</li>  "
                 "<li>The Gas Analyzer will now pull in the Calibration Gas.</li></ul></body></html>");
    return _("<html> <body><ul>  <li>Connect the A-CAL-390 Calibration Kit to the output of your regulator.</li>  "
             "<li>Connect the outlet of the A-CAL-390 to the Nafion tubing.</li>  <li>Open the valve on the regulator "
             "to allow the Calibration Gas to flow.</li>  <li>The Gas Analyzer will now pull in the Calibration "
             "Gas.</li></ul></body></html>");
}

wxString DoneSamplingPage()
{
    return _("<html> <body><ul>  <li>Done Sampling Calibration Gas.</li>  <li>Turn off the Regulator.</li>  "
             "<li>Connect the Nafion tubing back to the mixing chamber.</li></ul></body></html>");
}

bool AskYesNo(wxWindow* parent, const wxString& text, const wxString& title)
{
    return wxMessageBox(text, title, wxYES_NO | wxICON_QUESTION, parent) == wxYES;
}

// Gives -1 for a missing record or one with too few channels, so callers can compare or test the
// result without checking the record first.
int ChannelAt(const CZvoOnlineCalcData* record, size_t k)
{
    return record && record->m_channels.size() > k ? record->m_channels[k] : -1;
}

} // namespace

// ---- The message and wait windows.

bool COnlineMCPanel::ShowHTMLMessage(const wxString& html, const wxString& title)
{
    NewHtmlDialog(title);
    m_html_dialog->SetHtmlString(html);
    m_html_dialog->m_gauge->Hide();
    // The answer is taken before the dialog is deleted. Closing the window counts as not going on,
    // like any result other than OK.
    const bool next = m_html_dialog->ShowModal() == wxID_OK;
    DeleteHtmlDialog();
    return next;
}

// Returns at once and leaves the dialog open in m_html_dialog, so the timer keeps stepping while
// the user reads. FlowWizardStep watches for it to be hidden and then deletes it.
void COnlineMCPanel::ShowHTMLModelessMessage(const wxString& html, const wxString& title)
{
    NewHtmlDialog(title);
    m_html_dialog->SetHtmlString(html);
    m_html_dialog->Show();
}

// The panel holds one message dialog at a time, so an earlier one is deleted before its pointer is
// overwritten.
void COnlineMCPanel::NewHtmlDialog(const wxString& title)
{
    DeleteHtmlDialog();
    m_html_dialog = new CHtmlMsgDialog(GetParent(), title, HTML_DIALOG_ID, wxDefaultPosition, wxSize(500, 400),
                                       wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMAXIMIZE_BOX | wxRESIZE_BORDER |
                                           wxTAB_TRAVERSAL);
}

void COnlineMCPanel::DeleteHtmlDialog()
{
    delete m_html_dialog;
    // Nulled so that a second call does nothing and FlowWizardStep can test whether a dialog is
    // there.
    m_html_dialog = nullptr;
}

void COnlineMCPanel::ReplaceProgressDialog(const wxString& title, const wxString& message, int range)
{
    DeleteProgressDialog();
    m_progress_dialog = new wxGenericProgressDialog(title, message, range, this, wxPD_APP_MODAL);
    // The tick count restarts with each new progress window, so a phase that opens one counts from
    // zero.
    m_progress_ticks = 0;
}

void COnlineMCPanel::DeleteProgressDialog()
{
    delete m_progress_dialog;
    m_progress_dialog = nullptr;
}

// ---- The equipment.

void COnlineMCPanel::FindConnectedEquipment()
{
    const CZvoOnlineCalcData* record = OnlineData();
    m_device_model = Host().DeviceModel();
    m_has_gas_analyser = Host().IsGasAnalyser();
    // GasWizardStep later uses this kind to choose how long the calibration gas is sampled, so it
    // has to be worked out before the gas wizard starts.
    m_equipment_mode =
        CMetabolicCartEquipment::GasAnalyserKind(m_device_model, m_has_gas_analyser, ChannelAt(record, O2_CHANNEL));
}

// Models 32 and 33 get the analyser unit's page and model 22 the wireless host's, chosen by the O2
// input. For another model the page stays empty, and the dialog is deleted without having been
// shown.
void COnlineMCPanel::OnInitialEquipmentSetup(wxCommandEvent&)
{
    const int o2 = ChannelAt(OnlineData(), O2_CHANNEL);
    m_device_model = Host().DeviceModel();
    wxString page;
    if (m_device_model == 32 || m_device_model == 33)
        page = AnalyserUnitPage();
    else if (m_device_model == 22)
        page = WirelessHostPage(o2 == HOST_INPUT_A4);
    NewHtmlDialog(_("Equipment setup"));
    m_html_dialog->SetSize(700, 600);
    m_html_dialog->m_gauge->Hide();
    if (!page.empty()) {
        m_html_dialog->SetHtmlString(page);
        m_html_dialog->ShowModal();
    }
    DeleteHtmlDialog();
}

// ---- The recording of a run.

bool COnlineMCPanel::StartRunRecording(const wxString& title)
{
    // The host only offers a toggle, so calling it during a recording would stop that one instead
    // of starting a new one.
    if (Host().IsRecording()) {
        wxMessageBox(_("A recording is running. Stop it first."), title, wxOK | wxICON_INFORMATION, this);
        return false;
    }
    Host().ToggleRecording();
    // The toggle returns nothing; asking again is how a failed start is noticed.
    if (Host().IsRecording())
        return true;
    wxMessageBox(_("The recording did not start."), title, wxOK | wxICON_WARNING, this);
    return false;
}

// Starts the first recording of a wizard. The state, run kind and timer are set only after the
// recording runs, so a failed start has just the progress window to take away. The state passed in
// decides which wizard gets the ticks.
bool COnlineMCPanel::StartWizardRun(const wxString& title, const wxString& caption, const wxString& message, int state,
                                    int kind)
{
    ReplaceProgressDialog(caption, message, 100);
    if (!StartRunRecording(title)) {
        DeleteProgressDialog();
        return false;
    }
    m_wizard_state = state;
    m_run_kind = kind;
    ReplaceTimer();
    // Keeps the user from toggling the recording in the middle of a wizard; EndSequence enables
    // the button again.
    m_record_button->Disable();
    ArmTimer(1000);
    return true;
}

void COnlineMCPanel::StopRunRecording()
{
    // Without this test the toggle would start a new recording when the user has already stopped
    // the old one.
    if (Host().IsRecording())
        Host().ToggleRecording();
}

// Asked first on the ticks that expect a running recording. On false the wizard is already taken
// down and the user told, so the caller has to return at once without arming the timer or touching
// the dialogs.
bool COnlineMCPanel::WizardRecordingGoesOn(const wxString& title)
{
    if (Host().IsRecording())
        return true;
    // The sequence ends before the message box opens, because the box handles events while it
    // waits and a tick must not find the wizard still active.
    EndSequence();
    DeleteProgressDialog();
    DeleteHtmlDialog();
    wxMessageBox(_("The recording was stopped before the calibration was done."), title, wxOK | wxICON_WARNING, this);
    return false;
}

// ---- The quick flow-head calibration.

void COnlineMCPanel::OnButtonCalFlowClick(wxCommandEvent&)
{
    if (!m_document || !Host().IsRecordingEnabled(true))
        return;
    OnlineData();
    const wxString title = _("Quick FlowHead Calibration");
    if (!AskYesNo(this, _("Would you like to perform the Quick Flow Head Calibration?"), title))
        return;
    if (!ShowHTMLMessage(FlowAssemblyPage(), title))
        return;
    // Started only when the recording runs, since SetupVolumeChannel takes the stopwatch's time as
    // the length of the recording.
    if (StartWizardRun(title, title, _(" We will record 10 seconds of Baseline\n"), 1, 1))
        m_stopwatch.Start();
}

// State 1 counts the baseline, state 2 waits while the user works the syringe, and state 3 opens
// the channel set-up. The recording runs through the first two without a break, so the baseline
// and the strokes end up in one piece.
void COnlineMCPanel::FlowWizardStep()
{
    const wxString title = _("Quick FlowHead Calibration");
    switch (m_wizard_state) {
    case 1:
        if (!WizardRecordingGoesOn(title))
            return;
        if (++m_progress_ticks >= CMetabolicCartEquipment::FLOW_BASELINE_TICKS) {
            DeleteProgressDialog();
            // Shown without blocking, because the recording has to be watched on each tick while
            // the user makes the strokes.
            ShowHTMLModelessMessage(StrokePage(), _("Flow Head Calibration"));
            m_html_dialog->m_next_button->SetLabel(_("Done"));
            m_html_dialog->m_gauge->Hide();
            // No new progress window opens here to reset the count, so it is done by hand.
            m_progress_ticks = 0;
            m_wizard_state = 2;
        }
        ArmTimer(1000);
        return;
    case 2:
        if (!WizardRecordingGoesOn(title))
            return;
        // While the stroke page is open the wizard looks again every 100 ms, so it goes on within
        // about a tenth of a second of the page being hidden.
        if (m_html_dialog && m_html_dialog->IsShown()) {
            ArmTimer(100);
            return;
        }
        // Paused before the recording stops, so time spent in later dialogs does not count towards
        // the recorded length.
        m_stopwatch.Pause();
        DeleteHtmlDialog();
        StopRunRecording();
        m_wizard_state = 3;
        ArmTimer(100);
        return;
    default:
        // The sequence is over before the set-up opens its dialogs, so no tick arrives behind them
        // and the Record button works again.
        EndSequence();
        SetupVolumeChannel();
        return;
    }
}

// Lets the user calibrate the volume channel over the strokes just recorded. Leaving the
// instruction page or having no volume channel ends it with the recording kept and nothing
// calibrated.
void COnlineMCPanel::SetupVolumeChannel()
{
    if (!ShowHTMLMessage(VolumeSetupPage(), _("Flow Head Calibration")))
        return;
    const int volume = ChannelAt(OnlineData(), VOLUME_CHANNEL);
    if (!m_document || volume < 0)
        return;
    const double remembered = m_document->DisplayTime();
    const double recorded = static_cast<double>(m_stopwatch.Time()) / 1000.0;
    // Narrows the chart to the recording's length for the set-up. With 60 s shown before and 25000
    // ms on the stopwatch, the chart shows 25 s and then goes back to 60; had it shown 10 s, it
    // would stay at 25.
    m_document->SetDisplayTime(recorded);
    Host().SetupChannelFunction(volume);
    if (remembered > recorded)
        m_document->SetDisplayTime(remembered);
}

// ---- The quick gas calibration.

void COnlineMCPanel::OnButtonCalGasClick(wxCommandEvent&)
{
    if (!m_document)
        return;
    FindConnectedEquipment();
    // The calibration needs its own two recordings.
    if (!Host().IsRecordingEnabled(true))
        return;
    const wxString title = _("Gas Calibration");
    if (!AskYesNo(this, _("Would you like to perform the Quick Gas Calibration?.\n"), title))
        return;
    // An analyser that reports itself warm skips the question. Without an analyser, or with one
    // not yet warm, the user's word decides, and No ends the procedure before anything is
    // recorded.
    if (!(m_has_gas_analyser && Host().WaitForWarmup()) &&
        !AskYesNo(this, _("Has the Gas Analyzer has warmed up for 15 minutes?.\n"), title)) {
        wxMessageBox(_("Please wait until the Gas Analyzer is warmed up before performing a calibration \n"), title,
                     wxOK | wxICON_INFORMATION, this);
        return;
    }
    if (!ShowHTMLMessage(RoomAirPage(m_has_gas_analyser), title))
        return;
    // Switched before the recording starts, so that room air is being drawn in from its first
    // second.
    Host().SetSamplingPort(GAS_PORT_ROOM_AIR);
    StartWizardRun(title, _("Calibrating Room Air"), _("The Room Air will be sampled for 10 seconds"), 4, 2);
}

// States 4 and 5 record room air and ask for the calibration gas, 6 and 7 record that gas, and 8
// calibrates over both recordings. The first recording is stopped before the user handles the
// regulator, so the change of gas is not recorded.
void COnlineMCPanel::GasWizardStep()
{
    const wxString title = _("Gas Calibration");
    switch (m_wizard_state) {
    case 4:
        if (!WizardRecordingGoesOn(title))
            return;
        ++m_progress_ticks;
        // Tested for equality so that the mark is set once, on that tick; the end below uses "at
        // least".
        if (m_progress_ticks == CMetabolicCartEquipment::ROOM_AIR_MARK_TICK)
            Host().AddMark(_("Room Air"), -1, -1, MARK_ROOM_AIR);
        if (m_progress_ticks >= CMetabolicCartEquipment::ROOM_AIR_TICKS) {
            DeleteProgressDialog();
            StopRunRecording();
            m_wizard_state = 5;
            ArmTimer(10);
            return;
        }
        ArmTimer(1000);
        return;
    // No recording runs in this state, so it is not asked for. The timer is not armed while the
    // page is open either, and the wizard waits as long as the user needs.
    case 5: {
        Host().SetSamplingPort(GAS_PORT_SAMPLE_INLET);
        if (!ShowHTMLMessage(CalibrationGasPage(m_has_gas_analyser), title)) {
            EndSequence();
            return;
        }
        // StartWizardRun is not used for the second recording, because the timer and the disabled
        // Record button are still in place from the first.
        if (!StartRunRecording(title)) {
            EndSequence();
            return;
        }
        // The previous length goes in along with the kind of equipment, and the result is kept:
        // states 6 and 7 run by it and CalibrateGasChannels derives its span from it.
        m_cal_seconds = CMetabolicCartEquipment::CalibrationGasSeconds(m_equipment_mode, m_cal_seconds);
        const int seconds = m_cal_seconds;
        ReplaceProgressDialog(_("Sampling Calibration Gas..."),
                              wxString::Format(_("Sampling the Calibration Gas for %dsec"), seconds), seconds * 10);
        m_wizard_state = 6;
        ArmTimer(100);
        return;
    }
    case 6:
        if (!WizardRecordingGoesOn(title))
            return;
        ++m_progress_ticks;
        if (m_progress_ticks == CMetabolicCartEquipment::CalAirMarkTick(m_cal_seconds))
            Host().AddMark(_("Cal Air"), -1, -1, MARK_CAL_AIR);
        // The stop comes one tick later, in state 7. With 20 seconds, the first tick falls at 0.1
        // s and the twentieth at 19.1 s, so the recording stops at about 20.1 s.
        if (m_progress_ticks >= m_cal_seconds)
            m_wizard_state = 7;
        ArmTimer(1000);
        return;
    case 7:
        if (!WizardRecordingGoesOn(title))
            return;
        DeleteProgressDialog();
        StopRunRecording();
        m_wizard_state = 8;
        // Leaving this page skips the calibration; both recordings and their marks stay in the
        // file.
        if (!ShowHTMLMessage(DoneSamplingPage(), title)) {
            EndSequence();
            return;
        }
        ArmTimer(500);
        Host().SetSamplingPort(GAS_PORT_SAMPLE_INLET);
        return;
    default:
        // As in the flow wizard, the sequence is ended first, so the calibration runs with the
        // timer gone.
        EndSequence();
        CalibrateGasChannels();
        return;
    }
}

// The chart shows the last seconds of the file, which hold both recordings with their
// marks, while the calibration reads them.
void COnlineMCPanel::CalibrateGasChannels()
{
    if (!m_document)
        return;
    const double remembered = m_document->DisplayTime();
    const int span = CMetabolicCartEquipment::CalibrationSpanSeconds(m_cal_seconds);
    // A file of 300 s and a span of 60 s start the chart at 240, so it shows the last minute.
    m_document->SetDisplayStart(m_document->GetTotalTimeInFile() - span);
    m_document->SetDisplayTime(span);
    Host().CalibrateGasChannels(m_online_index);
    // A wider view is given back after the calibration; a narrower one is not, so the span stays
    // on screen. The start of the display is not put back in either case.
    if (remembered > span)
        m_document->SetDisplayTime(remembered);
}
