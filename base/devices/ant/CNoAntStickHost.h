// The real ANT host of this system.
#pragma once

#include "IAntStick.h"

// The system has no ANT library: no stick ever answers.
class CNoAntStickHost : public IAntStickHost
{
public:
    std::unique_ptr<IAntStick> Open(int, unsigned) override { return nullptr; }
};
