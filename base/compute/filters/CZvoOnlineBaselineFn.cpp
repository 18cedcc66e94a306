/*
 * Sets up the learning window in frames, 1000 for 2 s at fs = 500, and the state that Eval
 * advances.
 */
#include "CZvoOnlineBaselineFn.h"

#include "ZvoSaturatingCast.h"

// Starting the counter at -1 makes the first frame number 0, so exactly m_window frames are
// learned.
CZvoOnlineBaselineFn::CZvoOnlineBaselineFn(CCompChannelSettings* settings)
    : CZvoOnlineGenericFn(settings),
      m_window(SaturatingCast<int64_t>(settings->m_parameters[1] * settings->m_parameters[0])), m_baseline(0.0),
      m_frame_counter(-1), m_reference_channel(settings->m_source_channels[1]), m_reference(0.0)
{
}

CZvoOnlineBaselineFn::~CZvoOnlineBaselineFn() = default;
