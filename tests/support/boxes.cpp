/*
 * Answers modal message boxes from a timer, because the code that opens one is usually held in the
 * box's own event loop until it closes. A poll that finds a visible box records it, hands it to
 * the test's callback, then clicks an answer if the box is still up. The helpers at the end send
 * mouse clicks a callback can use on its box.
 */
#include "boxes.h"

#include "toolkit/widgets/messagebox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QTest>

#include <algorithm>

const QString Refusal = QStringLiteral("To move click on a Zindlet surrounding the black X Tile");

BoxAnswerer::BoxAnswerer(std::function<void(QMessageBox*)> whileOpen, int pollMs)
    : m_whileOpen(std::move(whileOpen))
{
    connect(&m_timer, &QTimer::timeout, this, &BoxAnswerer::poll);
    m_timer.start(pollMs);
}

void BoxAnswerer::poll()
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible())
        return;
    SeenBox s;
    s.text = box->property(toolkit::messageTextProperty).toString();
    s.shownText = box->text();
    s.title = box->windowTitle();
    s.place = box->frameGeometry().topLeft();
    // The parent may be a control inside a window, so its top-level window is what gets recorded.
    s.owner = box->parentWidget() ? box->parentWidget()->window() : nullptr;
    s.icon = box->icon();
    for (QAbstractButton* b : box->buttons())
        s.buttons << box->standardButton(b);
    // In the order shown, which the button box gives from left to right.
    QList<QAbstractButton*> shown = box->buttons();
    std::sort(shown.begin(), shown.end(),
        [](const QAbstractButton* a, const QAbstractButton* b) { return a->x() < b->x(); });
    for (const QAbstractButton* b : shown)
        s.buttonTexts << b->text();
    if (const QCheckBox* check = box->checkBox()) {
        s.checkText = check->text();
        s.checked = check->isChecked();
    }
    // Recorded before the callback runs, so a box the callback changes or closes is still kept as
    // it opened.
    seen << s;
    if (m_whileOpen)
        m_whileOpen(box);
    if (!box->isVisible())
        return; // answered while it was open
    QAbstractButton* answer = box->button(QMessageBox::Ok);
    if (!answer)
        answer = box->escapeButton();
    QTest::mouseClick(answer, Qt::LeftButton);
}

bool pressButton(QMessageBox* box, const QString& text)
{
    for (QAbstractButton* b : box->buttons())
        if (b->text() == text) {
            // Returns at once, since the click may close the box.
            QTest::mouseClick(b, Qt::LeftButton);
            return true;
        }
    return false;
}

bool clickCheckBox(QMessageBox* box)
{
    QCheckBox* check = box->checkBox();
    if (!check)
        return false;
    QTest::mouseClick(check, Qt::LeftButton);
    return true;
}
