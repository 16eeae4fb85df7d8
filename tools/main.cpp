// morvane-map: checks level files as the editor reads them, and draws them as its map shows them.
#include "Commands.h"
#include "LevelImage.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <cstdio>

using namespace morvane::tools;

namespace {

const QString Description = QStringLiteral(
    "Checks and draws the level files of the Morvane tile map editor.\n\n"
    "Commands:\n"
    "  check    tell, for each file, whether the editor loads it exactly as it is written\n"
    "  render   draw levels side by side into one PNG image, as the editor's map shows them\n\n"
    "Run \"morvane-map COMMAND --help\" for the options of a command.");

// A parser for the program or one command; each has --help.
struct Invocation {
    QCommandLineParser parser;
    QCommandLineOption help = parser.addHelpOption();
};

// Qt's help names the program by the path it was started with.
std::string helpText(const QCommandLineParser& parser) {
    QString text = parser.helpText();
    text.replace(QCoreApplication::arguments().constFirst(), QStringLiteral("morvane-map"));
    return text.toStdString();
}

// Qt's parse errors read "Unknown option 'x'."; ours start in lower case, without a full stop.
QString parseError(const QCommandLineParser& parser) {
    QString text = parser.errorText();
    if (text.endsWith(QLatin1Char('.'))) {
        text.chop(1);
    }
    return text.isEmpty() ? text : text.front().toLower() + text.mid(1);
}

void print(std::FILE* stream, const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stream);
}

int flush(const Output& output, int status) {
    print(stdout, output.out);
    print(stderr, output.err);
    return status;
}

int usageError(const QString& message) {
    print(stderr, programError(message.toStdString() + " (see \"morvane-map --help\")"));
    return Trouble;
}

std::vector<std::string> filesOf(const QStringList& positional) {
    std::vector<std::string> files;
    for (qsizetype i = 1; i < positional.size(); ++i) {
        files.push_back(QFile::encodeName(positional[i]).toStdString());
    }
    return files;
}

// A command's help: what it does, and its arguments, the command itself then the level files.
void describeCommand(QCommandLineParser& parser, const QString& command,
                     const QString& description) {
    parser.setApplicationDescription(description);
    parser.addPositionalArgument(command, QStringLiteral("The command."));
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("Level files."),
                                 QStringLiteral("FILE..."));
}

// Parses the command line again with the command's own options; false on wrong usage.
bool parseCommand(Invocation& invocation, const QStringList& arguments, int& status) {
    if (!invocation.parser.parse(arguments)) {
        status = usageError(parseError(invocation.parser));
        return false;
    }
    if (invocation.parser.isSet(invocation.help)) {
        print(stdout, helpText(invocation.parser));
        status = AllWell;
        return false;
    }
    return true;
}

int check(const QStringList& arguments) {
    Invocation invocation;
    QCommandLineParser& parser = invocation.parser;
    describeCommand(
        parser, QStringLiteral("check"),
        QStringLiteral(
            "Tells, for each level file, whether the editor loads it exactly as it is written. "
            "One line per finding, FILE:OFFSET: error: ... or FILE:OFFSET: warning: ..., OFFSET "
            "being the byte offset of the group. Exit status 0 when all is well, 1 when errors "
            "were found, 2 for wrong usage or a file that cannot be read."));
    const QCommandLineOption strict(
        QStringLiteral("strict"), QStringLiteral("Count warnings as errors for the exit status."));
    const QCommandLineOption verbose(QStringLiteral("verbose"),
                                     QStringLiteral("Print FILE: ok for each sound file."));
    parser.addOptions({strict, verbose});
    int status = Trouble;
    if (!parseCommand(invocation, arguments, status)) {
        return status;
    }
    const std::vector<std::string> files = filesOf(parser.positionalArguments());
    if (files.empty()) {
        return usageError(QStringLiteral("check needs at least one FILE"));
    }
    Output output;
    return flush(output, checkFiles(files, parser.isSet(strict), parser.isSet(verbose), output));
}

int render(const QStringList& arguments) {
    Invocation invocation;
    QCommandLineParser& parser = invocation.parser;
    describeCommand(
        parser, QStringLiteral("render"),
        QStringLiteral(
            "Draws the levels into one PNG image, pixel for pixel as the editor's map shows them: "
            "192 x 1024 pixels a level at scale 1, several levels side by side in the order given, "
            "with a gap between them."));
    const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("output")},
                                    QStringLiteral("The PNG image to write."),
                                    QStringLiteral("OUT.png"));
    const QCommandLineOption scale(
        QStringLiteral("scale"),
        QStringLiteral("Draw each pixel as N x N pixels, N from 1 to %1 (default 1).")
            .arg(LargestScale),
        QStringLiteral("N"), QStringLiteral("1"));
    parser.addOptions({output, scale});
    int status = Trouble;
    if (!parseCommand(invocation, arguments, status)) {
        return status;
    }
    bool isNumber = false;
    const int factor = parser.value(scale).toInt(&isNumber);
    if (!isNumber || factor < 1 || factor > LargestScale) {
        return usageError(QStringLiteral("--scale must be a whole number from 1 to %1, not \"%2\"")
                              .arg(LargestScale)
                              .arg(parser.value(scale)));
    }
    if (!parser.isSet(output)) {
        return usageError(QStringLiteral("render needs -o OUT.png"));
    }
    const std::vector<std::string> files = filesOf(parser.positionalArguments());
    if (files.empty()) {
        return usageError(QStringLiteral("render needs at least one FILE"));
    }
    Output printed;
    return flush(printed, renderFiles(files, factor, parser.value(output), printed));
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("morvane-map"));
    QCoreApplication::setApplicationVersion(QStringLiteral(MORVANE_VERSION));
    const QStringList arguments = QCoreApplication::arguments();

    Invocation invocation;
    QCommandLineParser& parser = invocation.parser;
    const QCommandLineOption version = parser.addVersionOption();
    parser.setApplicationDescription(Description);
    parser.addPositionalArgument(QStringLiteral("COMMAND"), QStringLiteral("check or render."),
                                 QStringLiteral("COMMAND [options] FILE..."));
    // Options after the command belong to it; they are parsed once the command is known.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    if (!parser.parse(arguments)) {
        return usageError(parseError(parser));
    }
    const QStringList positional = parser.positionalArguments();
    if (positional.isEmpty()) {
        if (parser.isSet(version)) {
            print(stdout, "morvane-map " MORVANE_VERSION "\n");
            return AllWell;
        }
        if (parser.isSet(invocation.help)) {
            print(stdout, helpText(parser));
            return AllWell;
        }
        return usageError(QStringLiteral("no command given"));
    }
    if (positional.first() == QLatin1String("check")) {
        return check(arguments);
    }
    if (positional.first() == QLatin1String("render")) {
        return render(arguments);
    }
    return usageError(QStringLiteral("unknown command \"%1\"").arg(positional.first()));
}
