/*
 * Supplies Qt with accessible interfaces for two kinds of widget and leaves the rest to Qt. A
 * factory, registered once, picks by class name; the combo's interface keeps no copy of name,
 * value or popup state but reads them from the widget at each query.
 */
#include "app/pages/pageaccessibility.h"

#include "app/fields/fieldwidgets.h"
#include "app/pages/wordrun.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>

using namespace Qt::StringLiterals;

namespace terevin {

namespace {

class AccessibleCombo : public QAccessibleWidget {
public:
    explicit AccessibleCombo(QComboBox* combo)
        : QAccessibleWidget(combo, QAccessible::ComboBox)
    {}

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name:
            return combo()->accessibleName();
        case QAccessible::Value:
            return combo()->currentText();
        default:
            return QAccessibleWidget::text(t);
        }
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = combo()->isEditable();
        s.expandable = true;
        s.expanded = combo()->view() && combo()->view()->isVisible();
        // Derived from expanded, so exactly one of the two is set.
        s.collapsed = !s.expanded;
        return s;
    }

    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    void doAction(const QString& action) override
    {
        // Either action opens the list; neither closes it.
        if (action == showMenuAction() || action == pressAction())
            combo()->showPopup();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    // The cast holds because fieldInterface makes this interface only for a combo field.
    QComboBox* combo() const { return static_cast<QComboBox*>(widget()); }
};

QAccessibleInterface* fieldInterface(const QString& className, QObject* object)
{
    if (className == u"terevin::ComboField"_s)
        return new AccessibleCombo(static_cast<QComboBox*>(object));
    // Qt asks for each class name up the inheritance chain, so this name comes up for other
    // widgets too; the cast picks out the word runs.
    if (className == u"QWidget"_s) {
        if (auto* words = dynamic_cast<WordRun*>(object))
            return new QAccessibleWidget(words, QAccessible::StaticText, words->accessibleName());
    }
    // Null lets Qt go on to its other factories and base classes.
    return nullptr;
}

} // namespace

void installPageAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(&fieldInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace terevin
