// The user parameters and the awaited event of one document.
#pragma once

#include <atomic>

// The four user parameters that macros and event actions set and test, and the event a
// macro waits for (its index, -1 for none). The macro steps on the GUI thread and the
// event actions on the recording worker write them, so each is one atomic integer. The
// data module owns them; its blocks and its macro runner share them.
class CUserParameters
{
public:
    static constexpr int COUNT = 4;

    CUserParameters() = default;
    CUserParameters(const CUserParameters&) = delete;
    CUserParameters& operator=(const CUserParameters&) = delete;

    std::atomic<int> m_parameter[COUNT] = {{0}, {0}, {0}, {0}};
    std::atomic<int> m_wait_until_next_event{-1};
};
