#ifndef ZINDLETS_TESTS_SUPPORT_BOXES_H
#define ZINDLETS_TESTS_SUPPORT_BOXES_H

#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QPoint>
#include <QStringList>
#include <QTimer>

#include <functional>

// The move rule's refusal.
extern const QString Refusal;

// What a test saw of a modal box before it answered it.
struct SeenBox {
    QString text; // as the game gave it, carriage returns and all
    QString shownText; // as the box shows it
    QString title;
    QPoint place; // top-left corner of the box's frame on screen
    const QWidget* owner = nullptr; // the window the box stands for, none for a box of its own
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QList<QMessageBox::StandardButton> buttons;
    QStringList buttonTexts; // as shown, in their order
    QString checkText; // the check box's, none for a box without one
    bool checked = false; // the check box as the box opened
};

// Presses the box's button shown as text; false, and nothing pressed, if it has none.
bool pressButton(QMessageBox* box, const QString& text);
// Clicks the box's check box; false if it has none.
bool clickCheckBox(QMessageBox* box);

// Answers every modal message box that opens while it lives, by clicking its OK button, or for a
// box without one the button that Escape presses, and records what it saw. whileOpen runs first,
// with the box still up, and may answer it itself.
class BoxAnswerer : public QObject {
    Q_OBJECT
public:
    explicit BoxAnswerer(std::function<void(QMessageBox*)> whileOpen = {}, int pollMs = 5);

    QList<SeenBox> seen;

private:
    void poll();

    QTimer m_timer;
    std::function<void(QMessageBox*)> m_whileOpen;
};

#endif
