#include "core/mapped_window.h"

// Nothing is mapped on Windows yet: a pass reads its pieces through ReadFile, as every read there.
namespace qytxt::core {

bool MappedWindow::supported() noexcept
{
    return false;
}

bool MappedWindow::map(const File&, std::int64_t, std::size_t)
{
    return false;
}

void MappedWindow::unmap() noexcept {}

std::string_view MappedWindow::bytes() const noexcept
{
    return {};
}

bool MappedWindow::lostBytes() const noexcept
{
    return false;
}

} // namespace qytxt::core
