/*
 * Writes the accident register of a folder to one file, whose format follows from the output's
 * name. The arguments are checked first, then the documents are read, the entries narrowed to the
 * year, and the finished bytes written. Problems with single documents or with the database are
 * reported but do not stop the export, while a problem with the folder does.
 */
#include "cli/registercommand.h"

#include "cli/standarderror.h"
#include "commands/formoutput.h"
#include "platform/datapaths.h"
#include "register/registerexport.h"
#include "register/registerreading.h"

#include <QDir>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace terevin::cli {

namespace {

struct RegisterArguments {
    QStringList positional;
    // Zero means every year; it cannot be typed, since the parser takes only 1000 to 9999.
    int year = 0;
    std::optional<PostgresAddress> server;
};

// The arguments, or the message of the wrong usage.
QString parse(const QStringList& arguments, RegisterArguments* parsed)
{
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (!argument.startsWith(u"--")) {
            parsed->positional << argument;
            continue;
        }
        // Each option takes a value, so one in last place fails here, before its name is even
        // looked at.
        if (i + 1 >= arguments.size())
            return u"%1 potrzebuje wartości"_s.arg(argument);
        // The next argument is taken whatever it looks like, and the loop skips it: "--year
        // --database" fails as a wrong year, "--database".
        const QString value = arguments.at(++i);
        if (argument == u"--year") {
            bool number = false;
            parsed->year = value.toInt(&number);
            if (!number || parsed->year < 1000 || parsed->year > 9999)
                return u"nieprawidłowy rok \"%1\" (RRRR)"_s.arg(value);
        } else if (argument == u"--database") {
            QString error;
            parsed->server = PostgresAddress::parse(value, &error);
            if (!parsed->server)
                return error;
        } else {
            return u"nieznana opcja \"%1\""_s.arg(argument);
        }
    }
    if (parsed->positional.size() != 2)
        return u"--register potrzebuje katalogu i pliku wyjściowego"_s;
    // An empty message means the arguments were accepted, which is how the caller tells the two
    // apart.
    return {};
}

// What the user reads of the documents that are not in the register or share a number.
void reportDocuments(const RegisterContents& contents)
{
    for (const RegisterEntry& entry : contents.outside)
        err() << u"terevin: poza rejestrem: %1: %2\n"_s.arg(QDir::toNativeSeparators(entry.path), entry.outsideReason);
    for (const RegisterEntry& entry : contents.entries) {
        if (entry.duplicateNumber)
            err() << u"terevin: numer protokołu %1 powtarza się: %2\n"_s.arg(entry.numberText(),
                                                                             QDir::toNativeSeparators(entry.path));
    }
}

} // namespace

int exportRegister(const QStringList& arguments, const std::function<int(const QString&)>& usageError)
{
    RegisterArguments parsed;
    if (const QString wrong = parse(arguments, &parsed); !wrong.isEmpty())
        return usageError(wrong);
    const QString folder = parsed.positional.at(0);
    const QString output = parsed.positional.at(1);
    // Settled before the folder is read, so a wrong ending is reported at once.
    const std::optional<RegisterExport::Format> format = RegisterExport::formatOf(output);
    if (!format)
        return usageError(u"nieznany rodzaj pliku wyjściowego %1 (.pdf, .html, .csv lub .xlsx)"_s.arg(output));

    const RegisterContents contents = RegisterReading::read({folder, parsed.server});
    if (!contents.folderProblem.isEmpty()) {
        err() << u"terevin: "_s << contents.folderProblem << u'\n';
        err().flush();
        return 1;
    }
    int status = 0;
    // The export goes on after a database problem, and only an unavailable database turns the exit
    // code to 1.
    if (!contents.databaseProblem.isEmpty()) {
        err() << u"terevin: "_s << contents.databaseProblem << u'\n';
        // The register's own values are not known: the output lacks them.
        if (contents.databaseState == RegisterDatabase::State::Unavailable)
            status = 1;
    }
    reportDocuments(contents);

    // The pointers lead into the entries of contents, which must stay alive and unchanged until
    // the sheet is made.
    std::vector<const RegisterEntry*> shown;
    for (const RegisterEntry& entry : contents.entries) {
        if (parsed.year == 0 || entry.year() == parsed.year)
            shown.push_back(&entry);
    }
    const DataPaths paths = DataPaths::forRunningProgram();
    PrintEngine engine(paths.engineProgram());
    QByteArray bytes;
    // One result runs through three steps, and each step runs only if the one before succeeded.
    // The bytes are complete before the output is written, so a failure in making them leaves an
    // existing file as it was.
    IoResult written = RegisterExport::checkOutput(output, RegisterExport::protectedFiles(contents));
    if (written.ok())
        written = RegisterExport::make(RegisterSheet::of(shown, parsed.year), *format,
                                       {&engine, paths.spreadsheetPlugin()}, &bytes);
    if (written.ok())
        written = FormOutput::writeBytes(bytes, output, {});
    // A refused output counts as wrong usage and returns that code, even when the status was
    // already 1.
    if (written.isRefusedOutput()) {
        err().flush();
        return usageError(written.reason);
    }
    if (!written.ok()) {
        err() << u"terevin: "_s << outputFailure(written) << u'\n';
        status = 1;
    }
    err().flush();
    return status;
}

} // namespace terevin::cli
