#include "CTevraMotionChannels.h"

#include "CTevraModeRow.h"

namespace {

struct MotionRow
{
    const char* label;
    const char* name;
    const char* unit;
    float span; // the value at raw 65536; minus this at raw 0
};

const MotionRow MOTION_ROWS[][3] = {
    {{"Ax", wxTRANSLATE("AccX"), wxTRANSLATE("g"), 16},
     {"Ay", wxTRANSLATE("AccY"), wxTRANSLATE("g"), 16},
     {"Az", wxTRANSLATE("AccZ"), wxTRANSLATE("g"), 16}},
    {{"R", wxTRANSLATE("Roll"), wxTRANSLATE("deg"), 180},
     {"P", wxTRANSLATE("Pitch"), wxTRANSLATE("deg"), 180},
     {"Y", wxTRANSLATE("Yaw"), wxTRANSLATE("deg"), 180}},
    {{"Hx", wxTRANSLATE("Mag X"), wxTRANSLATE("g"), 100},
     {"Hy", wxTRANSLATE("Mag Y"), wxTRANSLATE("g"), 100},
     {"Hz", wxTRANSLATE("Mag Z"), wxTRANSLATE("g"), 100}},
};

} // namespace

int CTevraMotionChannels::Append(std::vector<CAnalogInChannel>& analog_in, int groups)
{
    if (groups < 0)
        groups = 0;
    if (groups > 3)
        groups = 3;
    const size_t first = analog_in.size();
    analog_in.resize(first + static_cast<size_t>(3 * groups));
    for (int g = 0; g < groups; ++g) {
        for (int k = 0; k < 3; ++k) {
            const MotionRow& row = MOTION_ROWS[g][k];
            const CTevraModeRow mode = {
                CTevraModeRow::Linear(10, -10, row.span, 65536, -row.span, 0), row.unit, row.name, -1, -1, 0, 0};
            CTevraModeRow::Fill(analog_in[first + static_cast<size_t>(3 * g + k)], row.label, 1, {mode});
        }
    }
    return 3 * groups;
}
