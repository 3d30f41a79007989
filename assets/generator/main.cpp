// orvena_assets: draws, synthesises and writes every picture, sound and help page.
//   orvena_assets --out <stage folder> [--preview <folder>] [--only <text>]
//   orvena_assets --list
//   orvena_assets --sheet <file.png> [--zoom <n>] [--only <text>]
//   orvena_assets --kit <file.png>
// --sheet puts the matching pictures side by side, enlarged, to look at small ones;
// --kit draws one picture of what the drawing kit offers.
#include <unistd.h>

#include <QGuiApplication>
#include <QImage>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Generator.h"
#include "KitShowcase.h"
#include "kit/AssetRegistry.h"

namespace {

// More than one mode can be set at once; main then takes the first of list, kit showcase, sheet
// and plain generation.
struct Command {
    kit::Generator::Options options;
    bool list = false;
    std::string sheet;
    std::string kitShowcase;
    int zoom = 1;
};

// Returns 2, so a script can tell a wrong command line from a run that failed, which gives 1.
int Usage() {
    std::fprintf(stderr,
                 "usage: orvena_assets --out <folder> [--preview <folder>] [--only <text>]\n"
                 "       orvena_assets --list\n"
                 "       orvena_assets --sheet <file.png> [--zoom <n>] [--only <text>]\n"
                 "       orvena_assets --kit <file.png>\n");
    return 2;
}

// Returns false for an unknown option, a missing value or a line that selects no mode.
bool Parse(int argc, char** argv, Command& command) {
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const bool hasValue = i + 1 < argc;
        // Tested before the value check because it is the one option without a value and may stand
        // last.
        if (argument == "--list") {
            command.list = true;
        } else if (!hasValue) {
            return false;
        } else if (argument == "--out") {
            command.options.outDir = argv[++i];
        } else if (argument == "--preview") {
            command.options.previewDir = argv[++i];
        } else if (argument == "--only") {
            command.options.only = argv[++i];
        } else if (argument == "--sheet") {
            command.sheet = argv[++i];
        } else if (argument == "--zoom") {
            // atoi gives 0 for text that is no number, which the clamp raises to 1; 40 becomes 16.
            command.zoom = std::clamp(std::atoi(argv[++i]), 1, 16);
        } else if (argument == "--kit") {
            command.kitShowcase = argv[++i];
        } else {
            return false;
        }
    }
    // The other options only modify a mode, so "--only kite" by itself leads to the usage text.
    return command.list || !command.sheet.empty() || !command.kitShowcase.empty() ||
           !command.options.outDir.empty();
}

// One asset per line, tab-separated: family, path, size.
int List(const kit::AssetRegistry& registry) {
    for (const kit::Asset& asset : registry.Assets()) {
        std::printf("%s\t%s\t%dx%d\n", asset.family.c_str(), asset.path.c_str(), asset.size.width(),
                    asset.size.height());
    }
    return 0;
}

int WriteSheet(const kit::AssetRegistry& registry, const Command& command) {
    std::vector<QImage> pictures;
    int widest = 1;
    for (const kit::Asset& asset : registry.Assets()) {
        // An empty filter is found at position 0 of every path, so without --only all pictures
        // pass.
        if (asset.kind == kit::Asset::Kind::Picture &&
            asset.path.find(command.options.only) != std::string::npos) {
            // Scaled without smoothing, Qt's default, so enlarged pixels keep hard edges.
            pictures.push_back(asset.picture().scaled(asset.size * command.zoom));
            widest = std::max(widest, pictures.back().width());
        }
    }
    // Aims at a sheet about 1600 pixels wide, allowing 8 extra per column: a widest picture of 187
    // gives 1600 / 195 = 8 columns. Anything wider than the sheet still gets one column.
    const int columns = std::max(1, 1600 / (widest + 8));
    return kit::ContactSheet(pictures, columns).save(QString::fromStdString(command.sheet)) ? 0 : 1;
}

// Registration errors end the run before a single file is written; otherwise the problems come
// from the writing itself. Both are printed the same way and give exit code 1.
int Generate(const kit::AssetRegistry& registry, const Command& command) {
    std::vector<std::string> problems = registry.Errors();
    if (problems.empty()) {
        problems = kit::Generator(command.options).Run(registry.Assets());
    }
    for (const std::string& problem : problems) {
        std::fprintf(stderr, "orvena_assets: %s\n", problem.c_str());
    }
    return problems.empty() ? 0 : 1;
}

// Qt wants a private runtime folder; build machines often have none set.
void EnsureRuntimeFolder() {
    // A folder already set by the environment is left alone.
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        return;
    }
    namespace fs = std::filesystem;
    // The user id in the name gives each user a separate folder.
    const fs::path folder =
        fs::temp_directory_path() / ("orvena-assets-" + std::to_string(::getuid()));
    std::error_code error;
    fs::create_directories(folder, error);
    // Qt expects this folder to be open to its owner only. The call overwrites error, so the check
    // below reflects this step, which also fails if the folder does not exist.
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, error);
    if (!error) {
        qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(folder.string()));
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Drawing needs no screen; the build machine may have none.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Must come before the application object, since Qt reads the environment while starting up.
    EnsureRuntimeFolder();
    QGuiApplication application(argc, argv);

    Command command;
    if (!Parse(argc, argv, command)) {
        return Usage();
    }
    const kit::AssetRegistry& registry = kit::AssetRegistry::Instance();
    if (command.list) {
        return List(registry);
    }
    if (!command.kitShowcase.empty()) {
        return kit::KitShowcase().save(QString::fromStdString(command.kitShowcase)) ? 0 : 1;
    }
    if (!command.sheet.empty()) {
        return WriteSheet(registry, command);
    }
    // Parse accepted the line and no other mode was set, so the output folder is known to be
    // non-empty here.
    return Generate(registry, command);
}
