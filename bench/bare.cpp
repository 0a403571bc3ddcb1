// A bare Qt Widgets window of the game's controls, for comparison: what the toolkit alone costs.
// "bare_window show" shows it and runs the loop; "bare_window construct" builds it and returns.
#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleFactory>
#include <QTextEdit>

#include <cstring>

#include <valgrind/callgrind.h>

namespace {

// Builds a fixed tree of widgets, placed by pixel geometry with no layouts, and either counts the
// cost of building it or shows it. Each widget is parented to the window or to something inside
// it, so the caller owns only the returned window, and deleting that frees the rest. A
// QApplication must exist before the call.
QWidget* build()
{
    auto* window = new QWidget;
    window->setWindowTitle(QStringLiteral("Bare"));
    window->setFixedSize(545, 433);
    window->move(157, 94);
    auto* board = new QFrame(window);
    board->setGeometry(0, 0, 433, 433);
    board->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    for (int p = 0; p < 49; ++p) {
        auto* square = new QFrame(board);
        // Row by row, seven to a row: p = 10 is column 3, row 1, so x = 184 and y = 72. Squares
        // are 60 wide at steps of 56, so neighbours overlap by 4 pixels.
        square->setGeometry(16 + 56 * (p % 7), 16 + 56 * (p / 7), 60, 60);
        square->setFrameStyle(QFrame::Panel | QFrame::Raised);
        auto* tile = new QPushButton(QStringLiteral("O"), square);
        tile->setGeometry(9, 9, 40, 40);
    }
    auto* help = new QFrame(board);
    help->setGeometry(16, 16, 396, 399);
    new QTextEdit(help);
    // Hidden explicitly, so showing the window later does not show it over the squares.
    help->hide();
    auto* side = new QFrame(window);
    side->setGeometry(428, 0, 117, 433);
    side->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    (new QPushButton(QStringLiteral("HELP"), side))->setGeometry(16, 16, 81, 25);
    auto* group = new QGroupBox(QStringLiteral("Difficulty"), side);
    group->setGeometry(14, 48, 83, 121);
    for (int i = 0; i < 5; ++i)
        (new QRadioButton(QStringLiteral("Level %1").arg(i), group))->setGeometry(8, 16 + 20 * i, 70, 18);
    (new QPushButton(QStringLiteral("New Game"), side))->setGeometry(14, 168, 83, 25);
    (new QPushButton(QStringLiteral("Undo"), side))->setGeometry(28, 208, 57, 17);
    (new QLabel(QStringLiteral("Moves"), side))->setGeometry(16, 232, 47, 16);
    (new QLabel(QStringLiteral("0"), side))->setGeometry(64, 232, 9, 16);
    (new QLabel(QStringLiteral("Visit us at:"), side))->setGeometry(16, 296, 76, 16);
    (new QLabel(QStringLiteral("zin.example"), side))->setGeometry(13, 312, 86, 16);
    (new QPushButton(QStringLiteral("Close"), side))->setGeometry(20, 392, 73, 25);
    return window;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Set before any widget exists, so none has to be restyled afterwards.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // Any other argument, or none, falls through to showing the window.
    if (argc > 1 && std::strcmp(argv[1], "construct") == 0) {
        CALLGRIND_START_INSTRUMENTATION;
        QWidget* window = build();
        CALLGRIND_STOP_INSTRUMENTATION;
        // Deleted after counting stops, so teardown stays out of the figure.
        delete window;
        return 0;
    }
    QWidget* window = build();
    window->show();
    return QApplication::exec();
}
