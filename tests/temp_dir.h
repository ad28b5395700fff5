#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace qytxt::testing {

// Where a test's expectation differs between the systems (a device's name, what a name may hold).
inline constexpr bool kOnWindows = std::is_same_v<std::filesystem::path::value_type, wchar_t>;

// A fresh folder for one test, removed with everything in it when the test ends.
class TempDir {
public:
    TempDir()
    {
        std::random_device seed;
        const auto base = std::filesystem::temp_directory_path();
        for (int attempt = 0; attempt < 100; ++attempt) {
            auto candidate = base / ("qytxt-test-" + std::to_string(seed()));
            if (std::filesystem::create_directory(candidate)) {
                m_path = candidate;
                return;
            }
        }
        throw std::runtime_error("cannot create a temporary folder");
    }
    ~TempDir()
    {
        std::error_code ignored;
        // Tests may leave read-only folders behind; give write permission back before removing.
        for (auto it = std::filesystem::recursive_directory_iterator(m_path, ignored);
             it != std::filesystem::recursive_directory_iterator(); it.increment(ignored))
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(m_path, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return m_path; }

    // `name` in UTF-8, whatever the system spells its names in; "/" between its names.
    std::filesystem::path file(std::string_view name) const { return m_path / utf8Path(name); }

    // With the system's own separator, as the system itself spells the path.
    static std::filesystem::path utf8Path(std::string_view name)
    {
        return std::filesystem::path(std::u8string(name.begin(), name.end())).make_preferred();
    }

private:
    std::filesystem::path m_path;
};

// A name or path written in UTF-8, whatever the system spells its names in: std::filesystem takes a
// std::string in the system's code page on Windows.
inline std::filesystem::path u8(std::string_view name)
{
    return TempDir::utf8Path(name);
}

// A path in UTF-8, whatever the system spells its names in.
inline std::string utf8(const std::filesystem::path& path)
{
    const std::u8string bytes = path.u8string();
    return std::string(bytes.begin(), bytes.end());
}

inline void writeBytes(const std::filesystem::path& path, std::string_view bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string readBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace qytxt::testing
