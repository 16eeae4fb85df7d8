// The least a window like the editor's could cost to start: the same 230 x 363 window with the
// same stock Qt controls in the same places, and nothing else: no logic, no files, no tiles.
// bench/startup.sh starts it in turn with the editor and compares the two.

#include <QApplication>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QWidget>

namespace {

constexpr int FrameWidth = 2;

// A sunken frame of the given client size at (left, top), holding a label with the image.
QLabel* framedImage(QWidget* parent, int left, int top, QSize client, QSize imageSize,
                    QColor colour) {
    auto* frame = new QFrame(parent);
    frame->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    frame->setLineWidth(FrameWidth);
    frame->setGeometry(left, top, client.width() + 2 * FrameWidth,
                       client.height() + 2 * FrameWidth);
    auto* inside = new QWidget(frame);
    inside->setGeometry(FrameWidth, FrameWidth, client.width(), client.height());
    QImage image(imageSize, QImage::Format_RGB32);
    image.fill(colour);
    auto* picture = new QLabel(inside);
    picture->setGeometry(QRect(QPoint(0, 0), imageSize));
    picture->setPixmap(QPixmap::fromImage(std::move(image)));
    return picture;
}

template <typename Control>
Control* place(Control* control, int left, int top, int width, int height) {
    control->setGeometry(left, top, width, height);
    return control;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);

    QWidget window;
    window.setWindowTitle(QStringLiteral("Morvane"));
    window.setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    window.setFixedSize(230, 363);

    framedImage(&window, 8, 8, QSize(192, 256), QSize(192, 1024), Qt::white);
    auto* scrollBar = place(new QScrollBar(Qt::Vertical, &window), 204, 8, 16, 260);
    scrollBar->setRange(0, 768);
    scrollBar->setSingleStep(32);
    scrollBar->setPageStep(256);
    place(new QPushButton(&window), 8, 272, 9, 13);
    framedImage(&window, 40, 272, QSize(128, 16), QSize(128, 16), Qt::red);
    place(new QLabel(QStringLiteral("lblcoords"), &window), 176, 272, 49, 25);
    place(new QPushButton(QStringLiteral("Load"), &window), 8, 304, 81, 25);
    place(new QPushButton(QStringLiteral("Save"), &window), 96, 304, 81, 25);
    place(new QLineEdit(QStringLiteral("0"), &window), 184, 304, 41, 25);
    place(new QLineEdit(QStringLiteral("C:\\junk\\"), &window), 8, 336, 217, 19);

    window.show();
    return application.exec();
}
