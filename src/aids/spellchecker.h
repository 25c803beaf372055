#pragma once

#include "aids/spelldictionary.h"
#include "aids/spellingwords.h"
#include "text/ioresult.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QStringList>

#include <memory>

class QThread;

namespace terevin::aids {

// The spelling of the Polish texts the user writes: the words of a text that the dictionary does
// not know, with the user's own dictionary beside it and the words ignored for the run. The
// dictionary is loaded on a thread of its own, after the window shows; until it is there (and
// where none is installed) no word is misspelt. Everything else happens on the thread that made
// the checker.
class SpellChecker : public QObject {
    Q_OBJECT
public:
    enum class State : quint8 {
        Off,          // not asked to load
        Loading,      // on its way
        Ready,        // checking
        NoDictionary, // no plugin or no Polish dictionary: nothing is checked (failure() says why)
    };

    struct Setup {
        QString plugin;             // the spelling plugin
        QStringList dictionaryDirs; // searched in order for the Polish dictionary's two files
        QString userDictionary;     // the user's own words, one a line; created when the first is added
    };

    explicit SpellChecker(QObject* parent = nullptr);
    ~SpellChecker() override; // waits for a dictionary still loading

    // Starts loading; changed() follows on this thread when the dictionary is ready or is not there.
    void load(const Setup& setup);
    // Lets a dictionary still loading finish, so that the program can end without a thread at work.
    void waitForLoading();

    State state() const { return m_state; }
    bool isReady() const { return m_state == State::Ready; }
    QString failure() const { return m_failure; }
    QString userDictionary() const { return m_userDictionary; }

    // The words of the text that are misspelt, in order.
    QList<TextWord> misspellings(QStringView text);
    QStringList suggestions(const QString& word);
    // The word is right from now on, in this run and the next: it goes into the user's dictionary,
    // which is created, with its folder, when needed. When the file cannot be written the word still
    // counts for this run, and the reason is returned.
    IoResult addToDictionary(const QString& word);
    // The word is right for the rest of this run ("Ignoruj").
    void ignore(const QString& word);

    // Changes whenever a word may be judged differently than before: what was checked with an
    // older generation must be checked again.
    quint32 generation() const { return m_generation; }
    // Where the system keeps Hunspell's dictionaries: the hunspell folders of the data directories.
    static QStringList standardDictionaryDirs();
    // The Polish dictionary's files in a directory: pl_PL.aff and pl_PL.dic.
    static QString affixFile(const QString& dir);
    static QString wordFile(const QString& dir);

signals:
    void changed();

private:
    struct Loaded;
    static std::unique_ptr<Loaded> loadDictionary(const Setup& setup);
    void takeLoaded();
    bool isKnown(QStringView text, const TextWord& word);
    bool dictionaryKnows(const QString& word);
    void markChanged();

    State m_state = State::Off;
    QString m_failure;
    std::unique_ptr<SpellDictionary> m_dictionary;
    QString m_userDictionary;
    QSet<QString> m_userWordSet;
    QSet<QString> m_ignored;
    QHash<QString, bool> m_answers; // the dictionary's answers so far
    quint32 m_generation = 0;
    QThread* m_loader = nullptr;
    std::unique_ptr<Loaded> m_loaded; // written by the loader, taken on this thread
};

} // namespace terevin::aids
