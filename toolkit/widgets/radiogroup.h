#ifndef ZINDLETS_TOOLKIT_WIDGETS_RADIOGROUP_H
#define ZINDLETS_TOOLKIT_WIDGETS_RADIOGROUP_H

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

namespace toolkit {

// A captioned group of radio items in one column. clicked() is raised once each time another item
// than the selected one becomes checked, however it was chosen: a click, the arrow keys, a screen
// reader's toggle or press. Setting itemIndex from code raises nothing. The caption and the items
// are drawn in the font given. The group takes name as its object name, and its items name0 ...,
// as "RadioGroup1Item0", so that tests and screen-reader tools find each.
class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    RadioGroup(const QString& name, const QString& caption, const QStringList& items, const QFont& font,
        QWidget* parent = nullptr);

    int itemIndex() const { return m_index; }
    void setItemIndex(int index);
    QRadioButton* item(int index) const;
    int count() const;

    void setColor(const QColor& color);
    QColor color() const;
    void setTextColor(const QColor& color);

signals:
    void clicked();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrangeItems();

    QButtonGroup* m_group;
    int m_index = -1;
};

} // namespace toolkit

#endif
