// Reads the picture on the Windows clipboard and writes it as a BMP file,
// so that a test can look at what Ctrl+C put there from the Windows side,
// without going through Wine's bridge to the X clipboard.
//
//   clipboard_picture.exe OUT.bmp     exit 0 written, 1 no picture there
#include <windows.h>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fputs("usage: clipboard_picture OUT.bmp\n", stderr);
        return 2;
    }
    // Another program may hold the clipboard open for a moment.
    bool opened = false;
    for (int attempt = 0; attempt < 50 && !opened; ++attempt) {
        opened = OpenClipboard(nullptr) != 0;
        if (!opened)
            Sleep(100);
    }
    if (!opened) {
        std::fputs("clipboard_picture: cannot open the clipboard\n", stderr);
        return 1;
    }
    int status = 1;
    if (HANDLE data = GetClipboardData(CF_DIB)) {
        const auto *dib = static_cast<const unsigned char *>(GlobalLock(data));
        const SIZE_T size = GlobalSize(data);
        const auto *info = reinterpret_cast<const BITMAPINFOHEADER *>(dib);
        // A BMP file is the DIB behind a file header that says where the
        // pixels start: after the info header and any colour masks or table.
        DWORD masks = info->biCompression == BI_BITFIELDS ? 3 * sizeof(DWORD) : 0;
        DWORD colours = info->biClrUsed         ? info->biClrUsed
                        : info->biBitCount <= 8 ? (1u << info->biBitCount)
                                                : 0;
        BITMAPFILEHEADER header{};
        header.bfType = 0x4d42; // "BM"
        header.bfSize = static_cast<DWORD>(sizeof header + size);
        header.bfOffBits =
            static_cast<DWORD>(sizeof header + info->biSize + masks + colours * sizeof(RGBQUAD));
        if (FILE *out = std::fopen(argv[1], "wb")) {
            bool written = std::fwrite(&header, sizeof header, 1, out) == 1 &&
                           std::fwrite(dib, 1, size, out) == size;
            status = std::fclose(out) == 0 && written ? 0 : 1;
        }
        GlobalUnlock(data);
    } else {
        std::fputs("clipboard_picture: no picture on the clipboard\n", stderr);
    }
    CloseClipboard();
    return status;
}
