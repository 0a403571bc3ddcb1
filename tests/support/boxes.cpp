#include "boxes.h"

#include "toolkit/widgets/messagebox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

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
    s.owner = box->parentWidget() ? box->parentWidget()->window() : nullptr;
    s.icon = box->icon();
    for (QAbstractButton* b : box->buttons())
        s.buttons << box->standardButton(b);
    seen << s;
    if (m_whileOpen)
        m_whileOpen(box);
    if (!box->isVisible())
        return; // answered while it was open
    QAbstractButton* ok = box->button(QMessageBox::Ok);
    QTest::mouseClick(ok, Qt::LeftButton);
}
