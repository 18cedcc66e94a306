// The trace line a set-up dialog writes when it stores a computed channel's parameters.
#pragma once

class CCompChannelSettings;

class CFnSetupTrace
{
public:
    CFnSetupTrace() = delete;

    // "<dialog>::GetCompChSettingsFromDialog: param1 = ... param4 = ...", only while the
    // trace log is on.
    static void StoredParameters(const char* dialog, const CCompChannelSettings& record);
};
