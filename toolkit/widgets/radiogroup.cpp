#include "toolkit/widgets/radiogroup.h"

#include <QButtonGroup>
#include <QRadioButton>

namespace toolkit {

namespace {
    // A click anywhere on an item's row selects it, not only on its circle and text.
    class RadioItem : public QRadioButton {
    public:
        using QRadioButton::QRadioButton;

    protected:
        bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
    };
}

RadioGroup::RadioGroup(
    const QString& name, const QString& caption, const QStringList& items, const QFont& font, QWidget* parent)
    : QGroupBox(parent)
    , m_group(new QButtonGroup(this))
{
    setObjectName(name);
    // The font before the caption: a group box measures its caption as it is given, and a font
    // it would be measured in only to be replaced costs a font load of its own.
    setFont(font);
    setTitle(caption);
    setAutoFillBackground(true);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new RadioItem(items[i], this);
        button->setObjectName(QStringLiteral("%1Item%2").arg(name).arg(i));
        m_group->addButton(button, i);
    }
    // The change of the checked item is the event, not a click: a screen reader's toggle checks
    // an item without clicking it. A click and the arrow keys check it too, so each way raises
    // the event once.
    connect(m_group, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (!checked || id == m_index)
            return;
        m_index = id;
        emit clicked();
    });
    arrangeItems();
}

void RadioGroup::setItemIndex(int index)
{
    m_index = index;
    if (QAbstractButton* button = m_group->button(index))
        button->setChecked(true);
}

QRadioButton* RadioGroup::item(int index) const
{
    return qobject_cast<QRadioButton*>(m_group->button(index));
}

int RadioGroup::count() const
{
    return static_cast<int>(m_group->buttons().size());
}

void RadioGroup::setColor(const QColor& color)
{
    QPalette pal = palette();
    if (pal.color(QPalette::Window) == color)
        return;
    pal.setColor(QPalette::Window, color);
    setPalette(pal);
}

QColor RadioGroup::color() const
{
    return palette().color(QPalette::Window);
}

void RadioGroup::setTextColor(const QColor& color)
{
    QPalette pal = palette();
    for (auto group : { QPalette::Active, QPalette::Inactive }) {
        pal.setColor(group, QPalette::WindowText, color);
        pal.setColor(group, QPalette::Text, color);
        pal.setColor(group, QPalette::ButtonText, color);
    }
    setPalette(pal);
}

void RadioGroup::resizeEvent(QResizeEvent* event)
{
    QGroupBox::resizeEvent(event);
    arrangeItems();
}

// The items share the height below the caption evenly, as the classic radio group lays them out.
void RadioGroup::arrangeItems()
{
    const auto buttons = m_group->buttons();
    if (buttons.isEmpty())
        return;
    const int top = fontMetrics().height();
    const int slot = (height() - top - 4) / static_cast<int>(buttons.size());
    for (int i = 0; i < buttons.size(); ++i)
        buttons[i]->setGeometry(8, top + i * slot + (slot - fontMetrics().height() - 2) / 2, width() - 12,
            fontMetrics().height() + 2);
}

} // namespace toolkit
