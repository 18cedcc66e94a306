/*
 * Checks the stored template's length and sets up the limit pointers and the doubled history that
 * Eval matches against.
 */
#include "CZvoOnlineTemplateData.h"

#include "ZvoSaturatingCast.h"

namespace {

// The band a definition without a stored template gets: point 1.0, limits 0.5 and 0.0.
const std::vector<double> DEFAULT_TEMPLATE_BAND = {1.0, 0.5, 0.0};

} // namespace

CZvoOnlineTemplateData::CZvoOnlineTemplateData(CCompChannelSettings* settings)
    : CZvoOnlineGenericFn(settings), m_length(0), m_upper(nullptr), m_lower(nullptr), m_position(0)
{
    std::vector<double>& extra = settings->m_extra_parameters;
    const double points = settings->m_parameters[2];
    if (extra.size() <= 2) {
        // This rewrites the channel's definition copy, and must come before the data pointers are
        // taken, since the assignment may move the storage.
        extra = DEFAULT_TEMPLATE_BAND;
        m_length = SaturatingCast<int>(points) == 1 ? 1 : 0;
    } else {
        m_length = MatchingLength(points, extra.size());
    }
    const size_t length = static_cast<size_t>(m_length);
    // With L = 4 and 12 values, the points are at 0 to 3, the upper limits at 4 to 7 and the lower
    // at 8 to 11.
    m_upper = extra.data() + length;
    m_lower = extra.data() + 2 * length;
    m_history.assign(2 * length, 0.0);
}

CZvoOnlineTemplateData::~CZvoOnlineTemplateData() = default;

int CZvoOnlineTemplateData::MatchingLength(double points, size_t extra_values)
{
    const int length = SaturatingCast<int>(points);
    // The division truncates, so a count of 4 matches 12, 13 or 14 values, and both curves stay
    // within the vector.
    return length > 0 && static_cast<size_t>(length) == extra_values / 3 ? length : 0;
}
