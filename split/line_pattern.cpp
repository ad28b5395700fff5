#include "split/line_pattern.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <array>

namespace qytxt::split {
namespace {

// Enough for a heading line (at most a few KiB) whatever the pattern; past it a match gives up
// rather than hold a scan up on one line.
constexpr std::uint32_t kMatchLimit = 200000;
constexpr std::uint32_t kGroupsKept = 16;

struct MatchDataFree {
    void operator()(pcre2_match_data* data) const noexcept { pcre2_match_data_free(data); }
};

// One per thread, reused for every line: matching allocates nothing.
pcre2_match_data* threadMatchData()
{
    thread_local const std::unique_ptr<pcre2_match_data, MatchDataFree> data(
        pcre2_match_data_create(kGroupsKept, nullptr));
    return data.get();
}

std::string utf8Of(char32_t c)
{
    std::string bytes;
    if (c < 0x80) {
        bytes += static_cast<char>(c);
    } else if (c < 0x800) {
        bytes += static_cast<char>(0xC0 | (c >> 6));
        bytes += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        bytes += static_cast<char>(0xE0 | (c >> 12));
        bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        bytes += static_cast<char>(0xF0 | (c >> 18));
        bytes += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (c & 0x3F));
    }
    return bytes;
}

} // namespace

struct LinePattern::Code {
    pcre2_code* code = nullptr;
    pcre2_match_context* context = nullptr;
    ~Code()
    {
        pcre2_match_context_free(context);
        pcre2_code_free(code);
    }
};

std::optional<LinePattern> LinePattern::compile(std::string_view utf8Pattern, std::string* error)
{
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    auto code = std::make_shared<Code>();
    code->code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(utf8Pattern.data()), utf8Pattern.size(), PCRE2_UTF,
                               &errorCode, &errorOffset, nullptr);
    if (code->code == nullptr) {
        if (error != nullptr) {
            std::array<PCRE2_UCHAR, 256> message{};
            pcre2_get_error_message(errorCode, message.data(), message.size());
            *error = reinterpret_cast<const char*>(message.data());
            *error += " at offset " + std::to_string(errorOffset);
        }
        return std::nullopt;
    }
    // Where the library was built without a compiler for this processor, the patterns are
    // interpreted: slower, the same answers. mayStartWith() is always interpreted: it anchors the
    // match, which compiled code cannot, and it is asked once a character.
    pcre2_jit_compile(code->code, PCRE2_JIT_COMPLETE);
    code->context = pcre2_match_context_create(nullptr);
    if (code->context != nullptr)
        pcre2_set_match_limit(code->context, kMatchLimit);
    LinePattern pattern;
    pattern.m_code = std::move(code);
    return pattern;
}

bool LinePattern::matches(std::string_view utf8Line, std::span<std::string_view> groups) const
{
    pcre2_match_data* data = threadMatchData();
    if (data == nullptr)
        return false;
    const auto* subject = reinterpret_cast<PCRE2_SPTR>(utf8Line.data());
    const int result = pcre2_match(m_code->code, subject, utf8Line.size(), 0, 0, data, m_code->context);
    if (result < 0)
        return false; // no match, invalid UTF-8, or the limit reached
    const PCRE2_SIZE* offsets = pcre2_get_ovector_pointer(data);
    const std::size_t kept = result == 0 ? kGroupsKept : static_cast<std::size_t>(result);
    for (std::size_t group = 0; group < groups.size(); ++group) {
        const std::size_t index = group + 1;
        const bool set = index < kept && offsets[2 * index] != PCRE2_UNSET;
        groups[group] =
            set ? utf8Line.substr(offsets[2 * index], offsets[2 * index + 1] - offsets[2 * index]) : std::string_view();
    }
    return true;
}

bool LinePattern::mayStartWith(char32_t c) const
{
    pcre2_match_data* data = threadMatchData();
    if (data == nullptr || (c >= 0xD800 && c < 0xE000) || c > 0x10FFFF)
        return true; // no telling: the line is read
    // The character as the whole of a line so far: a full match or a partial one means that some
    // line starting with it may match there.
    const std::string subject = utf8Of(c);
    const int result = pcre2_match(m_code->code, reinterpret_cast<PCRE2_SPTR>(subject.data()), subject.size(), 0,
                                   PCRE2_ANCHORED | PCRE2_PARTIAL_HARD, data, m_code->context);
    return result >= 0 || result == PCRE2_ERROR_PARTIAL;
}

} // namespace qytxt::split
