#pragma once
// Writes the registered assets into the installation folder.
#include <QImage>
#include <filesystem>
#include <string>
#include <vector>

#include "kit/AssetRegistry.h"

namespace kit {

class Generator {
public:
    struct Options {
        std::filesystem::path outDir;
        std::filesystem::path previewDir;  // empty: no PNG previews
        std::string only;                  // non-empty: only paths containing this text
    };

    explicit Generator(Options options) : options_(std::move(options)) {}

    // Writes every asset; returns the problems found (empty when all went well).
    std::vector<std::string> Run(const std::vector<Asset>& assets) const;

    // "jpg\\buttons\\ExitUp.bmp" -> <root>/jpg/buttons/ExitUp.bmp
    static std::filesystem::path FilePath(const std::filesystem::path& root,
                                          const std::string& assetPath);

private:
    std::string WritePicture(const Asset& asset, QImage& written) const;
    // One overview per family in the preview folder: <family>.png.
    void WriteFamilySheets(const std::vector<const Asset*>& pictures,
                           const std::vector<QImage>& images) const;
    std::string WriteBytes(const Asset& asset) const;
    Options options_;
};

}  // namespace kit
