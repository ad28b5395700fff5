#include "core/text_converter.h"

#include "core/windows/gb18030.h"
#include "core/windows/unicode_forms.h"

#include <algorithm>
#include <array>

// Windows has no iconv: a text is read one character at a time in its encoding and written in the
// other, which takes the encodings the system uses and its tests name.
namespace qytxt::core {
namespace {

enum class Kind { Unicode, Gb18030, Gbk };

struct Codec {
    Kind kind = Kind::Unicode;
    windows::UnicodeForm form = windows::UnicodeForm::Utf8;
};

struct NamedCodec {
    std::string_view name;
    Codec codec;
};

constexpr std::array kCodecs = {
    NamedCodec{"UTF-8", {Kind::Unicode, windows::UnicodeForm::Utf8}},
    NamedCodec{"UTF-16LE", {Kind::Unicode, windows::UnicodeForm::Utf16Le}},
    NamedCodec{"UTF-16BE", {Kind::Unicode, windows::UnicodeForm::Utf16Be}},
    NamedCodec{"UTF-32LE", {Kind::Unicode, windows::UnicodeForm::Utf32Le}},
    NamedCodec{"UTF-32BE", {Kind::Unicode, windows::UnicodeForm::Utf32Be}},
    NamedCodec{"GB18030", {Kind::Gb18030, {}}},
    NamedCodec{"GBK", {Kind::Gbk, {}}}, // GB18030's one- and two-byte characters
};

std::optional<Codec> codecNamed(std::string_view name)
{
    const auto found = std::find_if(kCodecs.begin(), kCodecs.end(), [name](const NamedCodec& known) {
        return std::equal(name.begin(), name.end(), known.name.begin(), known.name.end(), [](char a, char b) {
            return (a >= 'a' && a <= 'z' ? static_cast<char>(a - 'a' + 'A') : a) == b;
        });
    });
    if (found == kCodecs.end())
        return std::nullopt;
    return found->codec;
}

struct Character {
    char32_t codePoint = 0;
    std::size_t length = 0;
};

std::optional<Character> decode(const Codec& codec, std::string_view bytes)
{
    if (codec.kind == Kind::Unicode) {
        const auto decoded = windows::decodeUnicode(codec.form, bytes);
        return decoded ? std::optional(Character{decoded->codePoint, decoded->length}) : std::nullopt;
    }
    const auto decoded = windows::decodeGb18030(bytes, codec.kind == Kind::Gb18030);
    return decoded ? std::optional(Character{decoded->codePoint, decoded->length}) : std::nullopt;
}

bool encode(const Codec& codec, char32_t codePoint, std::string& out)
{
    if (codec.kind == Kind::Unicode)
        return windows::encodeUnicode(codec.form, codePoint, out);
    return windows::encodeGb18030(codePoint, out, codec.kind == Kind::Gb18030);
}

} // namespace

struct TextConverter::State {
    Codec from;
    Codec to;
};

TextConverter::TextConverter(const char* from, const char* to)
{
    const std::optional<Codec> source = codecNamed(from);
    const std::optional<Codec> target = codecNamed(to);
    if (source && target)
        m_state = std::make_unique<State>(State{*source, *target});
}

TextConverter::~TextConverter() = default;
TextConverter::TextConverter(TextConverter&& other) noexcept = default;
TextConverter& TextConverter::operator=(TextConverter&& other) noexcept = default;

std::optional<std::string> TextConverter::convert(std::string_view input)
{
    if (!isValid())
        return std::nullopt;
    std::string output;
    output.reserve(input.size() + 16);
    while (!input.empty()) {
        const std::optional<Character> character = decode(m_state->from, input);
        if (!character || !encode(m_state->to, character->codePoint, output))
            return std::nullopt;
        input.remove_prefix(character->length);
    }
    return output;
}

} // namespace qytxt::core
