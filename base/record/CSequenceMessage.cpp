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
