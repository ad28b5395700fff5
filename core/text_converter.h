#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace qytxt::core {

// Converts whole texts from one encoding to another, both named as iconv names them ("UTF-8",
// "GB18030", "GBK", "UTF-16LE", ...). Linux converts with the system's iconv, Windows with the
// converter in core/windows. Not for use by two threads at once.
class TextConverter {
public:
    TextConverter(const char* from, const char* to);
    ~TextConverter();
    TextConverter(TextConverter&& other) noexcept;
    TextConverter& operator=(TextConverter&& other) noexcept;
    TextConverter(const TextConverter&) = delete;
    TextConverter& operator=(const TextConverter&) = delete;

    // False when either name stands for no encoding known here.
    bool isValid() const noexcept { return m_state != nullptr; }

    // The whole input converted, or nothing when any of it is invalid or truncated, or has no
    // form in the target encoding.
    std::optional<std::string> convert(std::string_view input);

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace qytxt::core
