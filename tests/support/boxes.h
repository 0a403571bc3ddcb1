#ifndef ZINDLETS_TESTS_SUPPORT_BOXES_H
#define ZINDLETS_TESTS_SUPPORT_BOXES_H

#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QPoint>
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
};

// Answers every modal message box that opens while it lives, by clicking its OK button, and
// records what it saw. whileOpen runs first, with the box still up.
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
