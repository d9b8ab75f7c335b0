// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/NamedList.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>

namespace {

// Gives marked drop-down lists an accessible interface that reports the caption as name and the
// current entry as value. nameListByCaption() installs a factory once and marks the list with this
// property; when Qt asks for the list's interface, the factory answers for marked lists alone.
constexpr char namedByCaption[] = "quarnelNamedByCaption";

class NamedListAccessible : public QAccessibleWidget
{
public:
    explicit NamedListAccessible(QComboBox* list) : QAccessibleWidget(list, QAccessible::ComboBox)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name:
            return list()->accessibleName();
        case QAccessible::Value:
            return list()->currentText();
        default:
            return QAccessibleWidget::text(t);
        }
    }

    // The entries, as the list shows them when it opens.
    int childCount() const override { return 1; }
    // The single child is the popup's view, through which the entries are reached; indexOfChild()
    // must agree with this numbering.
    QAccessibleInterface* child(int index) const override
    {
        return index == 0 ? QAccessible::queryAccessibleInterface(list()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child && child->object() == list()->view() ? 0 : -1;
    }

    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    // Both actions open the popup, and other names are ignored.
    void doAction(const QString& actionName) override
    {
        if (actionName == showMenuAction() || actionName == pressAction())
            list()->showPopup();
    }

private:
    // The cast holds because the constructor accepts nothing but a QComboBox.
    QComboBox* list() const { return static_cast<QComboBox*>(widget()); }
};

QAccessibleInterface* namedListFactory(const QString&, QObject* object)
{
    auto* list = qobject_cast<QComboBox*>(object);
    // An unmarked list has no such property, which reads as false; the null result lets Qt try its
    // other factories.
    if (list && list->property(namedByCaption).toBool())
        return new NamedListAccessible(list);
    return nullptr;
}

} // namespace

void nameListByCaption(QComboBox* list)
{
    // The static runs the installation at the first call only, however many lists are named.
    static const bool installed = [] {
        QAccessible::installFactory(namedListFactory);
        return true;
    }();
    Q_UNUSED(installed);
    // Qt keeps an interface once it is made, so a mark set after the first query would have no
    // effect.
    list->setProperty(namedByCaption, true);
}
