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
