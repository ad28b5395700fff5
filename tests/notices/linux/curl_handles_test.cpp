#include "notices/curl_handles.h"

#include <gtest/gtest.h>

#include <utility>

namespace qytxt::notices {
namespace {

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
