/*
 * Compiles the expression and resolves the extra channels once, so that each frame only evaluates.
 */
#include "CZvoOnlineArithmeticData.h"

// The counter starts at -1 because Eval increments it before use, which gives the first frame T =
// 0.
CZvoOnlineArithmeticData::CZvoOnlineArithmeticData(CCompChannelSettings* settings)
    : CZvoOnlineGenericFn(settings), m_counter(-1)
{
    const std::vector<double>& extra = settings->m_extra_parameters;
    for (int k = 0; k < 4; ++k)
        m_extra_channels[k] =
            extra.size() >= 4 ? ExtraChannel(extra[static_cast<size_t>(k)]) : settings->m_source_channels[0];
    if (!CompileOverChannels(m_parser, settings->m_expression.wc_str()))
        CompileOverChannels(m_parser, L"A");
}

CZvoOnlineArithmeticData::~CZvoOnlineArithmeticData() = default;

int CZvoOnlineArithmeticData::ExtraChannel(double value)
{
    // Not a number fails the comparisons and gives -1; 255.9 gives 255, 256 gives -1.
    return value >= 0 && value < CCompChannelSettings::NUM_MAPPED_CHANNELS ? static_cast<int>(value) : -1;
}

bool CZvoOnlineArithmeticData::CompileOverChannels(FunctionParser& parser, const wchar_t* text)
{
    // The variable order must match the values array that Eval fills, with T at index 8.
    return parser.Parse(text, 9, 'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'T') < 0;
}
