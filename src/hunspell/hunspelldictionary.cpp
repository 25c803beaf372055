// The spelling plugin: Hunspell's dictionary behind the program's own interface. The editor loads
// it on a thread of its own the first time it checks spelling.
#include "aids/spelldictionary.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <hunspell/hunspell.hxx>

#include <memory>
#include <optional>

namespace {

class HunspellDictionary : public terevin::aids::SpellDictionary {
public:
    HunspellDictionary(const QByteArray& affixFile, const QByteArray& wordFile)
        : m_hunspell(affixFile.constData(), wordFile.constData())
        , m_encoder(m_hunspell.get_dict_encoding().c_str())
        , m_decoder(m_hunspell.get_dict_encoding().c_str())
    {}

    bool canEncode() const { return m_encoder.isValid() && m_decoder.isValid(); }

    bool knows(const QString& word) override
    {
        const std::optional<std::string> encoded = encode(word);
        return !encoded || m_hunspell.spell(*encoded);
    }

    QStringList suggestions(const QString& word) override
    {
        QStringList out;
        const std::optional<std::string> encoded = encode(word);
        if (!encoded)
            return out;
        for (const std::string& suggestion : m_hunspell.suggest(*encoded)) {
            m_decoder.resetState();
            QString decoded = m_decoder.decode(QByteArray::fromStdString(suggestion));
            if (!m_decoder.hasError())
                out << decoded;
        }
        return out;
    }

private:
    // The word in the dictionary's encoding (ISO 8859-2 for Polish); nothing when a character
    // of it has no place there.
    std::optional<std::string> encode(const QString& word)
    {
        m_encoder.resetState();
        const QByteArray bytes = m_encoder.encode(word);
        if (m_encoder.hasError())
            return std::nullopt;
        return bytes.toStdString();
    }

    Hunspell m_hunspell;
    QStringEncoder m_encoder;
    QStringDecoder m_decoder;
};

} // namespace

extern "C" Q_DECL_EXPORT terevin::aids::SpellDictionary* terevin_open_dictionary(const QString& affixFile,
                                                                                 const QString& wordFile)
{
    // Hunspell reports no failure of its own: an unreadable file gives an empty dictionary.
    QFile affix(affixFile);
    QFile words(wordFile);
    if (!affix.open(QIODevice::ReadOnly) || !words.open(QIODevice::ReadOnly))
        return nullptr;
    auto dictionary = std::make_unique<HunspellDictionary>(QFile::encodeName(affixFile), QFile::encodeName(wordFile));
    if (!dictionary->canEncode())
        return nullptr;
    return dictionary.release();
}
