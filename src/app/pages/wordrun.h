#pragma once

#include <QList>
#include <QRect>
#include <QStringList>
#include <QWidget>

namespace terevin {

// The words of a piece of a sentence, drawn by one widget. The line lays each word out on its
// own, as a label of that word would be laid out, so that the sentence wraps like text; the
// widget then covers the words where they fell and draws each in its place. Clicks pass through
// to what lies under it, as they did past the labels.
class WordRun : public QWidget {
public:
    explicit WordRun(const QStringList& words, QWidget* parent = nullptr);

    qsizetype wordCount() const { return m_words.size(); }
    const QStringList& words() const { return m_words; }
    // Where the word stands, in the line's coordinates.
    QRect wordGeometry(qsizetype word) const { return m_places.at(word); }
    // The size a label of the word would ask for.
    QSize wordSize(qsizetype word) const;
    // Where the line puts a word, in the line's coordinates; placed() then covers them all.
    void place(qsizetype word, const QRect& geometry);
    void placed();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QStringList m_words;
    mutable QList<QSize> m_sizes;
    QList<QRect> m_places;
};

} // namespace terevin
