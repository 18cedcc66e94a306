// ant_probe <data file> <seconds>: starts the document in the user folder of HOME, enables
// the three ANT+ sensors (heart rate, bike power, muscle oxygen) among the external devices,
// takes the units of the host selection (PLURIMOND_USB_HOST) with the sensors after them,
// records a chart at 1000 samples per second for the given time with every analog input,
// stops, saves the recording as the data file and prints "channels <n>", the number of analog
// inputs. "no unit" or "code <n>" and exit code 1 when it
// cannot record.
#include "ChartRecordingProbe.h"
#include "DocumentUiRecorder.h"

#include <memory>

namespace {

int Record(const wxString& path, double seconds)
{
    CPlxDocument doc;
    doc.SetUi(std::make_unique<zvotest::DocumentUiRecorder>());
    doc.Initialize();
    CDataModule& module = doc.DataModule();
    for (EXT_DEV_INDEX index : {EXT_DEV_ANT_HEART_RATE, EXT_DEV_ANT_BIKE_POWER, EXT_DEV_ANT_MUSCLE_OXYGEN}) {
        if (!module.IsExtDevEnabled(index))
            module.ToggleExtDevEnabled(index);
    }
    return probe::FindRecordAndSave(doc, path, seconds);
}

} // namespace

int main(int argc, char** argv)
{
    return probe::RunDocumentProbe(argc, argv, Record);
}
