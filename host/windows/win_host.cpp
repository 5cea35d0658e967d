/*
 * Gives the host its Windows services: console output, a COM scope, conversion between UTF-8 and
 * UTF-16, and the window's title-bar theme and icon. prepararConsole has to run before
 * escreverNaSaida if console output is wanted, since the latter opens whatever console the process
 * has at each call and closes it again. For the theme, pedeTemaDaBarra picks out the relevant
 * messages and aplicarTemaDaBarra then reads the registry afresh, so no theme state is kept
 * between calls.
 */
#include "win_host.h"

#include <dwmapi.h>
#include <fcntl.h>
#include <io.h>
#include <objbase.h>
#include <shellapi.h>

#include <cstdio>
#include <iostream>

namespace portiva::win {

namespace {

void redirecionar(FILE* fluxo, const char* modo, int descritor) {
    FILE* novo = nullptr;
    if (freopen_s(&novo, "CONOUT$", modo, fluxo) == 0) return;
    // CONOUT$ could not be reopened: point the C descriptor at stdout's handle instead.
    const int origem = _fileno(stdout);
    if (origem >= 0) _dup2(origem, descritor);
}

}  // namespace

void prepararConsole() {
    if (AttachConsole(ATTACH_PARENT_PROCESS)) return;
    if (!IsDebuggerPresent()) return;
    if (!AllocConsole()) return;
    redirecionar(stdout, "w", 1);
    redirecionar(stderr, "w", 2);
    // The iostreams buffer on their own; tie them back to the reopened C streams.
    std::ios::sync_with_stdio(true);
    // Writes made before a console existed may have left error flags set; until they are cleared
    // the stream drops all further output.
    std::cout.clear();
    std::cerr.clear();
}

ApartamentoCom::ApartamentoCom()
    : resultado_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}

ApartamentoCom::~ApartamentoCom() {
    // S_FALSE (COM already initialised on this thread) also counts as success and needs its own
    // CoUninitialize. A failed call, such as one on a thread in another apartment mode, must not
    // be balanced.
    if (SUCCEEDED(resultado_)) CoUninitialize();
}

std::string paraUtf8(const wchar_t* texto) {
    if (texto == nullptr || *texto == L'\0') return {};
    const int tamanho =
        WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, texto, -1, nullptr, 0, nullptr, nullptr);
    // With length -1 the count includes the NUL, so 1 means no text and 0 means failure, for
    // instance a lone surrogate. "é" gives 3: two bytes plus the NUL, which is cut off below.
    if (tamanho <= 1) return {};
    std::string saida(static_cast<size_t>(tamanho), '\0');
    if (WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, texto, -1, saida.data(), tamanho,
                            nullptr, nullptr) != tamanho)
        return {};
    saida.resize(static_cast<size_t>(tamanho) - 1);  // the terminating NUL
    return saida;
}

std::wstring paraUtf16(const std::string& texto) {
    if (texto.empty()) return {};
    // The explicit length means no NUL is counted, so nothing has to be trimmed afterwards.
    // Without MB_ERR_INVALID_CHARS, malformed bytes do not make the call fail.
    const int tamanho = MultiByteToWideChar(CP_UTF8, 0, texto.data(), static_cast<int>(texto.size()), nullptr, 0);
    if (tamanho <= 0) return {};
    std::wstring saida(static_cast<size_t>(tamanho), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, texto.data(), static_cast<int>(texto.size()), saida.data(), tamanho);
    return saida;
}

void escreverNaSaida(const std::string& texto) {
    DWORD escritos = 0;
    HANDLE saida = GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD modo = 0;
    // GetConsoleMode fails on anything that is not a console, which is how a file or pipe is
    // recognised.
    if (saida != nullptr && saida != INVALID_HANDLE_VALUE && !GetConsoleMode(saida, &modo)) {
        // Redirected to a file or a pipe: the bytes as they are.
        WriteFile(saida, texto.data(), static_cast<DWORD>(texto.size()), &escritos, nullptr);
        return;
    }
    // A GUI program has no standard handles of its own: write to the console
    // it attached to, if any.
    HANDLE console = CreateFileW(L"CONOUT$", GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (console == INVALID_HANDLE_VALUE) return;
    const std::wstring largo = paraUtf16(texto);
    WriteConsoleW(console, largo.data(), static_cast<DWORD>(largo.size()), &escritos, nullptr);
    CloseHandle(console);
}

std::vector<std::string> argumentosUtf8() {
    std::vector<std::string> saida;
    int total = 0;
    LPWSTR* lista = CommandLineToArgvW(GetCommandLineW(), &total);
    if (lista == nullptr) return saida;
    // An argument that fails to convert is still pushed, as an empty string, so the later ones
    // keep their positions.
    for (int i = 1; i < total; ++i) saida.push_back(paraUtf8(lista[i]));
    LocalFree(lista);
    return saida;
}

bool lerAppsUsamTemaClaro(DWORD& valor) {
    DWORD tamanho = sizeof(valor);
    const LSTATUS st = RegGetValueW(HKEY_CURRENT_USER,
                                    L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                                    L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &valor, &tamanho);
    return st == ERROR_SUCCESS;
}

void aplicarTemaDaBarra(HWND janela) {
    if (janela == nullptr) return;
    // The registry value says "light", the window attribute says "dark", hence the inversion: 0
    // gives TRUE, anything else FALSE.
    DWORD claro = 1;
    if (!lerAppsUsamTemaClaro(claro)) return;
    const BOOL escuro = claro == 0 ? TRUE : FALSE;
    DwmSetWindowAttribute(janela, kAtributoModoEscuro, &escuro, sizeof(escuro));
}

bool pedeTemaDaBarra(const MSG& msg) {
    if (msg.message == WM_DWMCOLORIZATIONCOLORCHANGED) return true;
    // Switching apps between light and dark arrives as this setting change,
    // after which Qt may restyle the frame itself; ours must win.
    if (msg.message == WM_SETTINGCHANGE && msg.lParam != 0)
        return lstrcmpW(reinterpret_cast<LPCWSTR>(msg.lParam), L"ImmersiveColorSet") == 0;
    return false;
}

void aplicarIcone(HWND janela) {
    if (janela == nullptr) return;
    HINSTANCE modulo = GetModuleHandleW(nullptr);
    // LR_SHARED leaves the icon owned by the system, so it must not be destroyed here and stays
    // valid while the window uses it.
    const auto carregar = [modulo](int lado) {
        return static_cast<HICON>(LoadImageW(modulo, MAKEINTRESOURCEW(kIdIcone), IMAGE_ICON, lado,
                                             lado, LR_DEFAULTCOLOR | LR_SHARED));
    };
    if (HICON grande = carregar(GetSystemMetrics(SM_CXICON)))
        SendMessageW(janela, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(grande));
    if (HICON pequeno = carregar(GetSystemMetrics(SM_CXSMICON)))
        SendMessageW(janela, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(pequeno));
}

}  // namespace portiva::win
