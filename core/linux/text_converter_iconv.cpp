#include "core/text_converter.h"

#include <cerrno>
#include <iconv.h>

namespace qytxt::core {

struct TextConverter::State {
    explicit State(iconv_t descriptor) noexcept : cd(descriptor) {}
    ~State() { iconv_close(cd); }
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    iconv_t cd;
};

TextConverter::TextConverter(const char* from, const char* to)
{
    const iconv_t cd = iconv_open(to, from);
    if (cd != reinterpret_cast<iconv_t>(-1))
        m_state = std::make_unique<State>(cd);
}

TextConverter::~TextConverter() = default;
TextConverter::TextConverter(TextConverter&& other) noexcept = default;
TextConverter& TextConverter::operator=(TextConverter&& other) noexcept = default;

std::optional<std::string> TextConverter::convert(std::string_view input)
{
    if (!isValid())
        return std::nullopt;
    const iconv_t cd = m_state->cd;
    iconv(cd, nullptr, nullptr, nullptr, nullptr); // forget any state a failed call left
    std::string output(input.size() + 16, '\0');
    char* in = const_cast<char*>(input.data()); // iconv's signature is not const-correct
    std::size_t inLeft = input.size();
    std::size_t written = 0;
    while (true) {
        char* out = output.data() + written;
        std::size_t outLeft = output.size() - written;
        // The final call with a null input flushes any shift state into the output.
        const std::size_t result =
            inLeft > 0 ? iconv(cd, &in, &inLeft, &out, &outLeft) : iconv(cd, nullptr, nullptr, &out, &outLeft);
        written = output.size() - outLeft;
        if (result != static_cast<std::size_t>(-1)) {
            if (inLeft == 0 && in != nullptr) {
                in = nullptr; // input done: one more round to flush
                continue;
            }
            break;
        }
        if (errno != E2BIG)
            return std::nullopt; // EILSEQ or EINVAL: invalid or truncated input
        output.resize(output.size() + input.size() / 2 + 128);
    }
    output.resize(written);
    return output;
}

} // namespace qytxt::core
