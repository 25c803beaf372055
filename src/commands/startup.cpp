/*
 * Gives a new session its hints, file type registration, options, window placement and recovery
 * directory, and writes options and placement back through OptionsWriter. startSession() runs the
 * steps in order; none returns a result, problems with hints, registration and options go to the
 * prompts, and the next step still runs. Options and placement are read from the first existing
 * file in a list of candidate paths, while writing goes to a single path that DataPaths names.
 */
#include "commands/startup.h"

#include "commands/prompts.h"
#include "platform/filetyperegistration.h"
#include "platform/optionsfile.h"
#include "platform/windowplacement.h"
#include "session/session.h"
#include "text/boundedfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace terevin {

namespace {

QString refusedDataFileMessage(const QString& path)
{
    return u"Plik %1 jest za duży lub nie jest zwykłym plikiem."_s.arg(QDir::toNativeSeparators(path));
}

// The hints are read once; what cannot be read is reported, and the panel stays empty.
void loadHints(Session& session, Prompts& prompts, const QString& path)
{
    // Checked before the file is opened, so an oversized or irregular file is not read at all.
    if (fileFit(path, HintStore::MaxFileBytes) == FileFit::Refused) {
        prompts.tell(Prompts::Icon::Error, u"Błąd!"_s, refusedDataFileMessage(path));
        return;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        prompts.tell(Prompts::Icon::Error, u"Błąd!"_s,
                     u"Nie można wczytać pliku podpowiedzi %1: %2.\nPodpowiedzi nie będą wyświetlane."_s.arg(
                         QDir::toNativeSeparators(path), file.errorString()));
        return;
    }
    QList<HintStore::Problem> problems;
    // The hints that could be read are set before the problems are looked at, so a skipped entry
    // does not cost the user the others.
    session.setHints(HintStore::read(file, &problems));
    if (!problems.isEmpty()) {
        prompts.tell(Prompts::Icon::Warning, u"Uwaga"_s,
                     u"W pliku podpowiedzi %1 pominięto:\n%2"_s.arg(QDir::toNativeSeparators(path),
                                                                    HintStore::describe(problems)));
    }
}

void registerFileType(Prompts& prompts, FileTypeRegistration* registration)
{
    if (!registration)
        return;
    // An empty string means success.
    const QString failure = registration->ensureRegistered();
    if (!failure.isEmpty())
        prompts.tell(Prompts::Icon::Error, u"Błąd!"_s,
                     u"Nie udało się zarejestrować plików .qbt w systemie:\n"_s + failure);
}

// Reads the options file (WczytajOpcje); "Ukryj wszystkie komunikaty" silences the messages.
void readOptions(Session& session, Prompts& prompts, const DataPaths& paths)
{
    Options options;
    for (const QString& path : paths.optionsFilesToRead()) {
        if (QFileInfo::exists(path)) {
            if (!OptionsFile::read(path, &options).ok())
                prompts.tell(Prompts::Icon::Error, u"Błąd!"_s, refusedDataFileMessage(path));
            // The first file that exists ends the search even when it was refused: with two
            // candidates, a refused first one means that the second is not tried.
            break;
        }
    }
    // Reached without any file too; the session then gets default-constructed Options.
    session.setOptions(options);
    session.silenceAll(options.hidesMessages());
    for (const QString& path : paths.windowFilesToRead()) {
        if (QFileInfo::exists(path)) {
            session.setWindowPlacement(WindowPlacementFile::read(path));
            break;
        }
    }
}

} // namespace

void startSession(Session& session, Prompts& prompts, const StartupSources& sources)
{
    loadHints(session, prompts, sources.paths.hintsFile());
    registerFileType(prompts, sources.registration);
    readOptions(session, prompts, sources.paths);
    if (!sources.recoveryDir.isEmpty())
        session.keepRecoveryCopies(sources.recoveryDir);
}

OptionsWriter::OptionsWriter(const Session& session, Prompts& prompts, const DataPaths& paths)
    : m_session(session)
    , m_prompts(prompts)
    , m_paths(paths)
{}

void OptionsWriter::writePlacement()
{
    WindowPlacementFile::write(m_paths.windowFileToWrite(), m_session.windowPlacement());
}

void OptionsWriter::write()
{
    const QString path = m_paths.optionsFileToWrite();
    const IoResult written = OptionsFile::write(path, m_session.options());
    // Every call tries to write, but the box appears once: if three writes in a row fail, the
    // first is told and the other two are silent. A success in between does not reset the flag.
    if (written.ok() || m_failureReported)
        return;
    // Set before the box, so a write made while it is open does not bring up a second one.
    m_failureReported = true;
    m_prompts.tell(Prompts::Icon::Error, u"Błąd!"_s,
                   u"Nie można zapisać pliku opcji %1:\n%2"_s.arg(path, written.reason));
}

} // namespace terevin
