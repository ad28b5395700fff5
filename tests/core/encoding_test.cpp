#include "core/encoding.h"
#include "core/text_converter.h"
#include "named_case.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <thread>

namespace qytxt::core {
namespace {

// 三体 in UTF-8 and in GBK.
constexpr std::string_view kUtf8 = "\xE4\xB8\x89\xE4\xBD\x93";
constexpr std::string_view kGbk = "\xC8\xFD\xCC\xE5";

struct ConvertCase : qytxt::testing::NamedCase {
    std::string_view input;
    std::string_view expected;
};

class ConvertEncodingTest : public ::testing::TestWithParam<ConvertCase> {};

TEST_P(ConvertEncodingTest, Utf8ToGb18030AndBack)
{
    EXPECT_EQ(convertEncoding(GetParam().input, "UTF-8", "GB18030"), GetParam().expected);
    if (!GetParam().expected.empty()) {
        EXPECT_EQ(convertEncoding(GetParam().expected, "GB18030", "UTF-8"), GetParam().input);
    }
}

INSTANTIATE_TEST_SUITE_P(Encoding, ConvertEncodingTest,
                         ::testing::Values(ConvertCase{"Chinese", kUtf8, kGbk}, ConvertCase{"Ascii", "abc", "abc"},
                                           ConvertCase{"Empty", "", ""},
                                           ConvertCase{"InvalidByteFailsWhole",
                                                       "ab\xFF"
                                                       "cd",
                                                       ""},
                                           ConvertCase{"TruncatedCharacterFailsWhole", "\xE4\xB8\x89\xE4\xBD", ""},
                                           // Outside GBK: GB18030 gives a four-byte sequence.
                                           ConvertCase{"EmojiBecomesFourBytes", "\xF0\x9F\x98\x80", "\x94\x39\xFC\x36"},
                                           ConvertCase{"FirstFourByteCharacter", "\xC2\x80", "\x81\x30\x81\x30"},
                                           ConvertCase{"LastCharacter", "\xF4\x8F\xBF\xBF", "\xE3\x32\x9A\x35"},
                                           // Where GB18030 and code page 936 differ: the euro sign,
                                           // a vertical form, a character beyond the BMP in two bytes.
                                           ConvertCase{"EuroSign", "\xE2\x82\xAC", "\xA2\xE3"},
                                           ConvertCase{"VerticalComma", "\xEF\xB8\x90", "\xA6\xD9"},
                                           ConvertCase{"TwoBytesBeyondTheBmp", "\xF0\xA0\x82\x87", "\xFE\x51"},
                                           // A private-use character whose code GB18030 gave away.
                                           ConvertCase{"PrivateUseWithoutCode", "\xEE\x9E\x8D", ""},
                                           ConvertCase{"ZeroBytePassesThrough", std::string_view("a\0b", 3),
                                                       std::string_view("a\0b", 3)}),
                         qytxt::testing::CaseName());

TEST(ConvertEncoding, GrowsPastTheInputSize)
{
    // Two UTF-8 bytes that become four GB18030 bytes, many times over.
    std::string input;
    std::string expected;
    for (int i = 0; i < 5000; ++i) {
        input += "\xC4\x80"; // U+0100
        expected += "\x81\x30\x8B\x38";
    }
    EXPECT_EQ(convertEncoding(input, "UTF-8", "GB18030"), expected);
}

// FNV-1a over what a converter makes of each input, failures included: equal digests on two
// systems mean equal conversions.
class ConversionDigest {
public:
    ConversionDigest(const char* from, const char* to) : m_converter(from, to) {}
    void add(std::string_view input)
    {
        const std::optional<std::string> output = m_converter.convert(input);
        mix(output ? *output : std::string("-"));
        mix("|");
    }
    std::uint64_t value() const { return m_value; }

private:
    void mix(std::string_view bytes)
    {
        for (const char byte : bytes)
            m_value = (m_value ^ static_cast<unsigned char>(byte)) * 0x100000001B3u;
    }
    TextConverter m_converter;
    std::uint64_t m_value = 0xCBF29CE484222325u;
};

std::string utf32(char32_t codePoint)
{
    std::string bytes;
    for (int shift = 0; shift < 32; shift += 8)
        bytes += static_cast<char>((codePoint >> shift) & 0xFF);
    return bytes;
}

std::string fourBytes(std::uint32_t linear)
{
    const auto b4 = static_cast<char>(0x30 + linear % 10);
    const auto b3 = static_cast<char>(0x81 + linear / 10 % 126);
    const auto b2 = static_cast<char>(0x30 + linear / 1260 % 10);
    const auto b1 = static_cast<char>(0x81 + linear / 12600);
    return {b1, b2, b3, b4};
}

// The whole GB18030 mapping, both ways, pinned by the digests of glibc's iconv: every other system's
// converter must give the same bytes for every character.
TEST(ConvertEncoding, Gb18030MapsEveryCharacterAsOnLinux)
{
    ConversionDigest written("UTF-32LE", "GB18030");
    for (char32_t c = 0; c < 0x10000; ++c)
        if (c < 0xD800 || c > 0xDFFF)
            written.add(utf32(c));
    std::string supplementary;
    for (char32_t c = 0x10000; c <= 0x10FFFF; ++c)
        supplementary += utf32(c);
    written.add(supplementary);
    EXPECT_EQ(written.value(), 10455703213328261604u);

    ConversionDigest read("GB18030", "UTF-32LE");
    for (int byte = 0x80; byte <= 0xFF; ++byte)
        read.add(std::string(1, static_cast<char>(byte)));
    for (int lead = 0x81; lead <= 0xFE; ++lead)
        for (int trail = 0x40; trail <= 0xFE; ++trail)
            read.add(std::string{static_cast<char>(lead), static_cast<char>(trail)});
    for (std::uint32_t linear = 0; linear < 39420 + 10; ++linear) // the BMP's and a few beyond
        read.add(fourBytes(linear));
    std::string beyondBmp;
    for (std::uint32_t linear = 189000; linear < 189000 + 0x100000; ++linear)
        beyondBmp += fourBytes(linear);
    read.add(beyondBmp);
    read.add(fourBytes(189000 + 0x100000)); // past U+10FFFF
    EXPECT_EQ(read.value(), 8001376210175288438u);
}

TEST(ConvertEncoding, UnknownEncodingGivesNothing)
{
    EXPECT_EQ(convertEncoding("abc", "UTF-8", "NO-SUCH-ENCODING"), "");
}

TEST(EdgeConversions, RoundTripAndFailures)
{
    EXPECT_EQ(utf8ToGbk(kUtf8), Text(kGbk));
    EXPECT_EQ(gbkToUtf8(kGbk), std::string(kUtf8));
    EXPECT_EQ(utf8ToGbk("plain"), Text("plain"));
    EXPECT_FALSE(utf8ToGbk("\xFF").has_value());
    EXPECT_FALSE(gbkToUtf8("a\xC8").has_value()); // a lone lead byte
    // A failed call must not leave state behind for the next one on the same thread.
    EXPECT_EQ(gbkToUtf8(kGbk), std::string(kUtf8));
}

TEST(EdgeConversions, EachThreadHasItsOwnConverter)
{
    std::vector<std::thread> threads;
    std::atomic<int> failures{0};
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 200; ++i)
                if (utf8ToGbk(kUtf8) != Text(kGbk) || gbkToUtf8(kGbk) != std::string(kUtf8))
                    ++failures;
        });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(failures, 0);
}

} // namespace
} // namespace qytxt::core
