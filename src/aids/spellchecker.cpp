#include "aids/spellchecker.h"

#include "text/atomicfile.h"
#include "text/boundedfile.h"
#include "text/linereader.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QStandardPaths>
#include <QThread>

using namespace Qt::StringLiterals;

namespace terevin::aids {

namespace {

const QString Language = u"pl_PL"_s;
const QString NoDictionary = u"nie znaleziono słownika języka polskiego (pakiet hunspell-pl)"_s;
// Far above any list of words a user adds by hand.
constexpr qint64 MaxUserDictionaryBytes = 4 * 1024 * 1024;
constexpr qint64 MaxUserWordBytes = 1024;
// The dictionary's answers are kept for the words met so far, up to this many.
constexpr qsizetype MaxAnswers = 200000;

struct UserWords {
    QStringList words;
    bool unreadable = false;
};

// The user's dictionary: one word a line, blank lines skipped. A file that is missing holds no
// words; one that cannot be read is kept as it is.
UserWords readUserWords(const QString& path)
{
    UserWords read;
    QFile file(path);
    if (fileFit(path, MaxUserDictionaryBytes) == FileFit::Missing)
        return read;
    if (!openBounded(file, MaxUserDictionaryBytes).ok()) {
        read.unreadable = true;
        return read;
    }
    LineReader lines(file, {MaxUserWordBytes, MaxUserDictionaryBytes});
    while (!lines.atEnd()) {
        const QString word = lines.next().trimmed();
        if (!word.isEmpty() && !lines.lastLineTooLong())
            read.words << word;
    }
    return read;
}

} // namespace

struct SpellChecker::Loaded {
    std::unique_ptr<SpellDictionary> dictionary;
    QString failure;
    UserWords userWords;
};

SpellChecker::SpellChecker(QObject* parent)
    : QObject(parent)
    , m_failure(NoDictionary)
{}

SpellChecker::~SpellChecker()
{
    waitForLoading();
}

void SpellChecker::waitForLoading()
{
    if (m_loader)
        m_loader->wait();
}

QStringList SpellChecker::standardDictionaryDirs()
{
    return QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, u"hunspell"_s,
                                     QStandardPaths::LocateDirectory);
}

QString SpellChecker::affixFile(const QString& dir)
{
    return QDir(dir).filePath(Language + u".aff"_s);
}

QString SpellChecker::wordFile(const QString& dir)
{
    return QDir(dir).filePath(Language + u".dic"_s);
}

void SpellChecker::load(const Setup& setup)
{
    if (m_state != State::Off)
        return;
    m_state = State::Loading;
    m_userDictionary = setup.userDictionary;
    m_loader = QThread::create([this, setup] { m_loaded = loadDictionary(setup); });
    m_loader->setParent(this); // freed with the checker, also when the result was never taken
    m_loader->setObjectName(u"spelling"_s);
    connect(m_loader, &QThread::finished, this, &SpellChecker::takeLoaded);
    m_loader->start(QThread::LowPriority);
}

// On the loader's thread: the plugin, the dictionary and the user's words. The plugin stays
// loaded for the rest of the run, as the dictionary it made needs its code.
std::unique_ptr<SpellChecker::Loaded> SpellChecker::loadDictionary(const Setup& setup)
{
    auto loaded = std::make_unique<Loaded>();
    loaded->userWords = readUserWords(setup.userDictionary);
    QString affix;
    QString words;
    for (const QString& dir : setup.dictionaryDirs) {
        if (QFileInfo(affixFile(dir)).isFile() && QFileInfo(wordFile(dir)).isFile()) {
            affix = affixFile(dir);
            words = wordFile(dir);
            break;
        }
    }
    if (affix.isEmpty()) {
        loaded->failure = NoDictionary;
        return loaded;
    }
    QLibrary plugin(setup.plugin);
    const auto open = reinterpret_cast<OpenDictionary>(plugin.resolve(OpenDictionarySymbol));
    if (!open) {
        loaded->failure = u"nie można wczytać modułu sprawdzania pisowni: %1"_s.arg(plugin.errorString());
        return loaded;
    }
    loaded->dictionary.reset(open(affix, words));
    if (!loaded->dictionary)
        loaded->failure = u"nie można odczytać słownika %1"_s.arg(QDir::toNativeSeparators(words));
    return loaded;
}

void SpellChecker::takeLoaded()
{
    m_loader->deleteLater();
    m_loader = nullptr;
    std::unique_ptr<Loaded> loaded = std::move(m_loaded);
    const QStringList& userWords = loaded->userWords.words;
    m_userWordSet = QSet<QString>(userWords.begin(), userWords.end());
    m_failure = loaded->failure;
    m_dictionary = std::move(loaded->dictionary);
    m_state = m_dictionary ? State::Ready : State::NoDictionary;
    markChanged();
}

void SpellChecker::markChanged()
{
    ++m_generation;
    emit changed();
}

QList<TextWord> SpellChecker::misspellings(QStringView text)
{
    QList<TextWord> misspelt;
    if (!isReady())
        return misspelt;
    for (const TextWord& word : wordsToCheck(text)) {
        if (!isKnown(text, word))
            misspelt << word;
    }
    return misspelt;
}

bool SpellChecker::isKnown(QStringView text, const TextWord& word)
{
    const QString written = text.sliced(word.start, word.length).toString();
    if (m_ignored.contains(written) || m_userWordSet.contains(written) || m_userWordSet.contains(written.toLower()))
        return true;
    if (dictionaryKnows(written))
        return true;
    // An abbreviation is in the dictionary with its full stop ("ul.", "godz.").
    return word.stopAfter && dictionaryKnows(written + u'.');
}

bool SpellChecker::dictionaryKnows(const QString& word)
{
    if (const auto known = m_answers.constFind(word); known != m_answers.cend())
        return *known;
    if (m_answers.size() >= MaxAnswers)
        m_answers.clear();
    const bool known = m_dictionary->knows(word);
    m_answers.insert(word, known);
    return known;
}

QStringList SpellChecker::suggestions(const QString& word)
{
    return isReady() ? m_dictionary->suggestions(word) : QStringList();
}

IoResult SpellChecker::addToDictionary(const QString& word)
{
    const QString added = word.trimmed();
    if (added.isEmpty() || m_userWordSet.contains(added))
        return IoResult::success();
    m_userWordSet.insert(added);
    markChanged();
    // The file as it stands now, with what another window may have added since it was read.
    UserWords onDisk = readUserWords(m_userDictionary);
    if (onDisk.unreadable)
        return IoResult::failure(u"nie można odczytać pliku, więc nie został zmieniony"_s);
    if (!onDisk.words.contains(added))
        onDisk.words << added;
    if (const IoResult folder = makeFolders(QFileInfo(m_userDictionary).absolutePath()); !folder.ok())
        return folder;
    return writeFileAtomically(m_userDictionary, (onDisk.words.join(u'\n') + u'\n').toUtf8());
}

void SpellChecker::ignore(const QString& word)
{
    if (word.isEmpty() || m_ignored.contains(word))
        return;
    m_ignored.insert(word);
    markChanged();
}

} // namespace terevin::aids
