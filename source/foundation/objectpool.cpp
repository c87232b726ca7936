#include "foundation/objectpool.h"

void* ObjectPool::AllocateFromBlock()
{
    if (m_next == m_end) {
        m_next = static_cast<char*>(::operator new(m_place_size * m_per_block));
        m_end = m_next + m_place_size * m_per_block;
        s_idle_bytes += m_place_size * m_per_block;
    }
    void* place = m_next;
    m_next += m_place_size;
    s_idle_bytes -= m_place_size;
    return place;
}
