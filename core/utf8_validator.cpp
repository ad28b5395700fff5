#include "core/utf8_validator.h"

namespace qytxt::core {

void Utf8Validator::feed(std::string_view bytes) noexcept
{
    utf8::Tally tally;
    if (!m_valid || !utf8::checkAndCount(bytes, m_tail, tally)) {
        m_valid = false;
        return;
    }
    m_multiByte = m_multiByte || tally.continuations > 0;
    m_tail = utf8::tailAfter(m_tail, bytes);
}

} // namespace qytxt::core
