#include "named_case.h"
#include "notices/linux/curl_handles.h"
#include "notices/notice_addresses.h"
#include "notices/notice_source.h"
#include "notices/test_http_server.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

namespace qytxt::notices {
namespace {

using namespace std::chrono_literals;
using testing::TestHttpServer;

constexpr NoticeTimeouts kShortTimeouts{1000ms, 2000ms};

// Sets an environment variable for the length of a test.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : m_name(name)
    {
        if (const char* old = std::getenv(name))
            m_old = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedVariable()
    {
        if (m_old)
            ::setenv(m_name, m_old->c_str(), 1);
        else
            ::unsetenv(m_name);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

struct ProxiedCase : qytxt::testing::NamedCase {
    NoticeAddresses addresses;
    bool reachesTheProxy;
};

class ProxiedStartTest : public ::testing::TestWithParam<ProxiedCase> {};

// A proxy sees every request that leaves, even one for a name that resolves nowhere. Before the
// program's pages were on its own reserved host, every start asked a public page through it.
TEST_P(ProxiedStartTest, NothingLeavesForTheReservedHost)
{
    TestHttpServer proxy;
    const std::string address = proxy.url("");
    const ScopedVariable variables[] = {{"http_proxy", address.c_str()},
                                        {"https_proxy", address.c_str()},
                                        {"HTTPS_PROXY", address.c_str()},
                                        {"ALL_PROXY", address.c_str()},
                                        {"all_proxy", nullptr},
                                        {"no_proxy", nullptr},
                                        {"NO_PROXY", nullptr}};
    HttpNoticeSource source(GetParam().addresses, kShortTimeouts);

    EXPECT_FALSE(source.connectivityTest());
    EXPECT_EQ(source.fetchNoticePage(), "");
    EXPECT_EQ(!proxy.requests().empty(), GetParam().reachesTheProxy);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Addresses, ProxiedStartTest, ::testing::Values(
    ProxiedCase{"TheProgramsOwn", defaultNoticeAddresses(), false},
    // The proxy is really in the way: a host that is not reserved is asked through it.
    ProxiedCase{"APublicHost", {"http://notices.example/notice.html", "http://notices.example/generate_204"}, true}
), qytxt::testing::CaseName());
// clang-format on

TEST(CurlHandleTest, MoveLeavesTheSourceEmptyAndReleasesTheTarget)
{
    curl::Easy first(curl_easy_init());
    curl::Easy second(curl_easy_init());
    ASSERT_TRUE(first && second);
    CURL* kept = first.get();
    second = std::move(first); // frees second's own handle; the sanitizer catches a leak or double free
    EXPECT_FALSE(first);
    EXPECT_EQ(second.get(), kept);
    curl::Easy third(std::move(second));
    EXPECT_FALSE(second);
    EXPECT_EQ(third.get(), kept);
}

} // namespace
} // namespace qytxt::notices
