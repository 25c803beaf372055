/*
 * Decodes and sorts the program's arguments, and runs the commands that need no window. The
 * arguments are decoded first, then classified, and run takes them with the option in first place.
 * Exports of forms are done here, the register is handed on to its own command. Results asked for
 * go to standard output, problems to standard error, and the returned number is the exit code.
 */
#include "cli/commandline.h"

#include "cli/registercommand.h"
#include "cli/standarderror.h"
#include "commands/formoutput.h"
#include "document/documentfile.h"
#include "export/formexport.h"
#include "platform/datapaths.h"

#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace terevin::cli {

namespace {

// Printed by --help on standard output, and after the message of a usage error on standard error.
// It is a raw string: line breaks and quotes come out as typed here.
const QString Usage = uR"(Użycie:
  terevin [PLIK.qbt]
      otwiera dokumentację wypadku w oknie edytora
  terevin --export karta|protokol|zkw PLIK.qbt WYJŚCIE.htm
      zapisuje wybrany formularz jako stronę HTML do pliku WYJŚCIE.htm
  terevin --export all PLIK.qbt KATALOG
      zapisuje wszystkie trzy formularze do katalogu KATALOG
      ("Karta wypadku.htm", "Protokół wypadku.htm", "Z-KW.htm")
  terevin --pdf karta|protokol|zkw PLIK.qbt WYJŚCIE.pdf
      zapisuje wybrany formularz jako plik PDF (strony A4, jak w wydruku)
  terevin --pdf all PLIK.qbt KATALOG
      zapisuje wszystkie trzy formularze jako pliki PDF do katalogu KATALOG
      ("Karta wypadku.pdf", "Protokół wypadku.pdf", "Z-KW.pdf")
  terevin --register KATALOG WYJŚCIE.pdf|.html|.csv|.xlsx [--year RRRR] [--database postgresql://…]
      zapisuje rejestr wypadków przy pracy z dokumentów katalogu KATALOG i jego podkatalogów;
      wartości wpisane w rejestrze są w pliku rejestr-wypadkow.sqlite tego katalogu, a z --database
      w bazie serwera PostgreSQL (hasło najlepiej w ~/.pgpass lub w zmiennej PGPASSWORD)
  terevin --help       pokazuje tę pomoc
  terevin --version    pokazuje wersję programu
)"_s;

QTextStream& out()
{
    // One stream for the whole run; it buffers, so callers flush it before they return.
    static QTextStream stream(stdout);
    return stream;
}

// Also handed to the register command as a callback, so that wrong usage there ends with the same
// text and code.
int usageError(const QString& message)
{
    err() << u"terevin: "_s << message << u"\n\n"_s << Usage;
    err().flush();
    return 2;
}

// The order keeps failures cheap: form name, then output paths, then the document, then the
// folder, and only then is a form written.
int exportForms(FormOutput::Format format, const QString& which, const QString& documentPath, const QString& output)
{
    std::vector<const ExportedForm*> forms;
    for (const ExportedForm& form : exportedForms()) {
        if (which == u"all" || which == QString::fromUtf16(form.commandLineName))
            forms.push_back(&form);
    }
    if (forms.empty())
        return usageError(u"nieznany formularz \"%1\" (karta, protokol, zkw lub all)"_s.arg(which));

    const QString suffix = format == FormOutput::Format::Pdf ? u".pdf"_s : u".htm"_s;
    // With "all" the output is a folder and each form gets its proposed name and the suffix, such
    // as "Z-KW" and ".pdf". For a single form the output is the file's path as given, and no
    // suffix is added.
    const auto target = [&](const ExportedForm* form) {
        return which == u"all" ? QDir(output).filePath(QString::fromUtf16(form->proposedName) + suffix) : output;
    };
    // Nothing is written when one of the outputs would replace a document.
    for (const ExportedForm* form : forms) {
        if (const IoResult refused = FormOutput::checkOutput(target(form), documentPath); !refused.ok())
            return usageError(refused.reason);
    }

    Document document;
    document.clear();
    const IoResult read = DocumentFile::load(documentPath, document);
    // Asked only once loading has failed; the message for a foreign file then takes the place of
    // the reason for the failed read.
    if (!read.ok() && DocumentFile::isForeignFile(documentPath)) {
        err() << u"terevin: "_s << DocumentFile::foreignFileMessage(documentPath) << u'\n';
        err().flush();
        return 1;
    }
    if (!read.ok()) {
        err() << u"terevin: Błąd otwarcia pliku! %1: %2"_s.arg(documentPath, read.reason);
        // The line is named only when it is above zero.
        if (read.line > 0)
            err() << u" (wiersz %1)"_s.arg(read.line);
        err() << u'\n';
        err().flush();
        return 1;
    }

    // Creates missing parent folders too, and succeeds when the folder is already there. For a
    // single form no folder is made here.
    if (which == u"all" && !QDir().mkpath(output)) {
        err() << u"terevin: nie można utworzyć katalogu %1\n"_s.arg(output);
        err().flush();
        return 1;
    }
    FormOutput writer(DataPaths::forRunningProgram());
    int status = 0;
    for (const ExportedForm* form : forms) {
        const IoResult written = writer.write(document, *form, format, target(form), documentPath);
        if (written.isRefusedOutput()) {
            err().flush();
            return usageError(written.reason); // taken by another instance meanwhile
        }
        if (!written.ok()) {
            err() << u"terevin: "_s << outputFailure(written) << u'\n';
            // The loop goes on: when one of three forms fails, the others are still tried, and the
            // exit code is 1 even if they succeed.
            status = 1;
            if (written.isEngineFailure())
                break; // the next form would fail the same way
        }
    }
    err().flush();
    return status;
}

} // namespace

DecodedArguments decodeArguments(int argc, const char* const* argv)
{
    DecodedArguments decoded;
    for (int i = 1; i < argc; ++i) {
#ifdef Q_OS_WIN
        decoded.arguments << QString::fromLocal8Bit(argv[i]);
#else
        // A name that is not UTF-8 would be read with replacement characters, and a file
        // written under that other name: such an argument is refused.
        QStringDecoder utf8(QStringConverter::Utf8);
        // The decoder is made anew for each argument, so no state or error is carried over from
        // the one before.
        const QString argument = utf8.decode(QByteArrayView(argv[i]));
        if (utf8.hasError()) {
            // The arguments decoded so far stay in the result, so a caller has to look at the
            // error before using them.
            decoded.error = u"terevin: nazwa pliku nie jest zapisana w UTF-8: %1\n"_s.arg(argument);
            return decoded;
        }
        decoded.arguments << argument;
#endif
    }
    return decoded;
}

int refuseArguments(const DecodedArguments& decoded)
{
    err() << decoded.error;
    err().flush();
    return 2;
}

Invocation classify(const QStringList& arguments)
{
    Invocation invocation;
    // Values of options are collected as documents too: "--export karta a.qbt b.htm" gives command
    // line mode and three documents. The list therefore names files to open only when the mode is
    // off. A single dash does not make an option.
    for (const QString& argument : arguments) {
        if (argument.startsWith(u"--"))
            invocation.commandLineMode = true;
        else
            invocation.documents << argument;
    }
    return invocation;
}

int run(const QStringList& arguments)
{
    // Only the first argument is tried as the option, so "a.qbt --help" is wrong usage. An empty
    // list gives an empty string, which ends as an unknown option.
    const QString option = arguments.value(0);
    if (option == u"--help") {
        out() << Usage;
        out().flush();
        return 0;
    }
    if (option == u"--version") {
        out() << u"Terevin "_s << QString::fromLatin1(TEREVIN_VERSION) << u'\n';
        out().flush();
        return 0;
    }
    if (option == u"--export") {
        // Four counts the option itself and its three values.
        if (arguments.size() != 4)
            return usageError(u"--export potrzebuje trzech argumentów"_s);
        return exportForms(FormOutput::Format::Html, arguments.at(1), arguments.at(2), arguments.at(3));
    }
    if (option == u"--pdf") {
        if (arguments.size() != 4)
            return usageError(u"--pdf potrzebuje trzech argumentów"_s);
        return exportForms(FormOutput::Format::Pdf, arguments.at(1), arguments.at(2), arguments.at(3));
    }
    if (option == u"--register")
        return exportRegister(arguments.mid(1), usageError);
    return usageError(u"nieznana opcja \"%1\""_s.arg(option));
}

} // namespace terevin::cli
