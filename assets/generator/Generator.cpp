#include "Generator.h"

#include <QImage>
#include <QString>
#include <fstream>

namespace kit {
namespace fs = std::filesystem;

fs::path Generator::FilePath(const fs::path& root, const std::string& assetPath) {
  fs::path out = root;
  std::string part;
  for (const char c : assetPath) {
    if (c == '\\' || c == '/') {
      if (!part.empty()) {
        out /= part;
      }
      part.clear();
    } else {
      part += c;
    }
  }
  if (!part.empty()) {
    out /= part;
  }
  return out;
}

std::vector<std::string> Generator::Run(const std::vector<Asset>& assets) const {
  std::vector<std::string> problems;
  for (const Asset& asset : assets) {
    if (!options_.only.empty() && asset.path.find(options_.only) == std::string::npos) {
      continue;
    }
    const std::string problem =
        asset.kind == Asset::Kind::Picture ? WritePicture(asset) : WriteBytes(asset);
    if (!problem.empty()) {
      problems.push_back(asset.path + " (" + asset.family + "): " + problem);
    }
  }
  return problems;
}

std::string Generator::WritePicture(const Asset& asset) const {
  const QImage image = asset.picture().convertToFormat(QImage::Format_RGB888);
  if (image.size() != asset.size) {
    return "drawn at " + std::to_string(image.width()) + "x" + std::to_string(image.height()) +
           ", registered as " + std::to_string(asset.size.width()) + "x" +
           std::to_string(asset.size.height());
  }
  const fs::path file = FilePath(options_.outDir, asset.path);
  std::error_code error;
  fs::create_directories(file.parent_path(), error);
  // Qt writes 24 bits per pixel for every image that is not indexed.
  if (!image.save(QString::fromStdString(file.string()), "BMP")) {
    return "cannot write " + file.string();
  }
  if (!options_.previewDir.empty()) {
    fs::path preview = FilePath(options_.previewDir, asset.path);
    preview.replace_extension(".png");
    fs::create_directories(preview.parent_path(), error);
    if (!image.save(QString::fromStdString(preview.string()), "PNG")) {
      return "cannot write " + preview.string();
    }
  }
  return {};
}

std::string Generator::WriteBytes(const Asset& asset) const {
  const std::vector<std::uint8_t> bytes = asset.bytes();
  const fs::path file = FilePath(options_.outDir, asset.path);
  std::error_code error;
  fs::create_directories(file.parent_path(), error);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) {
    return "cannot write " + file.string();
  }
  return {};
}

}  // namespace kit
