/*
 * Keeps CAcquisitionSettings out of the header by reading its barometric pressure here.
 */
#include "CZvoOnlineGenericFn.h"

#include "CAcquisitionSettings.h"

CZvoOnlineGenericFn::~CZvoOnlineGenericFn() = default;

double CZvoOnlineGenericFn::RecordingPressure() const
{
    return m_recording ? m_recording->m_barometric_pressure : -1;
}
