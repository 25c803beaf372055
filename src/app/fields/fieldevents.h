#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QWidget>

namespace terevin {

class FieldView;

// Turns what the user does with a field's widgets into the field events of the program:
//  - clicked: a mouse click on the field, one of its items, or a date edit's calendar
//    button; also for the named captions that have hints;
//  - editingDone: the field lost the focus, or Enter was released in it, also without a
//    change. Focus that moves to the field's own popup (a combo's list, the calendar) or to
//    a message box is not leaving the field;
//  - focusedByKeyboard: the field took the focus from the keyboard (Tab, a key of the window's)
//    or from the program (a finding chosen in the list), not from a click;
//  - filesDropped: files dropped on a field are opened as a document, never typed into it.
class FieldEvents : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    void watchField(FieldView* view);
    void watchCaption(QWidget* caption);

signals:
    void clicked(QWidget* control);
    void editingDone(int fieldIndex);
    void focusedByKeyboard(QWidget* control);
    void filesDropped(const QList<QUrl>& urls);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Watched {
        QPointer<QWidget> control; // the field widget or the caption
        int fieldIndex = -1;       // -1 for a caption
        bool hintOnClick = true;   // its clicks show hints
    };
    void watchTree(QWidget* root, const Watched& target);

    QHash<QObject*, Watched> m_watched;
};

} // namespace terevin
