// The app library's one exported entry point; replaced by the real root view.
#include <QWidget>

extern "C" __attribute__((visibility("default"))) bool portiva_app_entry(QWidget* janela, int, char**) {
    return janela != nullptr;
}
