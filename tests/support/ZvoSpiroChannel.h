// A spirometer channel as the set-up first creates it, for the record's and the dialog's tests.
#pragma once

#include "CCompChannelSettings.h"

namespace zvotest {

inline CCompChannelSettings NewSpirometerChannel(int subtype)
{
    CCompChannelSettings record;
    record.m_function_type = 4;
    record.m_subtype = subtype;
    record.m_parameters[1] = -1;
    record.m_parameters[2] = 0;
    record.m_parameters[3] = 5;
    record.m_parameters[4] = 0.45;
    record.m_extra_parameters = {760, 0, 0, subtype == 8 ? 1.0 : 0.0};
    return record;
}

} // namespace zvotest
