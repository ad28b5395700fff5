#pragma once

#include "core/unique_handle.h"

#include <curl/curl.h>

// Move-only owners of libcurl's handles. Internal to the notices library.
namespace qytxt::notices::curl {

// A libcurl handle type and the call that frees it.
template <typename Pointee, void (*Free)(Pointee*)> struct HandleTraits {
    using Handle = Pointee*;
    static constexpr Handle invalid() noexcept { return nullptr; }
    static void close(Handle handle) noexcept { Free(handle); }
};

namespace detail {
inline void releaseEasy(CURL* handle)
{
    curl_easy_cleanup(handle);
}
inline void releaseMulti(CURLM* handle)
{
    curl_multi_cleanup(handle);
}
inline void releaseList(curl_slist* list)
{
    curl_slist_free_all(list);
}
} // namespace detail

using Easy = core::UniqueHandle<HandleTraits<CURL, detail::releaseEasy>>;
using Multi = core::UniqueHandle<HandleTraits<CURLM, detail::releaseMulti>>;

// A header list; append() keeps the list intact when it fails.
class HeaderList {
public:
    bool append(const char* header)
    {
        curl_slist* grown = curl_slist_append(m_list.get(), header);
        if (!grown)
            return false;
        m_list.release();
        m_list.reset(grown);
        return true;
    }
    curl_slist* get() const noexcept { return m_list.get(); }

private:
    core::UniqueHandle<HandleTraits<curl_slist, detail::releaseList>> m_list;
};

} // namespace qytxt::notices::curl
