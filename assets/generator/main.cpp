// orvena_assets: draws, synthesises and writes every picture, sound and help page.
//   orvena_assets --out <stage folder> [--preview <folder>] [--only <text>] [--list]
//   orvena_assets --sheet <file.png> [--zoom <n>] [--only <text>]
//   orvena_assets --kit <file.png>
// --sheet puts the matching pictures side by side, enlarged, to look at small ones;
// --kit draws one picture of what the drawing kit offers.
#include <QGuiApplication>
#include <QImage>
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <string>

#include "Generator.h"
#include "KitShowcase.h"
#include "kit/AssetRegistry.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: orvena_assets --out <folder> [--preview <folder>] [--only <text>] "
               "[--list]\n       orvena_assets --kit <file.png>\n       orvena_assets --sheet <file.png> [--zoom <n>] [--only <text>]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  // Drawing needs no screen; the build machine may have none.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);

  kit::Generator::Options options;
  bool list = false;
  std::string sheet;
  int zoom = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    const bool hasValue = i + 1 < argc;
    if (argument == "--out" && hasValue) {
      options.outDir = argv[++i];
    } else if (argument == "--preview" && hasValue) {
      options.previewDir = argv[++i];
    } else if (argument == "--only" && hasValue) {
      options.only = argv[++i];
    } else if (argument == "--sheet" && hasValue) {
      sheet = argv[++i];
    } else if (argument == "--zoom" && hasValue) {
      zoom = std::max(1, std::atoi(argv[++i]));
    } else if (argument == "--kit" && hasValue) {
      return kit::KitShowcase().save(argv[++i]) ? 0 : 1;
    } else if (argument == "--list") {
      list = true;
    } else {
      return Usage();
    }
  }

  const kit::AssetRegistry& registry = kit::AssetRegistry::Instance();
  if (list) {
    for (const kit::Asset& asset : registry.Assets()) {
      std::printf("%s\t%s\t%dx%d\n", asset.family.c_str(), asset.path.c_str(),
                  asset.size.width(), asset.size.height());
    }
    return 0;
  }
  if (!sheet.empty()) {
    std::vector<QImage> pictures;
    for (const kit::Asset& asset : registry.Assets()) {
      if (asset.kind == kit::Asset::Kind::Picture &&
          asset.path.find(options.only) != std::string::npos) {
        pictures.push_back(asset.picture().scaled(asset.size * zoom));
      }
    }
    const int columns = std::max(1, static_cast<int>(1600 / (pictures.empty() ? 1 : pictures.front().width() + 8)));
    return kit::ContactSheet(pictures, columns).save(QString::fromStdString(sheet)) ? 0 : 1;
  }
  if (options.outDir.empty()) {
    return Usage();
  }
  std::vector<std::string> problems = registry.Errors();
  if (problems.empty()) {
    problems = kit::Generator(options).Run(registry.Assets());
  }
  for (const std::string& problem : problems) {
    std::fprintf(stderr, "orvena_assets: %s\n", problem.c_str());
  }
  return problems.empty() ? 0 : 1;
}
