/*
 * Turns registered assets into files below the output folder and gathers problems as text, so one
 * failure does not stop the rest. Run filters the assets and hands each to WritePicture or
 * WriteBytes, where an empty string means success. Pictures that succeed are also kept in memory,
 * and once the loop ends they become one contact sheet per family if a preview folder is set.
 */
#include "Generator.h"

#include <QImage>
#include <QString>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>

#include "kit/Sprite.h"

namespace kit {
namespace fs = std::filesystem;

// Empty parts are dropped, so doubled separators collapse and a leading one cannot make the path
// absolute, which would make /= discard the root. "\\a\\\\b.bmp" gives root/a/b.bmp.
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
    // The file name has no separator after it, so the loop leaves it in part.
    if (!part.empty()) {
        out /= part;
    }
    return out;
}

std::vector<std::string> Generator::Run(const std::vector<Asset>& assets) const {
    std::vector<std::string> problems;
    // Filled in step: entry i of both lists belongs to the same asset. The pointers refer into the
    // caller's vector and are used only during this call.
    std::vector<const Asset*> pictures;
    std::vector<QImage> images;
    for (const Asset& asset : assets) {
        if (!options_.only.empty() && asset.path.find(options_.only) == std::string::npos) {
            continue;
        }
        std::string problem;
        if (asset.kind == Asset::Kind::Picture) {
            QImage written;
            problem = WritePicture(asset, written);
            if (problem.empty()) {
                pictures.push_back(&asset);
                images.push_back(written);
            }
        } else {
            problem = WriteBytes(asset);
        }
        if (!problem.empty()) {
            problems.push_back(asset.path + " (" + asset.family + "): " + problem);
        }
    }
    if (!options_.previewDir.empty()) {
        WriteFamilySheets(pictures, images);
    }
    return problems;
}

void Generator::WriteFamilySheets(const std::vector<const Asset*>& pictures,
                                  const std::vector<QImage>& images) const {
    // Thumbnails no larger than a cell; small pictures are enlarged (without
    // smoothing, so their pixels stay visible).
    const QSize cell(240, 180);
    std::map<std::string, std::vector<QImage>> byFamily;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const QImage& image = images[i];
        const double fit = std::min(static_cast<double>(cell.width()) / image.width(),
                                    static_cast<double>(cell.height()) / image.height());
        // Enlarging uses whole factors up to 4, so each pixel becomes an even block; shrinking
        // uses the exact factor. A 48x41 picture fits 4.39 times and is shown at 4, as 192x164; an
        // 800x600 one gets 0.3, as 240x180.
        const double zoom = fit >= 1.0 ? std::min(4.0, std::floor(fit)) : fit;
        // A very thin picture could otherwise shrink to zero: 1x1000 at 0.18 keeps a width of 1.
        const QSize size(std::max(1, static_cast<int>(image.width() * zoom)),
                         std::max(1, static_cast<int>(image.height() * zoom)));
        byFamily[pictures[i]->family].push_back(
            image.scaled(size, Qt::IgnoreAspectRatio,
                         zoom >= 1.0 ? Qt::FastTransformation : Qt::SmoothTransformation));
    }
    for (const auto& [family, thumbnails] : byFamily) {
        const fs::path sheet =
            options_.previewDir / (family.empty() ? "unnamed.png" : family + ".png");
        ContactSheet(thumbnails, 6).save(QString::fromStdString(sheet.string()), "PNG");
    }
}

std::string Generator::WritePicture(const Asset& asset, QImage& written) const {
    const QImage image = asset.picture().convertToFormat(QImage::Format_RGB888);
    // Set before the checks, so the caller must look at the returned text before using it.
    written = image;
    if (image.size() != asset.size) {
        return "drawn at " + std::to_string(image.width()) + "x" + std::to_string(image.height()) +
               ", registered as " + std::to_string(asset.size.width()) + "x" +
               std::to_string(asset.size.height());
    }
    const fs::path file = FilePath(options_.outDir, asset.path);
    // With an error code the call does not throw; a folder that could not be made shows up as a
    // failed save below.
    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    // Qt writes 24 bits per pixel for every image that is not indexed; the
    // desktop's icons are PNG with their transparency.
    const char* format = file.extension() == ".png" ? "PNG" : "BMP";
    if (!image.save(QString::fromStdString(file.string()), format)) {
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
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is still buffered, so the check after it catches late write errors as
    // well as a failed open.
    out.close();
    if (!out) {
        return "cannot write " + file.string();
    }
    return {};
}

}  // namespace kit
