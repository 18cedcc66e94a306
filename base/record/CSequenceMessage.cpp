#include "CSequenceMessage.h"

CSequenceMessage::CSequenceMessage() = default;

CSequenceMessage::CSequenceMessage(const CSequenceMessage& other)
    : m_dout_on(other.m_dout_on), m_dout_keep(other.m_dout_keep), m_dac_changes(other.m_dac_changes),
      m_mark_text(other.m_mark_text), m_mark_channel(other.m_mark_channel.load()),
      m_mark_position(other.m_mark_position), m_output_changed(other.m_output_changed.load())
{
}

CSequenceMessage& CSequenceMessage::operator=(const CSequenceMessage& other)
{
    if (&other == this)
        return *this;
    m_dout_on = other.m_dout_on;
    m_dout_keep = other.m_dout_keep;
    m_dac_changes = other.m_dac_changes;
    m_mark_text = other.m_mark_text;
    m_mark_position = other.m_mark_position;
    m_mark_channel.store(other.m_mark_channel.load());
    m_output_changed.store(other.m_output_changed.load());
    return *this;
}

void CSequenceMessage::Reset()
{
    m_dout_on.reset();
    m_dout_keep.set();
    for (auto& changes : m_dac_changes)
        changes.reset();
    m_mark_text.clear();
    m_mark_position = -1;
    m_mark_channel.store(NO_MARK);
    m_output_changed.store(false);
}

void CSequenceMessage::MergeOutputChange(const CSequenceMessage& later)
{
    // A device makes ((on | byte) & keep) of its byte: two changes in turn give
    // ((on2 | ((on1 | byte) & keep1)) & keep2), which is one change with these two sets.
    const std::bitset<32> on = later.m_dout_on | (m_dout_on & m_dout_keep);
    const std::bitset<32> keep = later.m_dout_keep & (m_dout_keep | later.m_dout_on);
    m_dout_on = on;
    m_dout_keep = keep;
    for (size_t k = 0; k < m_dac_changes.size(); ++k)
        m_dac_changes[k] |= later.m_dac_changes[k];
}
