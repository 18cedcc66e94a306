// The dispatch rows of the event, digital-input and sensor families of CComputedDataChannel:
// the envelope, autocorrelation, digital inputs, cross-time, event markers and correct
// responses, sonomicrometry, pulse oximetry and the biofeedback score.
#include "CComputedDataChannel.h"

#include "CZvoCrossTimeChData.h"
#include "CZvoOnlineBioFeedbackScoreFn.h"
#include "CZvoOnlineCorrectResponse.h"
#include "CZvoOnlineDigitalInputData.h"
#include "CZvoOnlineDinCountData.h"
#include "CZvoOnlineDinDutyCycleData.h"
#include "CZvoOnlineDinFreqData.h"
#include "CZvoOnlineDinPeriodData.h"
#include "CZvoOnlineDinTimeOffData.h"
#include "CZvoOnlineDinTimeOnData.h"
#include "CZvoOnlineEnvelopeData.h"
#include "CZvoOnlineEventMarketData.h"
#include "CZvoOnlinePulseOximetryData.h"
#include "CZvoOnlineSonoMicrometryData.h"
#include "CZvoOnlineSonoMicrometryOutliersData.h"

#include <memory>

namespace {

// Both dispatchers below test this value within type 19, so the online evaluator and the offline
// routine of a correct-response channel stay a pair. Change it for both or for neither.
constexpr int CORRECT_RESPONSE_SUBTYPE = 4;

// The caller owns the result. Null, as for subtype 7, makes the caller keep the evaluator it
// already has.
std::unique_ptr<CZvoOnlineGenericFn> DigitalInputFunction(CCompChannelSettings* s)
{
    switch (s->m_subtype) {
    case 0:
        return std::make_unique<CZvoOnlineDigitalInputData>(s);
    case 1:
        return std::make_unique<CZvoOnlineDinFreqData>(s);
    case 2:
        return std::make_unique<CZvoOnlineDinPeriodData>(s);
    case 3:
        return std::make_unique<CZvoOnlineDinTimeOnData>(s);
    case 4:
        return std::make_unique<CZvoOnlineDinTimeOffData>(s);
    case 5:
        return std::make_unique<CZvoOnlineDinDutyCycleData>(s);
    case 6:
        return std::make_unique<CZvoOnlineDinCountData>(s);
    default: // no such measure: the base evaluator's 0
        return nullptr;
    }
}

} // namespace

// Types 1 (the envelope), 14, 15, 19, 20, 22 and 24 (the score); other subtypes of 1 and 24
// are not asked here.
int CComputedDataChannel::CreateEventAndSensorFunction()
{
    // Evaluators get the address of the channel's own definition, not of the one the caller handed
    // in. The member is declared before m_online_fn and is therefore destroyed after it, so the
    // pointer outlives the evaluator.
    CCompChannelSettings* s = &m_comp_settings;
    std::unique_ptr<CZvoOnlineGenericFn> fn;
    switch (s->m_function_type) {
    case 1:
        fn = std::make_unique<CZvoOnlineEnvelopeData>(s);
        ApplyTimingChannelDefault();
        break;
    case 14:
        fn = DigitalInputFunction(s);
        break;
    case 15:
        fn = std::make_unique<CZvoCrossTimeChData>(s);
        break;
    case 19:
        // Subtype 4 alone scores responses; every other value, even one out of range, becomes an
        // event marker channel.
        if (s->m_subtype == CORRECT_RESPONSE_SUBTYPE)
            fn = std::make_unique<CZvoOnlineCorrectResponse>(s);
        else
            fn = std::make_unique<CZvoOnlineEventMarketData>(s);
        break;
    case 20:
        if (s->m_subtype == 0)
            fn = std::make_unique<CZvoOnlineSonoMicrometryData>(s);
        else
            fn = std::make_unique<CZvoOnlineSonoMicrometryOutliersData>(s);
        break;
    case 22:
        fn = std::make_unique<CZvoOnlinePulseOximetryData>(s);
        break;
    case 24:
        fn = std::make_unique<CZvoOnlineBioFeedbackScoreFn>(s);
        break;
    default:
        break;
    }
    // A type or subtype without a row leaves fn null. Moving it regardless would drop the
    // evaluator already installed, and HasOnlineFunction would turn false.
    if (fn)
        m_online_fn = std::move(fn);
    return 0;
}

// Types 9, 14, 15, 19, 20, 22 and 24 (the score).
int CComputedDataChannel::RunEventAndSensorRoutine(const SourceTable& sources, size_t n, int* edges,
                                                   const std::vector<CMark>* marks)
{
    const int subtype = m_comp_settings.m_subtype;
    // The rows differ from those of CreateEventAndSensorFunction: type 9 appears only here and
    // type 1 only there, so type 1 would end in the default and empty the channel.
    switch (m_comp_settings.m_function_type) {
    case 9:
        return GetAutoCorellationData(sources, n, edges);
    case 14:
        return subtype == 0 ? GetDigitalInputData(sources, n) : GetDigitalFunctionData(sources, n);
    case 15:
        // Only types 9 and 15 receive edges; the other rows have no access to the block's
        // leading-sample counts.
        return GetCrossTimeChData(sources, n, edges, marks);
    case 19:
        if (subtype == CORRECT_RESPONSE_SUBTYPE)
            return GetCorrectResponseData(sources, n, marks);
        return GetEventMarkerData(sources, n);
    case 20:
        return GetSonomicrometryData(sources, n);
    case 22:
        return GetPulseOximetryData(sources, n);
    case 24:
        return GetBioFeedbackScoreData(sources, n);
    default:
        EmptyStore();
        return 0;
    }
}

// Call it after the evaluator is installed, since the mutex goes to the current object and a
// replacement would not have it. With no evaluator, or one of another class, the cast gives null
// and nothing happens.
void CComputedDataChannel::GiveMarksMutex(std::mutex* marks_mutex)
{
    if (auto* response = dynamic_cast<CZvoOnlineCorrectResponse*>(m_online_fn.get()))
        response->SetMarksMutex(marks_mutex);
}
