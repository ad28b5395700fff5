#include "core/encoding.h"
#include "core/numbers.h"
#include "notices/notice_addresses.h"
#include "notices/notice_source.h"
#include "notices/notice_transfer.h"

#include <algorithm>
#include <string>

namespace qytxt::notices {
namespace {

std::chrono::milliseconds clampTimeout(std::chrono::milliseconds wanted, std::chrono::milliseconds largest)
{
    // 0 would read as "no limit" to the HTTP services, so the shortest limit is 1 ms.
    return std::clamp(wanted, std::chrono::milliseconds(1), largest);
}

TransferResult fetch(NoticeTransfer& transfer, const std::string& url, const NoticeTimeouts& timeouts,
                     core::ByteSet* body)
{
    // A reserved host resolves nowhere: asking a name server or a proxy for it would only tell
    // them that the program started.
    if (isUnreachableAddress(url))
        return {};
    return transfer.get(url, timeouts, body);
}

} // namespace

HttpNoticeSource::HttpNoticeSource(NoticeAddresses addresses, NoticeTimeouts timeouts)
    : m_addresses(std::move(addresses)), m_timeouts{clampTimeout(timeouts.connect, NoticeTimeouts{}.connect),
                                                    clampTimeout(timeouts.total, NoticeTimeouts{}.total)},
      m_transfer(NoticeTransfer::make())
{
}

HttpNoticeSource::~HttpNoticeSource() = default;

bool HttpNoticeSource::connectivityTest()
{
    const TransferResult result = fetch(*m_transfer, m_addresses.connectivityPage, m_timeouts, nullptr);
    return result.completed && result.status >= 200 && result.status < 300;
}

core::Text HttpNoticeSource::fetchNoticePage()
{
    core::ByteSet body;
    if (!fetch(*m_transfer, m_addresses.noticePage, m_timeouts, &body).completed)
        return {};
    // The page is UTF-8; its markers are searched as GBK, which GB18030 agrees with for them.
    return core::byteSetToText(core::convertEncoding(body, "UTF-8", "GB18030"));
}

void HttpNoticeSource::requestStop()
{
    m_transfer->stop();
}

} // namespace qytxt::notices
