/*
 * Appends one line with parameters 1 to 4 of a record to the trace log, or does nothing while the
 * log is off.
 */
#include "CFnSetupTrace.h"

#include "CCompChannelSettings.h"
#include "CTraceLog.h"

void CFnSetupTrace::StoredParameters(const char* dialog, const CCompChannelSettings& record)
{
    if (!CTraceLog::IsEnabled())
        return;
    // The names count from 1, as the indexes do; element 0 is not traced.
    const double* p = record.m_parameters;
    CTraceLog::Append(wxString::FromUTF8(dialog) +
                      wxString::Format(wxT("::GetCompChSettingsFromDialog: param1 = %f param2 = %f param3 = %f "
                                           "param4 = %f\n"),
                                       p[1], p[2], p[3], p[4]));
}
