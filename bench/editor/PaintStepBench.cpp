// One paint step: a mouse move with the left button held onto a new cell of the map, sent
// through Qt's event system to the real handler (cursor, label, one tile copy, refresh), then
// Qt paints whatever is pending. The floor does the least such a step can with stock Qt parts.

#include "AgainstFloor.h"
#include "ControlNative.h"
#include "OffscreenBench.h"
#include "PaintFloor.h"
#include "TileMap.h"
#include "frmMorvane.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPointF>
#include <benchmark/benchmark.h>

namespace {

using morvane::TileMap;

constexpr double Target = 1.5;
constexpr int Batch = 16;
constexpr int VisibleRows = 16; // what the view shows with the scroll bar at 0

// The map's picture box has no frame, so its widget is its own client area.
QWidget* mapBox(morvane::frmMorvane& window) {
    return morvane::widgetOf(window.window())->findChild<QWidget*>(QStringLiteral("Map"));
}

void sendLeftDrag(QWidget* target, QPointF at) {
    QMouseEvent move(QEvent::MouseMove, at, target->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(target, &move);
}

void BM_PaintStep(benchmark::State& state) {
    morvane::frmMorvane window(morvane::bench::startFolder());
    window.show();
    morvane::bench::PaintFloor floor;
    QWidget* map = mapBox(window);
    if (map == nullptr) {
        state.SkipWithError("the window has no map picture box");
        return;
    }
    QCoreApplication::processEvents();

    // Walk the visible cells so that every step lands on a new one.
    int floorCell = 0;
    int subjectCell = 0;
    const int cells = TileMap::Columns * VisibleRows;
    morvane::bench::measureAgainstFloor(
        state, Target, Batch,
        [&] {
            floorCell = (floorCell + 1) % cells;
            floor.step(floorCell % TileMap::Columns, floorCell / TileMap::Columns);
            QCoreApplication::processEvents();
        },
        [&] {
            subjectCell = (subjectCell + 1) % cells;
            const QPointF at(16 * (subjectCell % TileMap::Columns) + 8.0,
                             16 * (subjectCell / TileMap::Columns) + 8.0);
            sendLeftDrag(map, at);
            QCoreApplication::processEvents();
        });

    // The steps went through the handler: the label names the last cell moved onto.
    const auto* label =
        morvane::widgetOf(window.window())->findChild<QLabel*>(QStringLiteral("lblCoords"));
    const QString expected = QStringLiteral("X:%1 Y:%2")
                                 .arg(subjectCell % TileMap::Columns)
                                 .arg(subjectCell / TileMap::Columns);
    if (label == nullptr || label->text() != expected) {
        state.SkipWithError("the mouse moves did not reach the map's handler");
    }
}

BENCHMARK(BM_PaintStep)->UseRealTime();

} // namespace
