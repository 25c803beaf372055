#include "aids/spellchecker.h"
#include "app/desktopfileopener.h"
#include "app/editor.h"
#include "app/mainwindow.h"
#include "app/qtprompts.h"
#include "cli/commandline.h"
#include "platform/datapaths.h"
#include "platform/windowsregistration.h"
#include "platform/xdgregistration.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QTranslator>

#include <memory>

int main(int argc, char* argv[])
{
    const terevin::cli::DecodedArguments decoded = terevin::cli::decodeArguments(argc, argv);
    if (!decoded.error.isEmpty())
        return terevin::cli::refuseArguments(decoded);
    const QStringList& arguments = decoded.arguments;
    const terevin::cli::Invocation invocation = terevin::cli::classify(arguments);
    if (invocation.commandLineMode) {
        QCoreApplication app(argc, argv);
        app.setApplicationName(QStringLiteral("Terevin"));
        return terevin::cli::run(arguments);
    }

    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Terevin"));
    // The window manager is given the icon's pixels as the window is made: the small one is enough
    // there (menus and docks show the desktop entry's icon), and decoding the large one took a twentieth of the start.
    app.setWindowIcon(QIcon(QStringLiteral(":/icons/terevin-48.png")));
    // Qt's own dialogs in Polish too: "Tak", "Nie", "Anuluj".
    QTranslator qtTranslation;
    if (qtTranslation.load(QLocale(QLocale::Polish, QLocale::Poland), QStringLiteral("qtbase"), QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&qtTranslation);

    terevin::QtPrompts prompts;
    terevin::DesktopFileOpener opener;
    terevin::Services services;
    services.prompts = &prompts;
    services.opener = &opener;
    services.paths = terevin::DataPaths::forRunningProgram();
    services.documents = invocation.documents;
    services.dictionaryDirs = terevin::aids::SpellChecker::standardDictionaryDirs();
    services.recoveryDir =
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/recovery");
#ifdef Q_OS_WIN
    terevin::WindowsRegistration registration(QCoreApplication::applicationDirPath());
#else
    terevin::XdgRegistration registration(QCoreApplication::applicationFilePath(), services.paths.dataDir());
#endif
    // An installed program relies on the system's desktop entry and MIME type; a build tree registers for the user.
    if (!services.paths.isInstalled())
        services.registration = &registration;

    // The session is given its hints, options and recovery copies, then handed to the window.
    auto editor = std::make_unique<terevin::Editor>(services);
    prompts.setParent(&editor->window());
    editor->window().show();
    const int status = app.exec();
    terevin::Editor::keepUntilExit(std::move(editor));
    return status;
}
