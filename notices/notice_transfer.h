#pragma once

#include "core/text.h"
#include "notices/notice_source.h"

#include <cstddef>
#include <memory>
#include <string>

namespace qytxt::notices {

// A notice page is a few kilobytes; anything far larger is not one and is not held in memory.
inline constexpr std::size_t kMaxNoticeBodyBytes = 4 * 1024 * 1024;

struct TransferResult {
    bool completed = false; // a whole answer arrived, whatever its status
    long status = 0;
};

// One GET at a time through the system's own HTTP service: libcurl on Linux (notices/linux), WinHTTP
// on Windows (notices/windows). The rules are the same on both: http:// and https:// only, no
// redirect followed, HTTP/1.0 with "Accept: */*" and no cache, the connect and total time-outs, and
// a body of at most kMaxNoticeBodyBytes.
class NoticeTransfer {
public:
    static std::unique_ptr<NoticeTransfer> make();
    virtual ~NoticeTransfer() = default;

    // Makes a call in flight, and every later call, give up at once. Thread-safe.
    virtual void stop() = 0;

    // The body goes to `body` unless it is null; a body over the limit fails the transfer.
    virtual TransferResult get(const std::string& url, const NoticeTimeouts& timeouts, core::ByteSet* body) = 0;
};

} // namespace qytxt::notices
