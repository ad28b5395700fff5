// Renders the window, frame and all, to a PNG file under Wine or Windows: as a fresh start shows
// it, in one of the states that put the most text into its controls, or one of its message boxes.
//     qytxt-screenshot [--state NAME] OUT.png
#include "notices/notice_source.h"
#include "split/split_naming.h"
#include "win32/main_window.h"
#include "win32/win_text.h"

#include <windows.h>

#include <objbase.h>
#include <propidl.h>
// After what it needs and does not include itself.
#include <gdiplus.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>

namespace {

using namespace qytxt;
using window::Control;

class OfflineNoticeSource : public notices::NoticeSource {
public:
    bool connectivityTest() override { return false; }
    core::Text fetchNoticePage() override { return {}; }
};

std::wstring repeatedTo(const std::wstring& piece, std::size_t length)
{
    std::wstring text;
    while (text.size() < length)
        text += piece;
    return text.substr(0, length);
}

// A notice page of this version whose one ad has a 300-character text and a 20,000-character
// message: the longest texts the window shows, cut to the room there is.
class LongAdNoticeSource : public notices::NoticeSource {
public:
    bool connectivityTest() override { return true; }
    core::Text fetchNoticePage() override
    {
        const std::wstring text = repeatedTo(L"新书上架：我在修仙界当卧底的那些年，", 300);
        const std::wstring message = repeatedTo(L"感谢使用青筠TXT小说分割合并器，欢迎推荐给书友。", 20000);
        return win32::toText(L"//青筠TXT小说分割合并器版本//v1.1//青筠TXT小说分割合并器版本////青筠广告////广告1//" +
                             text + L"||" + message + L"//广告1////青筠广告//");
    }
};

core::Text gbk(const wchar_t* text)
{
    return win32::toText(text);
}

const std::wstring kLongTitle = L"我在修仙界当卧底的那些年之重生归来我是天下第一剑仙大人请留步好吗好的呢真的吗是吧";

// What a state puts into the window; the box it opens, if any, is found by its title.
using State = void (*)(win32::MainWindow&, win32::MessageBoxes&);

void fresh(win32::MainWindow&, win32::MessageBoxes&) {}

void longestInfo(win32::MainWindow& window, win32::MessageBoxes&)
{
    window::WindowView& view = window.view();
    view.setText(Control::SplitSourceField, gbk((L"C:\\Users\\reader\\小说\\" + kLongTitle + L".txt").c_str()));
    view.setText(Control::InfoPanel, gbk((L"文本标题: " + kLongTitle +
                                          L".txt\r\n\r\n文本字数: 99999999999\r\n\r\n文本大小: 99999999999字节\r\n\r\n"
                                          L"待分割方式: 按字数分割\r\n\r\n待分割详情: 将分割为10000个包含1000000字数的"
                                          L"文本\r\n\r\n文本编码: UTF-16LE")
                                             .c_str()));
}

void splitting(win32::MainWindow& window, win32::MessageBoxes&)
{
    window::WindowView& view = window.view();
    view.setText(Control::SplitSourceField, gbk(L"C:\\Users\\reader\\小说\\全本.txt"));
    view.setText(Control::SplitFolderField, gbk(L"C:\\Users\\reader\\小说"));
    view.setText(Control::InfoPanel, gbk(L"文本标题: 全本.txt\r\n\r\n文本字数: 51000000\r\n\r\n文本大小: "
                                         L"102000000字节\r\n\r\n待分割方式: 按字数分割\r\n\r\n待分割详情: "
                                         L"将分割为17000个包含3000字数的文本"));
    view.setEnabled(Control::SplitButton, false);
    view.setText(Control::SplitButton, split::progressCaption(8500, "17000"));
    view.setEnabled(Control::MergeButton, false);
    view.setText(Control::MergeButton, gbk(L"正在合并\r\n12345/17000"));
    view.setText(Control::AdLine, gbk(L"青筠TXT小说分割合并器: 一键分割 一键合并"));
}

// The ad line with the 300-character ad: it is there already.
void longAd(win32::MainWindow&, win32::MessageBoxes&) {}

// The box a press on the ad line shows with the 20,000-character message.
void longestMessage(win32::MainWindow& window, win32::MessageBoxes&)
{
    window.model().adPressed();
}

void doneMessage(win32::MainWindow&, win32::MessageBoxes& boxes)
{
    boxes.show(L"分割完成", L"提示", core::MessageIcon::None, [] {});
}

void updateMessage(win32::MainWindow&, win32::MessageBoxes& boxes)
{
    boxes.show(L"版本更新,点击 确定 跳转到下载界面", L"提示", core::MessageIcon::Information, [] {});
}

const std::map<std::wstring, State>& states()
{
    static const std::map<std::wstring, State> all = {
        {L"fresh", fresh},
        {L"longest-info", longestInfo},
        {L"splitting", splitting},
        {L"long-ad", longAd},
        {L"longest-message", longestMessage},
        {L"done-message", doneMessage},
        {L"update-message", updateMessage},
    };
    return all;
}

bool pngEncoder(CLSID& encoder)
{
    UINT count = 0, bytes = 0;
    Gdiplus::GetImageEncodersSize(&count, &bytes);
    std::string buffer(bytes, '\0');
    auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
    if (bytes == 0 || Gdiplus::GetImageEncoders(count, bytes, codecs) != Gdiplus::Ok)
        return false;
    for (UINT i = 0; i < count; ++i) {
        if (std::wstring(codecs[i].MimeType) == L"image/png") {
            encoder = codecs[i].Clsid;
            return true;
        }
    }
    return false;
}

// The screen's pixels under `shown`, frame included, as they are drawn now.
bool savePicture(HWND shown, const std::wstring& path)
{
    RECT rect{};
    GetWindowRect(shown, &rect);
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
    SelectObject(memory, old);
    bool saved = false;
    CLSID encoder{};
    if (pngEncoder(encoder)) {
        Gdiplus::Bitmap picture(bitmap, nullptr);
        saved = picture.Save(path.c_str(), &encoder, nullptr) == Gdiplus::Ok;
    }
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return saved;
}

int usage()
{
    std::wstring names;
    for (const auto& [name, state] : states())
        names += L" " + name;
    std::fwprintf(stderr, L"usage: qytxt-screenshot [--state NAME] OUT.png\nstates:%ls\n", names.c_str());
    return 2;
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    const std::vector<std::wstring> arguments = [] {
        std::vector<std::wstring> all;
        int count = 0;
        LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &count);
        for (int i = 1; argv && i < count; ++i)
            all.emplace_back(argv[i]);
        LocalFree(argv);
        return all;
    }();
    std::wstring stateName = L"fresh";
    std::wstring out;
    if (arguments.size() == 3 && arguments[0] == L"--state") {
        stateName = arguments[1];
        out = arguments[2];
    } else if (arguments.size() == 1) {
        out = arguments[0];
    }
    const auto state = states().find(stateName);
    if (out.empty() || state == states().end())
        return usage();

    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    Gdiplus::GdiplusStartupInput gdiplusInput;
    ULONG_PTR gdiplus = 0;
    Gdiplus::GdiplusStartup(&gdiplus, &gdiplusInput, nullptr);

    auto boxes = std::make_shared<win32::SystemMessageBoxes>();
    const bool withAd = stateName == L"long-ad" || stateName == L"longest-message";
    win32::WindowServices services;
    services.noticeSources = [withAd]() -> std::unique_ptr<notices::NoticeSource> {
        if (withAd)
            return std::make_unique<LongAdNoticeSource>();
        return std::make_unique<OfflineNoticeSource>();
    };
    services.adTimings.blinkShown = std::chrono::minutes(1); // the picture never catches a blank
    services.adTimings.pressDelay = std::chrono::milliseconds(0);
    services.messages = boxes;
    int status = 1;
    {
        win32::MainWindow window(std::move(services));
        // Serves the window until `done` holds, for `limit` at most.
        const auto serveUntil = [&](const std::function<bool()>& done, DWORD limit) {
            const DWORD start = GetTickCount();
            while (!done() && GetTickCount() - start < limit) {
                MSG message;
                while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
                    if (!window.preTranslate(message)) {
                        TranslateMessage(&message);
                        DispatchMessageW(&message);
                    }
                }
                MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
            }
            return done();
        };
        // The pointer away from the window, which would light up the control under it.
        SetCursorPos(0, 0);
        window.show();
        const bool ready = serveUntil(
            [&] {
                return window.model().isStarted() &&
                       (!withAd || GetWindowTextLengthW(window.control(Control::AdLine)) > 0);
            },
            10000);
        if (ready) {
            state->second(window, *boxes);
            // Give a box its moment to appear, and everything its moment to be drawn.
            serveUntil([] { return false; }, 700);
        }
        HWND box = FindWindowW(L"#32770", L"提示");
        HWND shown = box ? box : window.handle();
        SetForegroundWindow(shown);
        RedrawWindow(shown, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
        Sleep(200);
        status = ready && savePicture(shown, out) ? 0 : 1;
        boxes->closeAll();
        window.workers().waitAll(std::chrono::milliseconds(1000));
    }
    Gdiplus::GdiplusShutdown(gdiplus);
    CoUninitialize();
    return status;
}
