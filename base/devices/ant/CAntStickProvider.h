// Which host the ANT layer finds its sticks on.
#pragma once

#include "IAntStick.h"

#include <wx/string.h>

#include <memory>

// On first use the choice is read once from the environment variable PLURIMOND_ANT: "sim"
// gives a simulated stick with USB device number 0, "sim:" followed by a comma list the
// simulated sticks of those numbers ("sim:0,2"); anything else, or nothing, the real host,
// which finds no stick here (the system has no ANT library). Tests set a host directly.
class CAntStickProvider
{
public:
    CAntStickProvider() = delete;

    static std::shared_ptr<IAntStickHost> Get();
    // Null puts back the choice by the environment at the next Get.
    static void Set(std::shared_ptr<IAntStickHost> host);
    // The host a value of the variable selects.
    static std::shared_ptr<IAntStickHost> MakeHost(const wxString& value);
};
