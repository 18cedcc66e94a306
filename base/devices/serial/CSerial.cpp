#include "CSerial.h"

CSerial::CSerial() = default;

CSerial::~CSerial()
{
    Close();
    m_ring = std::vector<uint8_t>();
}

bool CSerial::Close()
{
    m_ring.clear();
    m_read_pos = 0;
    m_write_pos = 0;
    m_total_received = 0;
    m_total_consumed = 0;
    m_is_open = false;
    return true;
}
