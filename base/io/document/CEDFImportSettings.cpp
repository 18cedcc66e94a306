// The settings an EDF import brings, and the files it refuses.
#include "CEDFImportSettings.h"

#include "CAcquisitionSettings.h"
#include "CEDFFile.h"
#include "CPlurimondConstants.h"

#include <wx/intl.h>

#include <algorithm>

namespace {

// The first speed of the list at or above the signal's rate; 0 when none is.
double EDFImportSpeed(int rate)
{
    for (int k = 0; k < CPlurimondConstants::MAX_NUM_SPEEDS; ++k) {
        if (CPlurimondConstants::m_speed_combo_values[k] >= rate)
            return CPlurimondConstants::m_speed_combo_values[k];
    }
    return 0;
}

} // namespace

wxString CEDFImportSettings::Refusal(CEDFFile& file, const wxString& path, const CAcquisitionSettings& settings)
{
    if (!file.IsOpen() && file.openEDFFile(path) != 0)
        return file.GetOpenFailure();
    const int signals = file.GetnoOfSignals();
    if (signals <= 0)
        return _("the file holds no signals");
    for (int i = 0; i < signals; ++i) {
        if (file.GetSamplingSpeed(i) < 0)
            return _("the sampling rate of a signal is out of range");
    }
    // One analog input per signal: the used set is as wide as the engine's inputs go.
    const int most = static_cast<int>(settings.m_ain_used.size());
    if (signals > most) {
        wxString left;
        for (int i = most; i < signals; ++i)
            left += (left.empty() ? wxString() : wxString(wxT(", "))) + file.GetsignalName(i).Strip(wxString::both);
        return wxString::Format(_("the file holds %d signals and at most %d can be imported; left over: %s"), signals,
                                most, left);
    }
    if (file.AnnotationsDamaged())
        return _("the EDF+ annotations of the file break the format");
    return wxString();
}

void CEDFImportSettings::Prepare(const CEDFFile& file, CAcquisitionSettings& settings)
{
    const int signals = file.GetnoOfSignals();
    int fastest = 0;
    for (int i = 0; i < signals; ++i)
        fastest = std::max(fastest, file.GetSamplingSpeed(i));
    if (const double speed = EDFImportSpeed(fastest); speed > 0)
        settings.m_speed = speed;
    if (settings.m_ain_calibration.size() < static_cast<size_t>(signals))
        settings.m_ain_calibration.resize(static_cast<size_t>(signals));
    for (size_t i = 0; i < settings.m_ain_calibration.size(); ++i) {
        CChannelUnitsSettings& units = settings.m_ain_calibration[i];
        const bool imported = static_cast<int>(i) < signals;
        if (imported) {
            units.Reset();
            wxString title = file.GetsignalName(static_cast<int>(i));
            title.Trim(true);
            units.SetTitle(title);
            // The header pads the dimension with blanks as it pads the label.
            units.m_default_units = file.GetphysicalDimension(static_cast<int>(i)).Strip(wxString::trailing);
            units.m_units = units.m_default_units;
            units.m_mode_index = 0;
        } else {
            units.m_mode_index = -1;
        }
        if (i < settings.m_ain_used.size())
            settings.m_ain_used.set(i, imported);
        if (i < settings.m_displayed.size())
            settings.m_displayed.set(i, imported);
    }
    // The file's signals are the block's inputs, whatever units are connected: the units'
    // ranges would cut them to the first unit's inputs.
    settings.m_ain_boundaries.reset();
    settings.m_dac_boundaries.reset();
    settings.m_din_boundaries.reset();
}
