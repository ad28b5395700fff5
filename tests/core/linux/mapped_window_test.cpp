#include "core/mapped_window.h"

#include "gbk_text.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <numeric>
#include <string>

namespace qytxt::core {
namespace {

using qytxt::testing::TempDir;
using qytxt::testing::writeBytes;

class MappedWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(MappedWindow::supported());
        m_path = m_dir.file("a.txt");
        writeBytes(m_path, std::string(kSize, 'x'));
        m_file = File::openForReading(qytxt::testing::gbkPath(m_path));
        ASSERT_TRUE(m_file.isOpen());
    }

    static constexpr std::size_t kSize = 64 << 10;
    TempDir m_dir;
    std::filesystem::path m_path;
    File m_file;
};

// A file cut short under a window would end the process at the first read past its new end: those
// bytes read as zeros instead, and the window tells.
TEST_F(MappedWindowTest, BytesCutOffUnderTheWindowReadAsZerosAndAreReported)
{
    MappedWindow window;
    ASSERT_TRUE(window.map(m_file, 4097, kSize - 4097));
    EXPECT_EQ(window.bytes(), std::string(kSize - 4097, 'x'));
    EXPECT_FALSE(window.lostBytes());

    std::filesystem::resize_file(m_path, 8192);
    const std::string_view bytes = window.bytes();
    const long sum = std::accumulate(bytes.begin(), bytes.end(), 0L, [](long s, char c) { return s + c; });
    EXPECT_EQ(sum, 'x' * long{8192 - 4097});
    EXPECT_TRUE(window.lostBytes());
    // Once lost, always lost: whatever was made of the bytes is suspect.
    ASSERT_TRUE(window.map(m_file, 0, 4096));
    EXPECT_TRUE(window.lostBytes());
}

// Only the windows' faults are taken over: any other bus error still ends the process.
TEST_F(MappedWindowTest, OtherBusErrorsStillEndTheProcess)
{
    MappedWindow window;
    ASSERT_TRUE(window.map(m_file, 0, kSize));
    EXPECT_DEATH(std::raise(SIGBUS), "");
}

} // namespace
} // namespace qytxt::core
