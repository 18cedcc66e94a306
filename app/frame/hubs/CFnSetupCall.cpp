/*
 * Copies the source channel's displayed points, scaled for a graph, into a vector the caller owns;
 * no source or no points gives an empty one.
 */
#include "CFnSetupCall.h"

#include "CDisplayChannel.h"

std::vector<float> CFnSetupCall::DisplayedPoints() const
{
    std::vector<float> points;
    if (!source || source->Window().m_num_data_points <= 0)
        return points;
    points.resize(static_cast<size_t>(source->Window().m_num_data_points));
    for (size_t i = 0; i < points.size(); ++i)
        points[i] = source->GetScaledDataForGraph(static_cast<int>(i));
    return points;
}
