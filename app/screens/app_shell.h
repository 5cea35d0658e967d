#pragma once

#include <QWidget>

namespace portiva {

class AppController;

// The signed-in frame. For now a plain page with the user's name and a way
// out; the tabs, menu and notices come with the shell itself.
class AppShell : public QWidget {
    Q_OBJECT
public:
    explicit AppShell(AppController& app, QWidget* parent = nullptr);

private:
    AppController& app_;
};

}  // namespace portiva
