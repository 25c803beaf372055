#pragma once

#include <QStringList>

namespace terevin::cli {

// What the command line asks for. Arguments that begin with "--" are options, never a
// document; a single other argument is the document that the window opens.
struct Invocation {
    bool commandLineMode = false; // an option was given: run without a window
    QStringList documents;        // the arguments that are not options
};

// The arguments after the program name, decoded from the system's encoding (UTF-8); an error
// message instead when one of them is not valid in it.
struct DecodedArguments {
    QStringList arguments;
    QString error;
};
DecodedArguments decodeArguments(int argc, const char* const* argv);
// Prints the error of the decoding and returns the exit code of wrong usage.
int refuseArguments(const DecodedArguments& decoded);

Invocation classify(const QStringList& arguments); // without the program name

// Runs the options of the command line (--export, --pdf, --register, --help, --version) and returns the exit
// code: 0 done, 1 a document or a form could not be read or written, 2 wrong usage (also an
// output that is the document itself or a document another instance has open).
int run(const QStringList& arguments);

} // namespace terevin::cli
