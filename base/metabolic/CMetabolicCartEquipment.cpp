/*
 * Answers questions about connected units and exercise equipment by plain lookup on model numbers
 * and selections, without talking to a device or keeping state.
 */
#include "CMetabolicCartEquipment.h"

#include <wx/intl.h>

namespace {

// Input A4 of the wireless host.
constexpr int HOST_O2_ON_A4 = 3;

} // namespace

int CMetabolicCartEquipment::GasAnalyserKind(int model, bool is_gas_analyser, int o2_channel)
{
    if (model == 32 || model == 33)
        return 0;
    if (model == 22) {
        // The gas analyser outranks the O2 channel, which is looked at only without one.
        if (is_gas_analyser)
            return 3;
        return o2_channel == HOST_O2_ON_A4 ? 1 : 2;
    }
    // Channels count from 0, so 0 and 1 are inputs 1 and 2; with O2 elsewhere a model 3 falls
    // through to 2.
    if (model == 3 && (o2_channel == 0 || o2_channel == 1))
        return 1;
    return 2;
}

bool CMetabolicCartEquipment::HasSetupInstructions(int model)
{
    return model == 22 || model == 32 || model == 33;
}

int CMetabolicCartEquipment::CalibrationGasSeconds(int kind, int current_seconds)
{
    return kind == 2 ? SLOW_CALIBRATION_GAS_SECONDS : current_seconds;
}

bool CMetabolicCartEquipment::NotDetectedWarning(int selection, wxString& box, wxString& label)
{
    // Box and label texts differ by one blank after the exclamation marks, and each is its own
    // translation key, so an edit to either needs its catalogue entry changed too. Without a match
    // both strings keep their contents.
    switch (selection) {
    case TREADMILL:
        box = _("Warning!!!  Trackmaster Compatible Treadmill not Detected.");
        label = _("Warning!!! Trackmaster Compatible Treadmill not Detected.");
        return true;
    case LODE_ERGOMETER:
        box = _("Warning!!!  Lode Ergometer not Detected.");
        label = _("Warning!!! Lode Ergometer not Detected.");
        return true;
    case ANT_TRAINER:
        box = _("Warning!!!  Ant+ Fitness Bike not Detected.");
        label = _("Warning!!! Ant+ Fitness Bike not Detected.");
        return true;
    case MONARK_ERGOMETER:
        box = _("Warning!!!  Monark Ergometer not Detected.");
        label = _("Warning!!! Monark Ergometer not Detected.");
        return true;
    default:
        return false;
    }
}
