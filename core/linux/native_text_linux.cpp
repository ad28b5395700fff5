#include "core/native_text.h"

#include "core/encoding.h"

namespace qytxt::core {

std::optional<NativeText> toNativeText(std::string_view text)
{
    return gbkToUtf8(text);
}

std::optional<Text> fromNativeText(NativeTextView text)
{
    return utf8ToGbk(text);
}

std::string nativeBytes(NativeTextView text)
{
    return std::string(text);
}

} // namespace qytxt::core
