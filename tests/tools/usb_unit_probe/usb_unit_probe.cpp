// usb_unit_probe <data file> <seconds>: starts the document in the user folder of HOME, takes
// the units of the host selection (PLURIMOND_USB_HOST), records a chart at 1000 samples per
// second for the given time with every analog input, stops, saves the recording as the data
// file and prints "unit <name> <serial>", then "channels <n>", the number of analog inputs.
// "no unit" or "code <n>" and exit code 1 when it cannot record.
#include "ChartRecordingProbe.h"
#include "DocumentUiRecorder.h"

#include <memory>

namespace {

int RecordUsbUnit(const wxString& path, double seconds)
{
    CPlxDocument doc;
    doc.SetUi(std::make_unique<zvotest::DocumentUiRecorder>());
    doc.Initialize();
    if (!probe::FoundAUnit(doc))
        return 1;
    const CDevice* unit = doc.DataModule().GetAcquisitionModule().m_master_device;
    std::printf("unit %s %s\n", static_cast<const char*>(unit->GetDeviceName().utf8_str()),
                static_cast<const char*>(unit->GetDeviceSerialNumber().utf8_str()));
    if (probe::RecordChartAndSave(doc, path, seconds) != 0)
        return 1;
    std::printf("channels %d\n", doc.DataModule().GetAcquisitionSettings().m_num_ain_available);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return probe::RunDocumentProbe(argc, argv, RecordUsbUnit);
}
