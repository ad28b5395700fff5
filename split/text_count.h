#pragma once

#include "core/text_encoding.h"
#include "split/character_count.h"
#include "split/character_model.h"
#include "split/utf16_count.h"
#include "split/utf8_count.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace qytxt::split {

// Counts a text in the encoding it is read in, telling that encoding on the way: the one pass over
// the text both detects and counts. An unmarked text is counted as UTF-8 for as long as it is valid
// UTF-8. A byte that shows it is not makes it GBK: the counter reads the bytes of that piece as GBK
// itself when it had counted nothing before them; else it stops, and its stretch of the text must
// be counted again from its start by TextCounter(core::TextEncoding::Gbk).
class TextCounter {
public:
    explicit TextCounter(core::EncodingChoice choice = std::nullopt) noexcept;

    void feed(std::string_view bytes) noexcept;

    // A counter that goes on from where this one stands, counting nothing yet, so that a later
    // stretch of the text can be counted on another thread: the mark must be behind this one, and
    // the stretch must start at a character boundary in every reading (after two bytes below 0x80,
    // or a UTF-16 unit that is no high surrogate). join() then adds what it counted, both counters
    // reading the same model.
    TextCounter continuation() const noexcept;
    void join(const TextCounter& later) noexcept;

    // Call after the last piece: a text shorter than the longest mark is only told then.
    void finish() noexcept;

    // Known once the first bytes are told (at once for GBK and GB18030, else after three bytes or
    // at the end): how many of them are the mark, and the model counted (UTF-8 while an unmarked
    // text is read as UTF-8, GBK once it is known not to be).
    std::size_t markLength() const noexcept { return m_markLength; }
    core::TextEncoding model() const noexcept { return m_model; }

    // True while an unmarked text is counted as UTF-8, as long as it stays valid.
    bool readsUtf8IfValid() const noexcept { return m_phase == Phase::Utf8IfValid; }
    // True once a byte showed that an unmarked text read as UTF-8 is not: the counter has stopped,
    // and what it counted must be counted again as GBK.
    bool provedNotUtf8() const noexcept { return m_phase == Phase::NotUtf8; }

    // Where the character at the counter's position starts, in the model counted.
    Boundary boundary() const noexcept;

    // After finish(): the model the text is read in. Valid UTF-8 without a multi-byte sequence is
    // GBK: ASCII, which reads the same in both, perhaps with a lead byte cut off at its end.
    core::TextEncoding encoding() const noexcept;
    // The full-width length so far, in the model counted; for such a text in GBK, which counts that
    // lead byte as nothing.
    std::int64_t fullWidthLength() const noexcept;

private:
    enum class Phase { ReadingMark, OneModel, Utf8IfValid, NotUtf8 };

    void start(std::string_view firstBytes) noexcept;
    void feedCounters(std::string_view bytes) noexcept;

    core::EncodingChoice m_choice;
    Phase m_phase = Phase::ReadingMark;
    char m_start[3] = {};
    std::size_t m_startLength = 0;
    core::TextEncoding m_model = core::TextEncoding::Gbk;
    std::size_t m_markLength = 0;
    bool m_countedAny = false; // bytes past the mark
    CharacterCounter m_gbk;
    Utf8Counter m_utf8;
    Utf16Counter m_utf16;
};

struct TextCount {
    core::TextEncoding encoding = core::TextEncoding::Gbk;
    std::size_t markLength = 0;
    std::int64_t fullWidthLength = 0;
};

} // namespace qytxt::split
