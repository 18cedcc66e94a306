/*
 * Passes the definition to the base; the detector's state starts at zero.
 */
#include "CZvoOnlineMOBD_ECGData.h"

CZvoOnlineMOBD_ECGData::CZvoOnlineMOBD_ECGData(CCompChannelSettings* settings) : CZvoOnlineGenericFn(settings) {}
