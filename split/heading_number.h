#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

// The numbers that number-only and number-plus-title headings carry, and their order.
namespace qytxt::split {

// 27, or 4.2 as two levels: Chinese numerals (二十七, 一〇五, 廿三, 壹佰), ASCII or full-width digits.
struct HeadingNumber {
    static constexpr std::size_t kMaxLevels = 4;
    std::array<std::uint32_t, kMaxLevels> levels{};
    std::uint8_t depth = 0;

    bool operator==(const HeadingNumber&) const = default;
};

// Nothing for a text that is no number of one of these forms, or one too large for a heading.
std::optional<HeadingNumber> readHeadingNumber(std::string_view utf8);

// Whether `next` comes straight after `number` in a book's order: 3 after 2, 4.3 after 4.2, 5 or
// 5.1 after 4.3, 4.1 after 4.
bool comesNext(const HeadingNumber& number, const HeadingNumber& next) noexcept;

// Whether a run of headings may start with it: 1, 4.1.
bool opensRun(const HeadingNumber& number) noexcept;

} // namespace qytxt::split
