// Starts the editor: its one window, shown until the user closes it.
#include "frmMorvane.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    morvane::frmMorvane window;
    window.show();
    return app.exec();
}
