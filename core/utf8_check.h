#pragma once

#include "core/utf8_blocks.h"

#include <cstdint>
#include <string_view>

// Strict UTF-8 checked and counted in the same look at the bytes: no overlong forms, no surrogates,
// nothing above U+10FFFF, no stray or missing continuation bytes. A text is looked at a stretch at a
// time; all a stretch needs of the text before it are that text's last three bytes.
namespace qytxt::core::utf8 {

// The last three bytes of the text before a stretch, the latest last. A text shorter than that is
// as if ASCII came before it: zero bytes.
struct Tail {
    unsigned char bytes[3] = {};
};

// The tail once `bytes` have followed `before`.
Tail tailAfter(const Tail& before, std::string_view bytes) noexcept;

// The masks of the tail's bytes, as the last bytes seen: what the next block shifts in.
History historyOf(const Tail& tail) noexcept;

// openCharacterLength() of the tail's history: how many of its last bytes belong to a character
// that may go on.
constexpr unsigned openCharacterLength(const Tail& tail) noexcept
{
    const auto continuation = [](unsigned byte) { return byte >= 0x80 && byte < 0xC0; };
    const auto leadsAtLeast = [](unsigned byte, unsigned from) { return byte >= from && byte < 0xF8; };
    if (leadsAtLeast(tail.bytes[2], 0xC0))
        return 1;
    if (leadsAtLeast(tail.bytes[1], 0xE0) && continuation(tail.bytes[2]))
        return 2;
    if (leadsAtLeast(tail.bytes[0], 0xF0) && continuation(tail.bytes[1]) && continuation(tail.bytes[2]))
        return 3;
    return 0;
}

// What a stretch holds.
struct Tally {
    std::int64_t continuations = 0; // 0x80..0xBF: in valid UTF-8 each belongs to the character before it
    std::int64_t controls = 0;      // below 0x20, and 0x7F
};

// Whether `bytes`, following a strictly valid UTF-8 text that ends in `tail`, keep it strictly
// valid. A sequence may be cut off at their end (the next stretch may complete it, and a text that
// ends there is still valid). If so, adds what they hold to `tally`, which is left as it was if not.
// Vectorised where the processor allows.
bool checkAndCount(std::string_view bytes, const Tail& tail, Tally& tally) noexcept;

} // namespace qytxt::core::utf8
