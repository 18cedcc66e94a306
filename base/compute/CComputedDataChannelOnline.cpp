// The online side of CComputedDataChannel: set-up for recording and the table from
// function type and subtype to the evaluator.
#include "CChannelUnitsSettings.h"
#include "CComputedDataChannel.h"
#include "CEEGBands.h"
#include "CZvoFilter.h"
#include "CZvoFilterCalculation.h"
#include "CZvoNotchFilterCalculation.h"
#include "CZvoOnlineArithmeticData.h"
#include "CZvoOnlineBPToolBar.h"
#include "CZvoOnlineBaselineFn.h"
#include "CZvoOnlineCardiacData.h"
#include "CZvoOnlineCyclicMaxData.h"
#include "CZvoOnlineCyclicMaxMinData.h"
#include "CZvoOnlineCyclicMeanData.h"
#include "CZvoOnlineCyclicMinData.h"
#include "CZvoOnlineDerivative.h"
#include "CZvoOnlineDutyCycleData.h"
#include "CZvoOnlineFreqData.h"
#include "CZvoOnlineGainTelegraph.h"
#include "CZvoOnlineIntegrator.h"
#include "CZvoOnlineMBToolBar.h"
#include "CZvoOnlineMCToolBar.h"
#include "CZvoOnlineMOBD_ECGData.h"
#include "CZvoOnlineMultipointCalData.h"
#include "CZvoOnlineNLSpiroMixingChamberVol.h"
#include "CZvoOnlineNLSpirometerVolume.h"
#include "CZvoOnlinePVLStressData.h"
#include "CZvoOnlinePVLoopToolBar.h"
#include "CZvoOnlinePeriodData.h"
#include "CZvoOnlinePower.h"
#include "CZvoOnlinePowerRatio.h"
#include "CZvoOnlineRMSData.h"
#include "CZvoOnlineRateData.h"
#include "CZvoOnlineRawData.h"
#include "CZvoOnlineSpiroVe.h"
#include "CZvoOnlineTemperature.h"
#include "CZvoOnlineTemplateData.h"
#include "CZvoOnlineTimeShiftData.h"
#include "CZvoOnlineV02Data.h"
#include "CZvoOnlineVC02Data.h"
#include "CSpirometerVolumeRules.h"
#include "CZvoOnlineSpirometerVolume.h"
#include "CZvoTAOnlineSpirometerVolume.h"
#include "ZvoErrorCodes.h"

#include <algorithm>
#include <stdexcept>

namespace {

// The online-calculation record a value-bar feed takes, with the bounds test that throws
// std::out_of_range when the list is shorter (or not attached).
const CZvoOnlineCalcData* RequireOnlineRecord(const CCompChannelSettings& settings, size_t position)
{
    if (settings.m_online_calc_list == nullptr)
        throw std::out_of_range("value-bar feed without an online-calculation list");
    return settings.m_online_calc_list->at(position);
}

// The result a value-bar feed follows: the subtype up to the highest, else 0.
int FeedIndex(int subtype, int highest)
{
    return subtype <= highest ? subtype : 0;
}

} // namespace

int CComputedDataChannel::SetOnlineCompChannelSettings(const CCompChannelSettings& definition, double rate,
                                                       const std::vector<CMark>* marks, std::mutex* marks_mutex,
                                                       const CAcquisitionSettings* recording)
{
    m_online_fn.reset();
    m_comp_settings = definition;
    KeepSourcesInTables(m_comp_settings);
    m_comp_settings.m_parameters[0] = rate;
    // The base evaluator first, so that the write paths find one even when the set-up of
    // the function's own evaluator fails.
    m_online_fn = std::make_unique<CZvoOnlineGenericFn>(&m_comp_settings);
    m_online_fn->SetMarkPointer(marks);
    const int result = CreateOnlineFunction();
    m_online_fn->SetMarkPointer(marks);
    m_online_fn->SetRecordingSettings(recording);
    GiveMarksMutex(marks_mutex);
    return result;
}

// Rows whose evaluator exists replace the base evaluator; rows that name no function keep
// it with 0; rows whose evaluator is not available keep it with 6. The changes a row makes
// to the channel's definition copy are made either way.
int CComputedDataChannel::CreateOnlineFunction()
{
    CCompChannelSettings& s = m_comp_settings;
    const int subtype = s.m_subtype;
    switch (s.m_function_type) {
    case 0: // raw copy
        m_online_fn = std::make_unique<CZvoOnlineRawData>(&s);
        return 0;
    case 1:
        return CreatePeriodicFunction();
    case 2:
        m_online_fn = std::make_unique<CZvoOnlineIntegrator>(&s);
        return 0;
    case 3:
        m_online_fn = std::make_unique<CZvoOnlineDerivative>(&s);
        return 0;
    case 5:
        m_online_fn = std::make_unique<CZvoOnlineMultipointCalData>(&s);
        return 0;
    case 6:
        m_online_fn = std::make_unique<CZvoOnlineArithmeticData>(&s);
        return 0;
    case 8:
        return CreateFilterFunction();
    case 13:
        m_online_fn = std::make_unique<CZvoOnlineGainTelegraph>(&s);
        return 0;
    case 4:
        if (subtype >= 3 && subtype <= 6)
            return CreateGasExchangeFunction();
        if (subtype == 9) {
            m_online_fn = std::make_unique<CZvoOnlineSpiroVe>(
                &s, s.m_parameters[0], CZvoOnlineSpiroVe::IntervalAt(s.m_parameters[0]), CZvoOnlineSpiroVe::PER_MINUTE);
            return 0;
        }
        return CreateSpirometerVolumeFunction();
    case 7:
        if (subtype == 1) {
            m_online_fn = std::make_unique<CZvoNotchFilterCalculation>(&s);
            return 0;
        }
        // The unnamed subtypes design with the minimum order and the first window.
        if (subtype >= 2)
            s.m_parameters[3] = s.m_parameters[4] = 0;
        return CreateFilterFunction();
    case 9:  // autocorrelation: offline only
    case 10: // power: offline only
        return 0;
    case 11: // the heart-rate variability bands are offline only
        if (subtype <= 4)
            m_online_fn = std::make_unique<CZvoOnlineCardiacData>(&s);
        else if (subtype == 8)
            m_online_fn = std::make_unique<CZvoOnlineMOBD_ECGData>(&s);
        return 0;
    case 12:
        return CreateEEGFunction();
    case 14: // digital inputs
    case 15: // cross-time
    case 19: // event markers and correct responses
    case 20: // sonomicrometry
    case 22: // pulse oximetry
        return CreateEventAndSensorFunction();
    case 17: // the volumes and conductances are offline only
        if (subtype >= 5)
            m_online_fn = std::make_unique<CZvoOnlinePVLStressData>(&s);
        return 0;
    case 21: // the linearised sensors; no other is known
        if (subtype <= 2)
            m_online_fn = std::make_unique<CZvoOnlineTemperature>(&s);
        return 0;
    case 16:
        m_online_fn = std::make_unique<CZvoOnlineTemplateData>(&s);
        return 0;
    case 18:
        m_online_fn = std::make_unique<CZvoOnlineTimeShiftData>(&s, CZvoOnlineTimeShiftData::ShiftInSamples(s));
        return 0;
    case 23: // eye tracking: offline only
        return 0;
    case 24:
        if (subtype == 0) // the biofeedback score
            return CreateEventAndSensorFunction();
        if (subtype == 2)
            m_online_fn = std::make_unique<CZvoOnlineBaselineFn>(&s);
        return 0;
    case 100: // over the first online-calculation record
        m_online_fn = std::make_unique<CZvoOnlinePVLoopToolBar>(&s, RequireOnlineRecord(s, 0), FeedIndex(subtype, 19));
        return 0;
    case 101: // over the second record
        m_online_fn = std::make_unique<CZvoOnlineBPToolBar>(&s, RequireOnlineRecord(s, 1), FeedIndex(subtype, 16));
        return 0;
    case 102:
        m_online_fn = std::make_unique<CZvoOnlineMBToolBar>(&s);
        return 0;
    case 103:
        m_online_fn = std::make_unique<CZvoOnlineMCToolBar>(&s);
        return 0;
    default:
        return 0;
    }
}

// Rate, frequency, period, the cyclic measures, RMS, maximum minus minimum, the on and off
// times and duty cycle, and the envelope detect cycles on the timing channel ch2; the
// other subtypes exist offline only.
int CComputedDataChannel::CreatePeriodicFunction()
{
    CCompChannelSettings* s = &m_comp_settings;
    switch (s->m_subtype) {
    case 0:
        m_online_fn = std::make_unique<CZvoOnlineRateData>(s);
        break;
    case 1:
        m_online_fn = std::make_unique<CZvoOnlineFreqData>(s);
        break;
    case 2:
        m_online_fn = std::make_unique<CZvoOnlinePeriodData>(s);
        break;
    case 3:
        m_online_fn = std::make_unique<CZvoOnlineCyclicMaxData>(s);
        break;
    case 4:
        m_online_fn = std::make_unique<CZvoOnlineCyclicMinData>(s);
        break;
    case 5:
        m_online_fn = std::make_unique<CZvoOnlineCyclicMeanData>(s);
        break;
    case 9:
        m_online_fn = std::make_unique<CZvoOnlineRMSData>(s);
        break;
    case 10:
        m_online_fn = std::make_unique<CZvoOnlineCyclicMaxMinData>(s);
        break;
    case 13:
    case 14:
    case 15:
        m_online_fn = std::make_unique<CZvoOnlineDutyCycleData>(s);
        break;
    case 16: // the envelope
        return CreateEventAndSensorFunction();
    default:
        return 0;
    }
    ApplyTimingChannelDefault();
    return 0;
}

// Without a units record for the timing channel, cycles are detected on the measured
// channel itself.
void CComputedDataChannel::ApplyTimingChannelDefault()
{
    CCompChannelSettings& s = m_comp_settings;
    if (s.m_source_units[1] == nullptr) {
        s.m_source_units[1] = s.m_source_units[0];
        s.m_source_channels[1] = s.m_source_channels[0];
    }
}

// The band signals filter to their band with 51 taps, the band powers measure it over
// windows of one second, the index works on 51 taps; every other subtype has 51 taps and
// no evaluator.
int CComputedDataChannel::CreateEEGFunction()
{
    CCompChannelSettings& s = m_comp_settings;
    const int subtype = s.m_subtype;
    const bool power = CEEGBands::IsBandPower(subtype);
    s.m_parameters[3] = power ? 1 : 51;
    const bool band = TakeEEGBand(s);
    if (power) {
        m_online_fn = std::make_unique<CZvoOnlinePower>(&s);
        return 0;
    }
    if (subtype == 16) {
        m_online_fn = std::make_unique<CZvoOnlinePowerRatio>(&s);
        return 0;
    }
    if (band)
        return CreateFilterFunction();
    return 0;
}

bool CComputedDataChannel::TakeEEGBand(CCompChannelSettings& definition)
{
    const CEEGBands::Band* band = CEEGBands::Find(definition.m_subtype, true);
    if (band == nullptr)
        return false;
    definition.m_parameters[1] = band->upper;
    definition.m_parameters[2] = band->lower;
    return true;
}

// Breath-by-breath uptake and output need whole breaths: their evaluators give the base
// value while recording, as the RER and the energy estimate, which have none.
int CComputedDataChannel::CreateGasExchangeFunction()
{
    CCompChannelSettings& s = m_comp_settings;
    if (s.m_subtype == 3) {
        const std::vector<double>& extra = s.m_extra_parameters;
        const bool given = extra.size() >= 2;
        m_online_fn =
            std::make_unique<CZvoOnlineV02Data>(&s, given ? std::max(extra[0], 1.0) : 1.0, given ? extra[1] : 0.0);
    } else if (s.m_subtype == 4) {
        m_online_fn = std::make_unique<CZvoOnlineVC02Data>(&s);
    }
    return 0;
}

// The FIR, smoothing and band filters: the design from the channel's copy (which may raise
// its order there), its coefficients copied into the evaluator.
int CComputedDataChannel::CreateFilterFunction()
{
    const CZvoFilter filter(&m_comp_settings);
    m_online_fn = std::make_unique<CZvoFilterCalculation>(filter, &m_comp_settings);
    return 0;
}

// A calibrated flowhead with its table, else the recorder's own spirometer, else a fixed
// flowhead.
int CComputedDataChannel::CreateSpirometerVolumeFunction()
{
    CCompChannelSettings* s = &m_comp_settings;
    const std::vector<double>& extra = s->m_extra_parameters;
    if (extra.size() >= 14 && extra[CSpirometerVolumeRules::FLOWHEAD] == CSpirometerVolumeRules::CALIBRATED_FLOWHEAD) {
        if (s->m_subtype == CSpirometerVolumeRules::STPD_MIXING_CHAMBER)
            m_online_fn = std::make_unique<CZvoOnlineNLSpiroMixingChamberVol>(s);
        else
            m_online_fn = std::make_unique<CZvoOnlineNLSpirometerVolume>(s);
    } else if (extra.size() >= 11 && extra[CSpirometerVolumeRules::MODEL] == 1) {
        m_online_fn = std::make_unique<CZvoTAOnlineSpirometerVolume>(s);
    } else {
        m_online_fn = std::make_unique<CZvoOnlineSpirometerVolume>(s);
    }
    return 0;
}
