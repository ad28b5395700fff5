#pragma once

#include <type_traits>
#include <utility>

namespace qytxt::core {

// Owns one handle of a C interface (a file descriptor, a libcurl handle, a Windows HANDLE) and
// closes it when it goes away. Move-only: a move hands the handle on, and assigning over an owner
// closes the handle it held. `Traits` says what the handle is:
//
//     struct Traits {
//         using Handle = ...;
//         static Handle invalid() noexcept;  // the value that stands for no handle
//         static R close(Handle) noexcept;   // called on valid handles only; R may be void
//     };
template <typename Traits> class UniqueHandle {
public:
    using Handle = typename Traits::Handle;

    UniqueHandle() noexcept = default;
    explicit UniqueHandle(Handle handle) noexcept : m_handle(handle) {}
    ~UniqueHandle() { reset(); }
    UniqueHandle(UniqueHandle&& other) noexcept : m_handle(other.release()) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept
    {
        if (this != &other)
            reset(other.release());
        return *this;
    }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;

    Handle get() const noexcept { return m_handle; }
    bool isValid() const noexcept { return m_handle != Traits::invalid(); }
    explicit operator bool() const noexcept { return isValid(); }

    // Gives the handle up without closing it.
    Handle release() noexcept { return std::exchange(m_handle, Traits::invalid()); }

    // Closes the handle held, if any, and takes `handle` instead.
    void reset(Handle handle = Traits::invalid()) noexcept
    {
        const Handle old = std::exchange(m_handle, handle);
        if (old != Traits::invalid())
            Traits::close(old);
    }

    // Closes now and gives what the close gives: a file descriptor's close reports a delayed write
    // error there. An owner that holds nothing closes nothing and gives false (or nothing at all).
    auto close() noexcept -> decltype(Traits::close(std::declval<Handle>()))
    {
        using Result = decltype(Traits::close(std::declval<Handle>()));
        const Handle old = release();
        if (old == Traits::invalid()) {
            if constexpr (std::is_void_v<Result>)
                return;
            else
                return Result{};
        }
        return Traits::close(old);
    }

private:
    Handle m_handle = Traits::invalid();
};

} // namespace qytxt::core
