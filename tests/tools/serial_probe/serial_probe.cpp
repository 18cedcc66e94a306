// serial_probe <data file> <seconds>: starts the document in the user folder of HOME, sets
// up the serial pulse oximeter on serial port 0, serial parsers 1 and 2 on ports 1 and 2
// (command "SI") and the serial monitor on port 3 through the serial set-up hook, turns the
// monitor's mark events into marks of the recording as the application does, takes the units of the host selection
// (PLURIMOND_USB_HOST) with them, records a chart at 1000 samples per second for the given
// time with every analog input, stops, saves the recording as the data file and prints
// "channels <n>", the number of analog inputs. "no unit" or "code <n>" and exit code 1 when
// it cannot record.
#include "CSerial.h"
#include "CSerialData.h"
#include "CSerialSetupHook.h"
#include "ChartRecordingProbe.h"
#include "DocumentUiRecorder.h"
#include "ZvoIndependentDeviceEvents.h"

#include <memory>
#include <vector>

namespace {

// The answers a user gives in the set-up dialogs: the ports in the order asked, listed
// first as the dialogs list them.
void AnswerSetUps()
{
    static int next_port = 0;
    CSerialSetupHook::Install(
        [](const wxString&, int& port, bool& enable, long&) {
            CSerial lister;
            std::vector<int> ports;
            lister.DetectComPorts(ports);
            port = next_port++;
            enable = true;
            return true;
        },
        [](CSerialData& data, bool& enable) {
            CSerial lister;
            std::vector<int> ports;
            lister.DetectComPorts(ports);
            data.m_port = next_port++;
            data.m_command = wxT("SI");
            enable = true;
            return true;
        });
}

int RecordSerialUnits(const wxString& path, double seconds)
{
    CPlxDocument doc;
    doc.SetUi(std::make_unique<zvotest::DocumentUiRecorder>());
    doc.Initialize();
    CDataModule& module = doc.DataModule();
    AnswerSetUps();
    for (EXT_DEV_INDEX index :
         {EXT_DEV_PULSE_OXIMETER, EXT_DEV_SERIAL_PARSER_1, EXT_DEV_SERIAL_PARSER_2, EXT_DEV_SERIAL_MONITOR})
        module.SetupExtDevice(index);
    wxTheApp->Bind(wxEVT_ZVO_ON_INDEPENDENT_DEVICE_MARK,
                   [&doc](wxThreadEvent& event) { doc.AddOnlineMark(event.GetString(), -1, -1, MARK_ORDINARY); });
    CSerialSetupHook::Uninstall();
    return probe::FindRecordAndSave(doc, path, seconds);
}

} // namespace

int main(int argc, char** argv)
{
    return probe::RunDocumentProbe(argc, argv, RecordSerialUnits);
}
