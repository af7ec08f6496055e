// Says where Windows has put a program's window, in device pixels: waits for
// a visible top-level window of the given title, then until it has held its
// place and size for a second (the program fits itself to the screen after
// it is shown), and prints one "name value" pair a line:
//
//   dpi 144                    the window's dots per inch (96 at 100 %)
//   client X,Y,W,H             its client area, on the screen
//   frame L,R,T,B              the frame around it, on each side
//   monitor X,Y,W,H            the whole screen it is on
//   work X,Y,W,H               that screen's part free of task bars
//
//   window_report.exe TITLE [SECONDS]      exit 0 found, 1 not within
//                                          SECONDS (default 60)
//
// It runs aware of every monitor's scale, so that Windows tells it real
// pixels rather than ones scaled for a program that knows nothing of
// scales.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

struct Found
{
    const std::wstring *title;
    HWND window = nullptr;
};

BOOL CALLBACK match(HWND window, LPARAM data)
{
    auto *found = reinterpret_cast<Found *>(data);
    wchar_t text[256];
    const int length = GetWindowTextW(window, text, 256);
    if (IsWindowVisible(window) && GetParent(window) == nullptr &&
        std::wstring(text, length) == *found->title) {
        found->window = window;
        return FALSE;
    }
    return TRUE;
}

HWND findWindow(const std::wstring &title)
{
    Found found{&title};
    EnumWindows(match, reinterpret_cast<LPARAM>(&found));
    return found.window;
}

void print(const char *name, const RECT &r)
{
    std::printf("%s %ld,%ld,%ld,%ld\n", name, r.left, r.top, r.right - r.left, r.bottom - r.top);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2 || argc > 3) {
        std::fputs("usage: window_report TITLE [SECONDS]\n", stderr);
        return 2;
    }
    if (!SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2))
        SetProcessDPIAware();
    std::wstring title(MultiByteToWideChar(CP_UTF8, 0, argv[1], -1, nullptr, 0), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, argv[1], -1, title.data(), int(title.size()));
    title.pop_back(); // the terminating zero, counted above
    const DWORD limit = 1000u * (argc == 3 ? std::strtoul(argv[2], nullptr, 10) : 60u);
    const DWORD started = GetTickCount();
    constexpr DWORD stillFor = 1000, step = 100;

    HWND window = nullptr;
    RECT last{}, now{};
    DWORD still = 0;
    while (GetTickCount() - started < limit) {
        Sleep(step);
        if (!window || !IsWindow(window)) {
            window = findWindow(title);
            still = 0;
            continue;
        }
        GetWindowRect(window, &now);
        still = EqualRect(&now, &last) ? still + step : 0;
        last = now;
        if (still >= stillFor)
            break;
    }
    if (!window || still < stillFor) {
        std::fprintf(stderr, "window_report: no window \"%ls\" that held still within %lu s\n",
                     title.c_str(), limit / 1000);
        return 1;
    }

    RECT outer, client;
    GetWindowRect(window, &outer);
    GetClientRect(window, &client);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    OffsetRect(&client, origin.x, origin.y);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);

    std::printf("dpi %u\n", GetDpiForWindow(window));
    print("client", client);
    std::printf("frame %ld,%ld,%ld,%ld\n", client.left - outer.left, outer.right - client.right,
                client.top - outer.top, outer.bottom - client.bottom);
    print("monitor", monitor.rcMonitor);
    print("work", monitor.rcWork);
    return 0;
}
