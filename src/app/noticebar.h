#pragma once

#include <QFrame>
#include <QList>
#include <QString>

class QLabel;
class QPushButton;

namespace terevin {

// An informational message of the hint panel ("Informacja", with "OK" and "Nie pokazuj tego
// komunikatu"), shown in the panel rather than in a box of its own: it never takes the keyboard,
// so what the user types after clicking a field goes into the field. A message that comes while
// another one stands waits until that one is answered; one already standing or waiting is not
// shown twice.
class NoticeBar : public QFrame {
    Q_OBJECT
public:
    enum Answer { Ok = 0, DoNotShowAgain = 1 };

    explicit NoticeBar(QWidget* parent = nullptr);

    void post(int notice, const QString& text);
    // The message standing now, -1 for none.
    int shownNotice() const { return m_queue.isEmpty() ? -1 : m_queue.first().notice; }
    QString text() const;
    QPushButton* okButton() const { return m_ok; }
    QPushButton* silenceButton() const { return m_silence; }

signals:
    void answered(int notice, NoticeBar::Answer answer);

protected:
    // Escape answers as it does in a message box: "Nie pokazuj tego komunikatu".
    void keyPressEvent(QKeyEvent* event) override;

private:
    void answer(Answer answer);
    void showFirst();

    struct Posted {
        int notice;
        QString text;
    };
    QList<Posted> m_queue;
    QLabel* m_icon;
    QLabel* m_text;
    QPushButton* m_ok;
    QPushButton* m_silence;
};

} // namespace terevin
