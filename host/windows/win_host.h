// Windows-only parts of the host: console, COM, title-bar theme, resources.
// Plain Win32 so it builds with MSVC and with the MinGW-w64 cross compiler;
// host/main.cpp calls it around Qt's own window and message loop.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <string>
#include <vector>

namespace portiva::win {

inline constexpr int kIdIcone = 101;
// DWMWA_USE_IMMERSIVE_DARK_MODE; older SDK headers do not name it.
inline constexpr DWORD kAtributoModoEscuro = 20;

// Log output goes to the parent's console. Without one, and only under a
// debugger, a new console is opened so the diagnostic lines are visible.
void prepararConsole();

// Apartment-threaded COM for the lifetime of the object (main thread only).
class ApartamentoCom {
public:
    ApartamentoCom();
    ~ApartamentoCom();
    ApartamentoCom(const ApartamentoCom&) = delete;
    ApartamentoCom& operator=(const ApartamentoCom&) = delete;
    bool iniciado() const { return SUCCEEDED(resultado_); }

private:
    HRESULT resultado_;
};

// Writes UTF-8 text to standard output: the file or pipe it was redirected
// to, else the console attached by prepararConsole (as UTF-16, so accents
// survive the console's code page). Without either, nothing is written.
void escreverNaSaida(const std::string& texto);

// The command line split into arguments without the program name, each in
// UTF-8; an argument that is not valid UTF-16 becomes empty.
std::vector<std::string> argumentosUtf8();
std::string paraUtf8(const wchar_t* texto);
std::wstring paraUtf16(const std::string& texto);

// "AppsUseLightTheme" of the current user; false when it cannot be read.
bool lerAppsUsamTemaClaro(DWORD& valor);

// Dark title bar when the user's apps use the dark theme; unreadable
// registry value: the title bar is left as it is.
void aplicarTemaDaBarra(HWND janela);

// True for the messages after which the title-bar theme must be re-applied.
bool pedeTemaDaBarra(const MSG& msg);

// The executable's icon group 101 on the window (big and small sizes).
void aplicarIcone(HWND janela);

}  // namespace portiva::win
