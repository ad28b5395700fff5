#pragma once

#include "core/utf8_check.h"
#include "split/character_model.h"

#include <cstdint>
#include <string_view>

namespace qytxt::split {

// Counts a UTF-8 text (without its mark) fed in pieces of any size, in one pass. A character starts
// at every byte but a continuation byte that a lead byte before it expects, so invalid bytes are
// characters of their own and the count never depends on the text being valid. Each piece that is
// strictly valid after the bytes before it is checked and counted in one look; in any other, byte
// masks tell which continuation bytes belong to a character.
class Utf8Counter {
public:
    void feed(std::string_view bytes) noexcept;

    // Counts `bytes` only if the text stays strictly valid UTF-8 with them; false, counting
    // nothing, if not.
    bool feedIfValid(std::string_view bytes) noexcept;

    // Whether everything fed is strictly valid UTF-8 (a sequence cut off at the end allowed), and
    // while it is, whether it holds a multi-byte sequence.
    bool valid() const noexcept { return m_valid; }
    bool sawMultiByte() const noexcept { return m_multiByte; }

    std::int64_t fullWidthLength() const noexcept { return 2 * m_characters - m_controls; }

    Boundary boundary() const noexcept;

    // Adds what `later` counted from a character boundary after two ASCII bytes, this counter
    // having counted everything before it.
    void join(const Utf8Counter& later) noexcept
    {
        m_characters += later.m_characters;
        m_controls += later.m_controls;
        m_tail = later.m_tail; // the ASCII bytes before `later` end whatever came earlier
        m_valid = m_valid && later.m_valid;
        m_multiByte = m_multiByte || later.m_multiByte;
    }

private:
    bool countIfValid(std::string_view bytes) noexcept;
    void feedInvalid(std::string_view bytes) noexcept;

    std::int64_t m_characters = 0;
    std::int64_t m_controls = 0;
    core::utf8::Tail m_tail;
    bool m_valid = true;
    bool m_multiByte = false;
};

} // namespace qytxt::split
