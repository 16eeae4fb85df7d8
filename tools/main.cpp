// morvane-map: checks level files as the editor reads them, draws them as its map shows them, and
// shows and merges them for git.
#include "Commands.h"
#include "LevelImage.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string_view>

using namespace morvane::tools;

namespace {

// Printed by the program's own help only. Each command listed here has its branch in main, and its
// options appear in that command's help.
const QString Description = QStringLiteral(
    "Checks, draws, shows and merges the level files of the Morvane tile map editor.\n\n"
    "Commands:\n"
    "  check    tell, for each file, whether the editor loads it exactly as it is written\n"
    "  render   draw levels side by side into one image, as the editor's map shows them\n"
    "  show     print a level as text, one line a row, for git diff\n"
    "  merge    merge two edits of one level cell by cell, as a git merge driver\n\n"
    "Run \"morvane-map COMMAND --help\" for the options of a command.");

// A parser for the program or one command; each has --help.
struct Invocation {
    // Must stay declared before help: members are initialised in order of declaration, and help's
    // initialiser already calls this parser.
    QCommandLineParser parser;
    QCommandLineOption help = parser.addHelpOption();
};

// Qt's help names the program by the path it was started with.
std::string helpText(const QCommandLineParser& parser) {
    // Both the help text and the arguments come from the application object, so one must exist by
    // now. Every occurrence of the start path is replaced, not only the one in the usage line.
    QString text = parser.helpText();
    text.replace(QCoreApplication::arguments().constFirst(), QStringLiteral("morvane-map"));
    return text.toStdString();
}

// Qt's parse errors read "Unknown option 'x'."; ours start in lower case, without a full stop.
QString parseError(const QCommandLineParser& parser) {
    QString text = parser.errorText();
    // The stop goes because usageError appends its hint in brackets to the same sentence.
    if (text.endsWith(QLatin1Char('.'))) {
        text.chop(1);
    }
    // An empty text has no front character to read, so it is returned as it is.
    return text.isEmpty() ? text : text.front().toLower() + text.mid(1);
}

// Writes by length and without a format string, so a percent sign in a file name comes out
// unchanged.
void print(std::FILE* stream, const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stream);
}

// Callers pass the work function's result as the status and the same Output by reference. The text
// is read only in this body, when the work function has already returned, so the order in which
// the arguments are evaluated does not matter.
int flush(const Output& output, int status) {
    print(stdout, output.out);
    print(stderr, output.err);
    return status;
}

// Returns the status as well, so that a caller can report and leave in one statement.
int usageError(const QString& message) {
    print(stderr, programError(message.toStdString() + " (see \"morvane-map --help\")"));
    return Trouble;
}

// Position 0 is the command itself, so the files start at 1; with the command alone the list is
// empty. The names are turned back into the file system's encoding, as the work functions take
// byte strings.
std::vector<std::string> filesOf(const QStringList& positional) {
    std::vector<std::string> files;
    for (qsizetype i = 1; i < positional.size(); ++i) {
        files.push_back(QFile::encodeName(positional[i]).toStdString());
    }
    return files;
}

// A command's help: what it does, and its arguments, the command itself then the level files.
void describeCommand(QCommandLineParser& parser, const QString& command, const QString& description,
                     const QString& files = QStringLiteral("FILE..."),
                     const QString& filesHelp = QStringLiteral("Level files.")) {
    parser.setApplicationDescription(description);
    parser.addPositionalArgument(command, QStringLiteral("The command."));
    // The last argument is what the usage line shows, such as BASE OURS THEIRS [NAME]. These
    // descriptions serve the help alone: the parser does not enforce a number of files, so each
    // command counts them itself.
    parser.addPositionalArgument(QStringLiteral("FILE"), filesHelp, files);
}

// Parses the command line again with the command's own options and gives the files after the
// command; false on wrong usage or after the help.
bool parseCommand(Invocation& invocation, const QStringList& arguments,
                  std::vector<std::string>& files, int& status) {
    // The command's options must have been added before this, or they are refused as unknown.
    // Unlike process, parse returns on an error instead of ending the program, which leaves the
    // message and the status to us.
    if (!invocation.parser.parse(arguments)) {
        status = usageError(parseError(invocation.parser));
        return false;
    }
    // Comes before any test of values or file counts, so "render --help" works without a FILE or
    // -o.
    if (invocation.parser.isSet(invocation.help)) {
        print(stdout, helpText(invocation.parser));
        status = AllWell;
        return false;
    }
    files = filesOf(invocation.parser.positionalArguments());
    return true;
}

// The commands share one order: describe the command, add its options, parse, test what was given,
// and only then start the work, whose result becomes the exit status.
int check(const QStringList& arguments) {
    Invocation invocation;
    QCommandLineParser& parser = invocation.parser;
    describeCommand(
        parser, QStringLiteral("check"),
        QStringLiteral(
            "Tells, for each level file, whether the editor loads it exactly as it is written. "
            "One line per finding, FILE:OFFSET: error: ... or FILE:OFFSET: warning: ..., OFFSET "
            "being the byte offset of the group; the cause comes first where it can be told. "
            "After the first %1 findings of a file, one line FILE: ... and N more like these. "
            "Exit status 0 when all is well, 1 when errors were found, 2 for wrong usage or a "
            "file that cannot be read.")
            .arg(FindingsShown));
    const QCommandLineOption strict(
        QStringLiteral("strict"), QStringLiteral("Count warnings as errors for the exit status."));
    const QCommandLineOption verbose(
        QStringLiteral("verbose"),
        QStringLiteral("Print FILE: ok for each file the editor loads exactly as it is written."));
    const QCommandLineOption all(
        QStringLiteral("all"),
        QStringLiteral("Print every finding, not only the first %1 of each file.")
            .arg(FindingsShown));
    parser.addOptions({strict, verbose, all});
    std::vector<std::string> files;
    int status = Trouble;
    if (!parseCommand(invocation, arguments, files, status)) {
        return status;
    }
    if (files.empty()) {
        return usageError(QStringLiteral("check needs at least one FILE"));
    }
    Output output;
    // The three flags go in by position and have the same type, so a changed order would still
    // compile but switch on the wrong option.
    const CheckOptions options{parser.isSet(strict), parser.isSet(verbose), parser.isSet(all)};
    return flush(output, checkFiles(files, options, output));
}

int render(const QStringList& arguments) {
    Invocation invocation;
    QCommandLineParser& parser = invocation.parser;
    describeCommand(
        parser, QStringLiteral("render"),
        QStringLiteral(
            "Draws the levels into one image, pixel for pixel as the editor's map shows them: "
            "192 x 1024 pixels a level at scale 1, several levels side by side in the order given, "
            "with a gap between them."));
    const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("output")},
                                    QStringLiteral("The image to write, in the format its suffix "
                                                   "names (.png, .bmp, .jpg, ...: those Qt "
                                                   "writes; another suffix is refused)."),
                                    QStringLiteral("OUT"));
    // The default is text and takes the same path through toInt as a given value, so factor is 1
    // without the option.
    const QCommandLineOption scale(
        QStringLiteral("scale"),
        QStringLiteral("Draw each pixel as N x N pixels, N from 1 to %1 (default 1).")
            .arg(LargestScale),
        QStringLiteral("N"), QStringLiteral("1"));
    // makeApplication searches the raw arguments for this name before any parser exists, so
    // renaming the option means changing it there too.
    const QCommandLineOption labels(QStringLiteral("labels"),
                                    QStringLiteral("Write each level's file name under it."));
    parser.addOptions({output, scale, labels});
    std::vector<std::string> files;
    int status = Trouble;
    if (!parseCommand(invocation, arguments, files, status)) {
        return status;
    }
    bool isNumber = false;
    const int factor = parser.value(scale).toInt(&isNumber);
    // "2x" and "1.5" fail as numbers; 0 and 9 are numbers but lie outside 1 to 8.
    if (!isNumber || factor < 1 || factor > LargestScale) {
        // The user's text is filled in last, so a %1 inside it is not taken for a place to fill.
        return usageError(QStringLiteral("--scale must be a whole number from 1 to %1, not \"%2\"")
                              .arg(LargestScale)
                              .arg(parser.value(scale)));
    }
    if (!parser.isSet(output)) {
        return usageError(QStringLiteral("render needs -o OUT"));
    }
    if (files.empty()) {
        return usageError(QStringLiteral("render needs at least one FILE"));
    }
    Output printed;
    return flush(printed,
                 renderFiles(files, factor, parser.value(output), printed, parser.isSet(labels)));
}

// Has no options of its own besides --help, so nothing is added between describing and parsing.
int show(const QStringList& arguments) {
    Invocation invocation;
    QCommandLineParser& parser = invocation.parser;
    describeCommand(parser, QStringLiteral("show"),
                    QStringLiteral("Prints the map of a level file exactly as the editor loads it: "
                                   "64 lines, one a row from the top, of 12 hexadecimal digits, "
                                   "one a cell from the left. As a git textconv, git diff then "
                                   "shows the rows that changed."),
                    QStringLiteral("FILE"), QStringLiteral("A level file."));
    std::vector<std::string> files;
    int status = Trouble;
    if (!parseCommand(invocation, arguments, files, status)) {
        return status;
    }
    // Git calls a textconv program with one file at a time, and the printed rows carry no file
    // name that could tell two levels apart.
    if (files.size() != 1) {
        return usageError(QStringLiteral("show needs one FILE"));
    }
    Output output;
    return flush(output, showFile(files.front(), output));
}

// The order of the arguments fits a git driver line ending in %O %A %B %P: the ancestor, our
// version, which git reads back as the result, their version, and the path in the repository.
int merge(const QStringList& arguments) {
    Invocation invocation;
    QCommandLineParser& parser = invocation.parser;
    describeCommand(
        parser, QStringLiteral("merge"),
        QStringLiteral(
            "Merges two edits of one level cell by cell, as a git merge driver: a cell changed "
            "on one side since BASE takes that side's tile. A cell changed differently on both "
            "sides is a conflict: OURS keeps its tile there and the cell is listed as NAME: "
            "conflict at column C, row R: ours T1, theirs T2, base T0. The result replaces OURS "
            "as the editor saves it. Exit status 0 when merged, 1 on conflicts, 2 for wrong "
            "usage or a file that cannot be read or written."),
        QStringLiteral("BASE OURS THEIRS [NAME]"),
        QStringLiteral("The common ancestor, our edit (replaced by the result), their edit, and "
                       "the name to show in conflicts (OURS if not given)."));
    std::vector<std::string> files;
    int status = Trouble;
    if (!parseCommand(invocation, arguments, files, status)) {
        return status;
    }
    if (files.size() != 3 && files.size() != 4) {
        return usageError(QStringLiteral("merge needs BASE OURS THEIRS and at most a NAME"));
    }
    Output output;
    // With four arguments the shown name is files[3]; with three it is files[1], the path of OURS.
    // NAME went through filesOf like the paths, so it has the same encoding.
    return flush(
        output, mergeFiles(files[0], files[1], files[2], files[files.size() == 4 ? 3 : 1], output));
}

// Labels need fonts, which only a QGuiApplication gives; its offscreen platform needs no display.
std::unique_ptr<QCoreApplication> makeApplication(int& argc, char** argv) {
    // Compares the characters; a plain == on two char pointers would compare addresses.
    const auto isLabels = [](const char* argument) {
        return std::string_view(argument) == "--labels";
    };
    // The kind of application must be settled before Qt can parse anything, hence the look at the
    // raw arguments. The test of argc has to come first: with no command, argv[1] is no string and
    // argv + 2 lies beyond the end of the search.
    if (argc < 2 || std::string_view(argv[1]) != "render" ||
        std::none_of(argv + 2, argv + argc, isLabels)) {
        // Qt keeps the reference to argc, so it must outlive the application; here it is main's
        // own parameter.
        return std::make_unique<QCoreApplication>(argc, argv);
    }
    // Must be set before the QGuiApplication is constructed, since that is when the platform is
    // chosen. It replaces a value set by the user.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Starting looks for a Wayland display, which warns where XDG_RUNTIME_DIR is unset (as under
    // cron or sudo); the tool uses no display, so that one warning says nothing to its user.
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& message) {
            // Qt takes a plain function pointer here, so the lambda can capture nothing. Other
            // messages still reach stderr.
            if (!message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set"))) {
                std::fprintf(stderr, "%s\n", qPrintable(message));
            }
        });
    auto application = std::make_unique<QGuiApplication>(argc, argv);
    // The filter is in place only while the application starts; later messages go to the handler
    // that was there before.
    qInstallMessageHandler(previous);
    return application;
}

} // namespace

// Parses the command line twice. The parser here knows only --help and --version and serves to
// find the command; the command's function then parses the whole line again with its own options.
int main(int argc, char** argv) {
    // Comes first because the arguments and the help text need a living application, and it stays
    // alive until main returns, so labels can still be drawn while a command runs.
    const std::unique_ptr<QCoreApplication> application = makeApplication(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("morvane-map"));
    QCoreApplication::setApplicationVersion(QStringLiteral(MORVANE_VERSION));
    const QStringList arguments = QCoreApplication::arguments();

    Invocation invocation;
    QCommandLineParser& parser = invocation.parser;
    const QCommandLineOption version = parser.addVersionOption();
    parser.setApplicationDescription(Description);
    parser.addPositionalArgument(QStringLiteral("COMMAND"),
                                 QStringLiteral("check, render, show or merge."),
                                 QStringLiteral("COMMAND [options] FILE..."));
    // Options after the command belong to it; they are parsed once the command is known.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    // In "check a --strict" parsing of options stops at check, so --strict counts as positional
    // here and is not refused as unknown.
    if (!parser.parse(arguments)) {
        return usageError(parseError(parser));
    }
    const QStringList positional = parser.positionalArguments();
    // --version and --help are looked at only when no command is given. "--help check" goes on to
    // check, whose own parser finds the --help and prints that command's help.
    if (positional.isEmpty()) {
        if (parser.isSet(version)) {
            // The literals are joined at compile time, so MORVANE_VERSION must itself be a quoted
            // string.
            print(stdout, "morvane-map " MORVANE_VERSION "\n");
            return AllWell;
        }
        if (parser.isSet(invocation.help)) {
            print(stdout, helpText(parser));
            return AllWell;
        }
        return usageError(QStringLiteral("no command given"));
    }
    // Names must match exactly, including case. The command gets the full arguments rather than
    // the positional ones, because parse expects the program's name first and skips it.
    if (positional.first() == QLatin1String("check")) {
        return check(arguments);
    }
    if (positional.first() == QLatin1String("render")) {
        return render(arguments);
    }
    if (positional.first() == QLatin1String("show")) {
        return show(arguments);
    }
    if (positional.first() == QLatin1String("merge")) {
        return merge(arguments);
    }
    return usageError(QStringLiteral("unknown command \"%1\"").arg(positional.first()));
}
